// Figures for the results as a spreadsheet: 100 000 winners of five levels, with the draw
// record beside them, read and written as a workbook and as CSV.
#include "BenchSupport.h"

#include "draw/AtomicFile.h"
#include "draw/DrawRecord.h"
#include "draw/Gbk.h"
#include "draw/RecordLine.h"
#include "draw/ResultsExport.h"
#include "main/settings/IniStore.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

using namespace lotavo;
using namespace lotavo::bench;

namespace {

constexpr int kWinners = 100000;
constexpr int kPerPress = 10;

// Results lines like the program writes them, and a record of the presses that wrote them.
std::string writeDraw(const std::string& folder)
{
    const char* levels[] = {"五等奖", "四等奖", "三等奖", "二等奖", "一等奖"};
    std::string results, record, hash = record::chainStart();
    auto line = [&](record::Line l) { record += record::format(l, hash, &hash) + "\n"; };
    for (int i = 0; i < kWinners; i += kPerPress) {
        std::string suffix = gbk::fromUtf8(std::string("  ") + levels[i * 5 / kWinners] + "  购物卡");
        record::Line press {"press", {{"suffix", record::fromGbk(suffix)}}};
        for (int j = i; j < i + kPerPress; ++j) {
            std::string entry = gbk::fromUtf8(std::to_string(100000 + j) + " 参加者" + std::to_string(j) + " 市场部");
            results += entry + suffix + "\r\n";
            press.fields.emplace_back("winner", record::fromGbk(entry));
        }
        line(press);
        line({"recorded", {{"winners", std::to_string(kPerPress)}, {"time", "2026-12-09 20:15:07"}}});
    }
    std::string path = folder + "/09日20时00分中奖名单.txt";
    writeFileAtomically(path, results, Durability::Renamed);
    writeFileAtomically(DrawRecord::pathFor(path), record, Durability::Renamed);
    return path;
}

}  // namespace

int main()
{
    std::string folder = scratchFolder();
    std::string results = writeDraw(folder);
    IniStore settings(folder + "/lotavo.bin");
    for (const char* extension : {".xlsx", ".csv"}) {
        double best = 1e9, bestProcessor = 1e9;
        for (int run = 0; run < 3; ++run) {
            Stopwatch watch;
            std::clock_t processor = std::clock();
            std::string error = exportResultsFile(results, folder + "/out" + extension, settings);
            double ms = watch.milliseconds();
            // On a shared machine the processor time says what the export itself costs.
            bestProcessor = std::min(bestProcessor, 1000.0 * static_cast<double>(std::clock() - processor) / CLOCKS_PER_SEC);
            if (!error.empty()) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
            best = std::min(best, ms);
        }
        report(std::string("export of 100 000 winners as ") + extension, best, "ms", 2000);
        std::printf("  (processor time %.0f ms)\n", bestProcessor);
    }
    return 0;
}
