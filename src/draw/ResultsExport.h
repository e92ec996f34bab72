#pragma once

#include "draw/ResultsTable.h"

#include <string>

namespace lotavo {

// The results for the people who receive them: an Excel workbook (a sheet per level, in the
// order they were drawn) or a UTF-8 CSV file Excel opens as such (every winner in one
// table), chosen by the target's extension (.xlsx or .csv). Written to a temporary file renamed into place.
// Returns an empty string, or the reason in the program's words (UTF-8, naming the file).
std::string exportResults(const ResultsTable& table, const std::string& target);

// The same from a results file and the draw record beside it, prizes missing from its lines
// taken from `settings`.
std::string exportResultsFile(const std::string& resultsPath, const std::string& target, const IniStore& settings);

// "…中奖名单.txt" → "…中奖名单.xlsx", beside it.
std::string workbookPathFor(const std::string& resultsPath);

// Column headings of a table of `columnCount` entry columns.
std::vector<std::string> resultsHeadings(size_t columnCount);

}  // namespace lotavo
