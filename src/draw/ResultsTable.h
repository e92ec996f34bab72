#pragma once

#include <string>
#include <vector>

namespace lotavo {

class IniStore;

// One winner of a results file, in the shape a spreadsheet wants. Texts are UTF-8.
struct WinnerRow {
    std::string level, prize;
    std::vector<std::string> columns;  // the entry, split where it has blanks
    int press = 0;                     // the how-manyth press of the draw; 0 when unknown
    std::string time;                  // "2026-12-09 14:05:12"; empty when unknown
};

struct ResultsTable {
    std::vector<WinnerRow> rows;
    size_t columnCount = 0;               // the most columns of any entry
    std::vector<std::string> levels;      // in the order they were drawn
};

// Reads a results file (GBK) and the draw record beside it. The record tells where a line's
// entry ends and its level title begins, and the press and moment of every winner; without
// it the line is split at its double blanks and press and time stay empty.
// False, with `error` (UTF-8), when the results file cannot be read.
bool readResultsTable(const std::string& resultsPath, ResultsTable& table, std::string& error);

// The same from results lines (GBK) and the record of the file they came from.
ResultsTable resultsTableOf(std::vector<std::string> lines, const std::string& recordPath);

// The results record a prize only when the settings ask for it: rows without one take the
// prize the settings give their level (matched by title).
void addPrizesOfLevels(ResultsTable& table, const IniStore& settings);

// The newest results file of a folder (by modification time); empty when there is none.
std::string newestResults(const std::string& folder);

}  // namespace lotavo
