/*
 * Implements the spreadsheet export subcommand. parseArguments takes the target, the program
 * folder and an optional results file out of argv. runExport then checks the folder, picks the
 * newest results file when none is named and resolves a relative name against the folder. It hands
 * the file, the target and the folder's settings to exportResultsFile. Wrong usage exits with 2; a
 * missing folder, no results file or a failed export exits with 1 and a message; success exits
 * with 0.
 */
#include "app/ExportCommand.h"

#include "draw/ResultsExport.h"
#include "draw/ResultsTable.h"
#include "main/settings/IniStore.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace lotavo {

namespace {

// Flags may come in any order, and a repeated flag keeps its last value. Only the first bare word
// not starting with "--" is taken as the results file, so a second bare word, an unknown flag, or
// --export or --folder in last place with no value makes it fail.
bool parseArguments(int argc, char** argv, std::string& target, std::string& folder, std::string& results)
{
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (name == "--export" && i + 1 < argc)
            target = argv[++i];
        else if (name == "--folder" && i + 1 < argc)
            folder = argv[++i];
        else if (results.empty() && name.rfind("--", 0) != 0)
            results = name;
        else
            return false;
    }
    return !target.empty() && !folder.empty();
}

}  // namespace

int runExport(int argc, char** argv)
{
    std::string target, folder, results;
    if (!parseArguments(argc, argv, target, folder, results)) {
        std::cerr << "用法: lotavo-draw --export 输出.xlsx|输出.csv --folder 目录 [中奖名单文件]\n";
        return 2;
    }
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "找不到程序目录: " << folder << "\n";
        return 1;
    }
    if (results.empty()) {
        results = newestResults(folder);
        if (results.empty()) {
            std::cerr << "目录 " << folder << " 里没有中奖名单文件\n";
            return 1;
        }
    } else if (!std::filesystem::path(results).is_absolute() && !std::filesystem::exists(results)) {
        results = (std::filesystem::path(folder) / results).string();
    }
    // Read only: the store writes nothing unless told to.
    IniStore settings((std::filesystem::path(folder) / "lotavo.bin").string());
    std::string error = exportResultsFile(results, target, settings);
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << "已导出: " << results << " → " << target << "\n";
    return 0;
}

}  // namespace lotavo
