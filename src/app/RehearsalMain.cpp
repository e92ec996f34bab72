// lotavo-draw: runs a whole draw from a program folder without a window, the day before the
// event, to see that the lists, levels and results file are right.
#include "app/ExportCommand.h"
#include "app/RehearsalHost.h"
#include "app/VerifyCommand.h"
#include "draw/AtomicFile.h"
#include "draw/DrawEngine.h"
#include "draw/Gbk.h"
#include "draw/ListFile.h"
#include "main/settings/IniStore.h"
#include "main/settings/SingleInstance.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

using namespace lotavo;

namespace {

struct Arguments {
    std::string folder;
    std::optional<LocalTime> time;
    bool saveList = false;
    bool resume = false;
    // -1 means no press limit; --presses 0 runs no presses at all.
    long presses = -1;  // all
};

const char* kUsage =
    "用法: lotavo-draw --folder 目录 [--time 2026-12-09T14:05:00.000] [--save-list yes|no] [--presses N]\n"
    "                   [--resume yes|no]\n"
    "  在不打开窗口的情况下,按程序的设置把整场抽奖预演一遍,并把中奖名单写入该目录。\n"
    "      lotavo-draw --verify 目录 [抽奖记录文件]\n"
    "  按抽奖记录重放一场抽奖,核对中奖者是否由记录的种子、名单和抽取时刻得出。\n"
    "      lotavo-draw --export 输出.xlsx|输出.csv --folder 目录 [中奖名单文件]\n"
    "  把中奖名单(未指定时为目录里最新的一份)导出为Excel工作簿或CSV文件。\n";

// Reads year-month-dayThour:minute:second, with an optional ".mmm" after it; %n gives the index
// just past the seconds. A trailing ".250" sets millisecond 250, and anything else after the
// seconds is ignored. Each field is range-checked on its own, so day 31 passes for every month,
// and the year is not checked.
std::optional<LocalTime> parseTime(const std::string& text)
{
    LocalTime t;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                    &consumed) != 6)
        return std::nullopt;
    // When the text ends at the seconds, consumed indexes the terminating NUL, so the '.' test
    // fails and no millisecond is read.
    if (text[static_cast<size_t>(consumed)] == '.' && std::sscanf(text.c_str() + consumed + 1, "%d", &t.millisecond) != 1)
        return std::nullopt;
    bool valid = t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 && t.hour < 24 &&
                 t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60 && t.millisecond >= 0 &&
                 t.millisecond < 1000;
    return valid ? std::optional<LocalTime>(t) : std::nullopt;
}

// Every flag takes a value, so a flag in last place fails, and a later repeat of a flag overrides
// an earlier one. --presses must be a whole non-negative number with nothing after it; for
// example, "5x" and "-1" both fail. A missing --folder also fails.
bool parseArguments(int argc, char** argv, Arguments& args)
{
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (i + 1 >= argc)
            return false;
        std::string value = argv[++i];
        if (name == "--folder") {
            args.folder = value;
        } else if (name == "--time") {
            args.time = parseTime(value);
            if (!args.time)
                return false;
        } else if (name == "--save-list") {
            if (value != "yes" && value != "no")
                return false;
            args.saveList = value == "yes";
        } else if (name == "--resume") {
            if (value != "yes" && value != "no")
                return false;
            args.resume = value == "yes";
        } else if (name == "--presses") {
            char* end = nullptr;
            args.presses = std::strtol(value.c_str(), &end, 10);
            if (*end || args.presses < 0)
                return false;
        } else {
            return false;
        }
    }
    return !args.folder.empty();
}

// The rehearsal never changes the operator's settings: it works on a copy.
std::string scratchSettings(const std::string& settingsPath)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lotavo-draw-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return {};
    std::string copy = pattern + "/lotavo.bin";
    std::string bytes;
    if (fileExists(settingsPath) && readWholeFile(settingsPath, bytes))
        writeFileAtomically(copy, bytes, Durability::Renamed);
    return copy;
}

struct LevelSummary {
    std::string title, award;
    EntryList winners;
};

// Whether the results file on disk holds the results: a save that failed names no file.
bool resultsWritten(const std::string& path, const EntryList& results)
{
    EntryList onDisk;
    return !results.empty() && fileExists(path) && loadList(path, onDisk) && onDisk == results;
}

// Prints each level group with its winners, converted from GBK, then says whether the results file
// holds them.
void printSummary(const std::vector<LevelSummary>& levels, const std::string& resultsPath, const EntryList& results)
{
    for (const LevelSummary& level : levels) {
        std::cout << gbk::toUtf8(level.title);
        if (!level.award.empty())
            std::cout << "  " << gbk::toUtf8(level.award);
        std::cout << "  (" << level.winners.size() << "人)\n";
        for (const std::string& winner : level.winners)
            std::cout << "    " << gbk::toUtf8(winner) << "\n";
    }
    if (results.empty())
        std::cout << "没有中奖者,未写入中奖名单文件。\n";
    else if (resultsWritten(resultsPath, results))
        std::cout << "中奖名单文件: " << resultsPath << "\n";
    else
        std::cout << "中奖名单没有写入文件 " << resultsPath << " (原因见上面的错误)。\n";
}

}  // namespace

