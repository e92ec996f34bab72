// Figures for the draw record: appending a press, and verifying a thousand presses drawn
// from a list of a million.
#include "BenchSupport.h"

#include "draw/AtomicFile.h"
#include "draw/DrawEngine.h"
#include "draw/DrawRecord.h"
#include "draw/Gbk.h"
#include "draw/ListFile.h"
#include "draw/RecordVerifier.h"
#include "main/settings/IniStore.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace lotavo;
using namespace lotavo::bench;

namespace {

// A screen that shows nothing and confirms everything.
class SilentHost final : public DrawHost {
public:
    // Every message is answered No without being shown, so no dialog stops the run.
    MessageAnswer showMessage(std::string_view, std::string_view, MessageButtons, MessageIcon, int) override
    {
        return MessageAnswer::No;
    }
    void setLabelText(Label, std::string_view) override {}
    // Labels index visible by their numeric value, which must stay below 16; only element 0 starts
    // true, the rest start false.
    void setLabelVisible(Label label, bool v) override { visible[static_cast<size_t>(label)] = v; }
    bool isLabelVisible(Label label) const override { return visible[static_cast<size_t>(label)]; }
    void setRollTimerEnabled(bool) override {}
    void setAutoPressTimer(bool, int) override {}
    void playSound(const std::string&, bool) override {}
    void stopSounds() override {}
    void showFullScreenPicture(const std::string&) override {}
    std::vector<size_t> showWinners(const WinnerPopup&) override { return {}; }
    bool confirmPress(size_t, bool) override { return true; }
    void requestTerminate() override {}
    bool visible[16] = {true};
};

}  // namespace

