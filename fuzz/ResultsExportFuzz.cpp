// libFuzzer harness for the results as a spreadsheet: whatever the bytes of a results file
// and of the draw record beside it (split at the first NUL byte), every non-empty line is
// one row with at least one column, and the table is written as CSV and as a workbook.
//   see fuzz/run.sh for the build
#include "FuzzSupport.h"

#include "draw/AtomicFile.h"
#include "draw/DrawRecord.h"
#include "draw/ListFile.h"
#include "draw/ResultsExport.h"
#include "draw/ResultsTable.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace lotavo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t split = bytes.find('\0');
    std::string_view results = bytes.substr(0, split);
    std::string_view record = split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);
    const std::string& folder = fuzz::scratchFolder();
    std::string resultsPath = folder + "/09日14时05分中奖名单.txt";
    writeFileAtomically(resultsPath, results, Durability::Renamed);
    writeFileAtomically(DrawRecord::pathFor(resultsPath), record, Durability::Renamed);

    ResultsTable table;
    std::string error;
    if (!readResultsTable(resultsPath, table, error))
        return 0;
    size_t lines = 0;
    EntryList entries;
    loadList(resultsPath, entries);
    for (const std::string& line : entries)
        lines += !line.empty();
    if (table.rows.size() != lines)
        std::abort();
    for (const WinnerRow& row : table.rows)
        if (row.press < 0 || row.columns.empty() || row.columns.size() > table.columnCount)
            std::abort();
    if (!exportResults(table, folder + "/out.csv").empty())
        std::abort();
    if (size < 4096 && !exportResults(table, folder + "/out.xlsx").empty())
        std::abort();
    return 0;
}