int main(int argc, char** argv)
{
    // --verify is recognised only as the first argument, while --export is found at any position,
    // so --verify wins when both are given.
    if (argc >= 2 && std::strcmp(argv[1], "--verify") == 0)
        return runVerify(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--export") == 0)
            return runExport(argc, argv);
    Arguments args;
    if (!parseArguments(argc, argv, args)) {
        std::cerr << kUsage;
        return 2;
    }
    if (!std::filesystem::is_directory(args.folder)) {
        std::cerr << "找不到程序目录: " << args.folder << "\n";
        return 1;
    }
    // The folder is made absolute so that the lock path and the printed paths do not depend on the
    // working directory.
    ProgramFolder folder(std::filesystem::absolute(args.folder).string());
    SingleInstance folderLock(SingleInstance::folderLockPath(folder.path()));
    if (!folderLock.acquire()) {
        std::cerr << "抽奖程序正在使用此目录: " << folder.path()
                  << "\n预演会写入抽奖记录和中奖名单, 不能在正在抽奖的目录上进行; 请复制此目录, 在副本上预演。\n";
        return 1;
    }
    std::string settingsCopy = scratchSettings(folder.file("lotavo.bin"));
    if (settingsCopy.empty()) {
        std::cerr << "无法创建临时文件夹\n";
        return 1;
    }
    IniStore settings(settingsCopy);

    std::unique_ptr<Clock> clock;
    // Keeps a typed pointer to the fixed clock so the loop can advance it; it stays null with the
    // system clock.
    FixedClock* fixedClock = nullptr;
    if (args.time) {
        auto fixed = std::make_unique<FixedClock>(*args.time);
        fixedClock = fixed.get();
        clock = std::move(fixed);
    } else {
        clock = std::make_unique<SystemClock>();
    }

    RehearsalHost host(args.saveList, args.resume);
    DrawEngine engine(settings, folder, host, *clock);
    engine.startUp();
    if (host.terminateRequested())
        return 1;
    // A reference to the live state, so it reflects every later change the engine makes.
    const SessionState& resumed = engine.state();
    if (host.resumeOffered() && args.resume)
        std::cout << "继续上次的抽奖: 当前奖项 " << gbk::toUtf8(resumed.levelCaption) << ", 已抽出 "
                  << resumed.winners.size() << " 人, " << gbk::toUtf8(resumed.resultsFileName) << "\n";
    // The day before the event every picture is looked at, not only those the roll meets.
    if (engine.options().mode == 4)
        for (std::string_view entry : engine.state().drawList.views())
            host.showable(engine.folder().resolve(entry));

    std::vector<LevelSummary> summary;
    const SessionState& st = engine.state();
    long presses = 0;
    int idle = 0;
    // Each pass is one press that draws winners. A waiting roll is started first, and a shown
    // pause is toggled off before the start key.
    while (!st.drawOver && (args.presses < 0 || presses < args.presses)) {
        // Start the roll when it waits, let it tick once, then stop it: one press.
        if (st.stopped || st.pauseShown) {
            if (st.pauseShown)
                engine.togglePause();
            engine.keyDown(engine.options().keys.space1);
            engine.keyUp(engine.options().keys.space1);
            // Starting the roll can end the draw; the loop then stops without counting a press.
            if (st.drawOver)
                break;
        }
        // One tick so that the roll has moved before the stop press.
        engine.rollTick();
        // Winner count, level and captions are taken before the stop press, so the new winners are
        // filed under the level they were drawn for.
        size_t before = st.winners.size();
        int levelBefore = st.currentLevel;
        std::string title = st.levelCaption, award = st.awardCaption;
        engine.keyDown(engine.options().keys.space1);
        engine.keyUp(engine.options().keys.space1);
        ++presses;
        // Each press moves the fixed clock on by 15 seconds, so presses get different draw times.
        if (fixedClock)
            fixedClock->advanceSeconds(15);

        if (st.winners.size() > before) {
            // Consecutive presses with the same title and award add to one group; a change starts
            // a new group.
            if (summary.empty() || summary.back().title != title || summary.back().award != award)
                summary.push_back({title, award, {}});
            summary.back().winners.insert(summary.back().winners.end(), st.winners.begin() + static_cast<std::ptrdiff_t>(before),
                                          st.winners.end());
            idle = 0;
        } else if (st.currentLevel == levelBefore && ++idle > 2) {
            // A press that draws nobody and changes nothing: the list is short of candidates.
            std::cerr << "预演中止: 名单人数不足\n";
            printSummary(summary, engine.resultsFilePath(), st.results);
            return 1;
        }
    }

    // With ExitSave on and --save-list no, the close request is skipped and a note explains it.
    // Otherwise a close the engine refuses ends with exit 1.
    bool exitSave = settings.readBool("Option", "ExitSave", false);
    if (exitSave && !args.saveList) {
        std::cerr << "[提示] 退出时保存抽奖状态已打开: 正式抽奖时程序会在退出时保存名单和状态; 预演未保存 (--save-list yes 则保存)。\n";
    } else if (engine.closeRequest() == CloseDecision::StayOpen) {
        printSummary(summary, engine.resultsFilePath(), st.results);
        return 1;
    }
    printSummary(summary, engine.resultsFilePath(), st.results);
    std::error_code ignored;
    // The scratch settings folder is removed, with any error ignored.
    std::filesystem::remove_all(std::filesystem::path(settingsCopy).parent_path(), ignored);
    // Exits with 1 when the host counted any problem during the run, such as a picture it could
    // not show.
    return host.problems() > 0 ? 1 : 0;
}