int main()
{
    // All files of this run go into the one scratch folder, removed at exit.
    std::string folder = scratchFolder();
    // A single record line per press, as the engine appends it: the slowest of a thousand.
    {
        DrawRecord record;
        record.attach(folder + "/bench抽奖记录.txt", gbk::literal("bench中奖名单.txt"));
        EntryList winners {gbk::literal("012345 王小明 市场部")};
        double worst = 0, total = 0;
        for (int i = 0; i < 1000; ++i) {
            // Each press begins at a time 50 later than the one before, with the same second
            // argument; only the press call after it is timed.
            record.pressBegins(static_cast<uint64_t>(i) * 50, 12345);
            Stopwatch watch;
            record.press(1, gbk::literal("一等奖"), winners, gbk::literal("  一等奖"));
            double ms = watch.milliseconds();
            // Both the worst and the sum are kept: the mean is only printed, while the slowest is
            // judged against 2 ms.
            worst = std::max(worst, ms);
            total += ms;
        }
        std::printf("record append of a press, mean of 1,000: %.3f ms\n", total / 1000);
        report("record append of a press (slowest of 1,000)", worst, "ms", 2);
        double flushTotal = 0;
        for (int i = 0; i < 100; ++i) {
            // An event line is added before each flush, and only the flush itself is timed.
            record.event("state", {{"level", "1"}});
            Stopwatch watch;
            record.flush();
            flushTotal += watch.milliseconds();
        }
        std::printf("record onto the disk before the results file (fdatasync), mean of 100: %.3f ms\n", flushTotal / 100);

        // The whole disk work of a press, as the engine does it: the press line, the record
        // onto the disk, the results file (300 lines) renamed into place.
        EntryList results(300, gbk::literal("012345 王小明 市场部  一等奖  笔记本电脑"));
        std::vector<double> times;
        // Each of the 200 rounds times the press line, the flush, the atomic write of the 300-line
        // results file and the recorded event together.
        for (int i = 0; i < 200; ++i) {
            record.pressBegins(static_cast<uint64_t>(i) * 50, 12345);
            Stopwatch watch;
            record.press(1, gbk::literal("一等奖"), winners, gbk::literal("  一等奖"));
            record.flush();
            writeFileAtomically(folder + "/bench中奖名单.txt", joinLines(results), Durability::Renamed);
            record.event("recorded", {{"winners", "1"}});
            times.push_back(watch.milliseconds());
        }
        // After sorting the 200 times, index 100 is the median and index 190 the 95th percentile
        // (the 191st of 200).
        std::sort(times.begin(), times.end());
        double sum = 0;
        for (double t : times)
            sum += t;
        // The median: the machine's other work lengthens single syncs, not the program's.
        std::printf("disk work of a press, mean %.2f ms, 95th percentile %.2f ms\n", sum / 200, times[190]);
        report("disk work of a press (record, fdatasync, results file), median of 200", times[100], "ms", 5);
    }

    std::string text;
    char line[64];
    // One million CRLF lines, the number padded by %07d to seven digits and a space (42 gives
    // "0000042 "), the two names alternating by parity.
    for (int i = 0; i < 1000000; ++i) {
        std::snprintf(line, sizeof line, "%07d ", i);
        text += line + gbk::literal(i % 2 ? "王小明 市场部" : "李四 研发部") + "\r\n";
    }
    writeFileAtomically(folder + "/Text.txt", text, Durability::Renamed);
    // The three keys are written before the engine is built from this store.
    IniStore settings(folder + "/lotavo.bin");
    settings.writeInteger("Number", "AllJJ", 1);
    settings.writeInteger("JxNumber", "RzSpinEdit1", 1000);
    settings.writeInteger("JxNumberAAT", "r1", 1);
    // A fixed clock keeps the draw's time the same on every run.
    FixedClock clock(LocalTime {2026, 12, 9, 14, 5, 0, 0});
    SilentHost host;
    DrawEngine engine(settings, ProgramFolder(folder), host, clock);
    engine.startUp();
    double pressTotal = 0, pressWorst = 0;
    double copyTotal = 0;
    // The loop ends after 1000 presses or as soon as the engine's state says the draw is over.
    for (int press = 0; press < 1000 && !engine.state().drawOver; ++press) {
        // Three versions of the list: two edits during the draw, each copied beside the
        // record once.
        if (press == 333 || press == 666) {
            // A line numbered 9999999 is appended and the list saved; only the reload is timed,
            // and the printout below averages the two reloads.
            text += gbk::literal("9999999 新同事 ") + std::to_string(press) + "\r\n";
            writeFileAtomically(folder + "/Text.txt", text, Durability::Renamed);
            Stopwatch copy;
            engine.reloadDrawList();
            copyTotal += copy.milliseconds();
        }
        // Fifty untimed roll ticks run before each press.
        for (int tick = 0; tick < 50; ++tick)
            engine.rollTick();
        Stopwatch watch;
        // A press is the space1 key from the engine options going down and up; both calls are
        // timed together.
        engine.keyDown(engine.options().keys.space1);
        engine.keyUp(engine.options().keys.space1);
        double ms = watch.milliseconds();
        pressTotal += ms;
        pressWorst = std::max(pressWorst, ms);
    }
    std::printf("a press on a 1,000,000-entry list (record and results file included): mean %.2f ms, slowest %.2f ms\n",
                pressTotal / 1000, pressWorst);
    std::printf("a list version loaded and copied beside the record (once per version), mean of 2: %.1f ms\n",
                copyTotal / 2);
    Stopwatch watch;
    // The record is found at the path DrawRecord derives from the engine's results file; only this
    // call is timed.
    Verification v = verifyRecord(folder, DrawRecord::pathFor(engine.resultsFilePath()));
    double verify = watch.milliseconds();
    // Prints the verifier's last line, or an empty line when it gave none.
    std::printf("%s\n", v.lines.empty() ? "" : v.lines.back().c_str());
    report("verify 1,000 presses over a 1,000,000-entry list with three list versions", verify, "ms", 5000);
    // The exit status is 0 only if the record verified.
    return v.verified ? 0 : 1;
}
