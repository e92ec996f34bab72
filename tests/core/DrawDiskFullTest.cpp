/*
 * Checks how the draw engine copes when writes to its files fail partway, and what a new engine
 * recovers after one is destroyed mid-draw. Disk installs a hook that gives a limited number of
 * bytes to paths containing a given text and then reports an errno. Each test builds the same draw
 * with prepare(), runs presses through the fixture and fills or frees the disk between presses. It
 * then checks the host's error messages, the results file, the engine state and the record
 * verification. Several tests reset the engine and host and start again to test a resume.
 */
#include "DrawFixture.h"

#include "draw/DrawRecord.h"
#include "draw/RecordVerifier.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>

using namespace lotavo;
using namespace lotavo::test;

namespace {

// A disk that takes `room` more bytes for the files whose names contain a given text (all
// files: ""), and then refuses with `error`.
class Disk {
public:
    Disk()
    {
        setDiskRoomForTesting([this](const std::string& path, size_t wanted) {
            // The hook charges the first entry, in key order, whose text occurs in the path; paths
            // matching no entry get a default-constructed DiskRoom.
            for (auto& [part, room] : m_rooms)
                if (path.find(part) != std::string::npos) {
                    // Example: with full("x", 40), a 100-byte write to a matching path gets 40
                    // bytes and the error, the entry drops to 0, and every later matching write
                    // gets 0 bytes and the error.
                    size_t fits = std::min(room, wanted);
                    room -= fits;
                    return DiskRoom {fits, m_error};
                }
            return DiskRoom {};
        });
    }
    // Removes the hook, which captures this, so no later test sees this object's rooms.
    ~Disk() { setDiskRoomForTesting(nullptr); }
    // A repeated text resets its room; the error is shared by all entries, so the latest call sets
    // it for every one.
    void full(const std::string& part, size_t room = 0, int error = ENOSPC)
    {
        m_rooms[part] = room;
        m_error = error;
    }
    void freed() { m_rooms.clear(); }

private:
    // Ordered by text, so an empty key, which every path contains, is checked before any other.
    std::map<std::string, size_t> m_rooms;
    int m_error = ENOSPC;
};

class DrawDiskFull : public DrawFixture {
protected:
    void prepare()
    {
        // Thirty names and three levels of 4, 3 and 1 winners drawn 2, 1 and 1 per press: eight
        // winners in six presses, leaving 22 names.
        std::string text;
        for (int i = 0; i < 30; ++i)
            text += "name" + std::to_string(i) + "\r\n";
        writeFile(folder.file("Text.txt"), text);
        levels({{4, 2}, {3, 1}, {1, 1}});
    }
    size_t errorsSaying(const char* text) const
    {
        // Counts messages shown with the caption compared here whose text holds the given text, so
        // each failed press adds one.
        return static_cast<size_t>(std::count_if(host.messages.begin(), host.messages.end(), [&](const auto& m) {
            return m.caption == "错误" && m.text.find(text) != std::string::npos;
        }));
    }
    // Every winner once in the results file, all of them recorded, the draw complete.
    void expectEveryWinnerOnce()
    {
        EntryList results = parseLines(readFile(engine->resultsFilePath()));
        // The count 8 is the sum of prepare()'s levels, 4 + 3 + 1.
        EXPECT_EQ(results.size(), 8u);
        std::set<std::string> distinct(results.begin(), results.end());
        EXPECT_EQ(distinct.size(), results.size());
        EXPECT_EQ(results, engine->state().results);
        Verification v = verifyRecord(folder.path(), record());
        EXPECT_TRUE(v.verified && v.complete) << v.lines.back();
    }
    Disk disk;
};

}  // namespace

TEST_F(DrawDiskFull, ARecordThatCannotBeWrittenIsToldAtEveryPressAndCatchesUp)
{
    prepare();
    start();
    pressOnce();
    // Room for half a line: the record is cut back to its last whole line.
    disk.full("抽奖记录", 40);
    // Presses two and three finish level 3 and draw level 2's first winner, 2 + 2 + 1 = 5 results,
    // while each press reports its record failure.
    pressOnce();
    pressOnce();
    EXPECT_EQ(errorsSaying("无法写入抽奖记录"), 2u) << "once per press";
    EXPECT_EQ(readFile(record()).back(), '\n') << "only whole lines";
    EXPECT_EQ(engine->state().results.size(), 5u);
    EXPECT_EQ(parseLines(readFile(engine->resultsFilePath())).size(), 5u) << "the results are written";
    disk.freed();
    drawToTheEnd();
    expectEveryWinnerOnce();
}

TEST_F(DrawDiskFull, AResultsFileThatCannotBeWrittenIsToldAndWrittenLater)
{
    prepare();
    start();
    pressOnce();
    // Writes to the results file now get no room, so presses two and three each raise both
    // messages and the file keeps press one's 2 lines.
    disk.full("中奖名单");
    pressOnce();
    pressOnce();
    EXPECT_EQ(errorsSaying("中奖名单无法保存"), 2u);
    EXPECT_EQ(errorsSaying("这次抽取的中奖者还没有写入中奖名单文件"), 2u);
    EXPECT_EQ(parseLines(readFile(engine->resultsFilePath())).size(), 2u);
    disk.freed();
    drawToTheEnd();
    expectEveryWinnerOnce();
}

TEST_F(DrawDiskFull, AFailedFinalSaveEndsTheDrawAndTheCloseWritesTheResults)
{
    prepare();
    start();
    // Five presses draw 7 of the 8 winners; the space below starts the roll again in case the
    // engine waits stopped at a level change.
    for (int i = 0; i < 5; ++i)
        pressOnce();
    if (engine->state().stopped)
        space();
    disk.full("中奖名单");
    pressOnce();  // the last press
    EXPECT_TRUE(engine->state().drawOver);
    size_t popups = host.popups.size();
    pressOnce();
    EXPECT_EQ(host.popups.size(), popups) << "no empty pop-up after the end";
    // The unsaved results keep the window open; once the disk is freed, the close writes them and,
    // with No as the answer to its question, closes.
    EXPECT_EQ(engine->closeRequest(), CloseDecision::StayOpen);
    disk.freed();
    host.answers = {MessageAnswer::No};
    EXPECT_EQ(engine->closeRequest(), CloseDecision::Close);
    expectEveryWinnerOnce();
}

TEST_F(DrawDiskFull, ListCopiesSettingsAndTheListAtTheCloseAreWrittenOnceThereIsRoom)
{
    prepare();
    // The list copy is refused only at the first press: one message, then the second press, with
    // room again, writes it.
    disk.full("名单副本");
    start();
    pressOnce();
    EXPECT_EQ(errorsSaying("名单副本无法保存"), 1u);
    disk.freed();
    pressOnce();
    std::string list = readFile(folder.file("Text.txt"));
    drawToTheEnd();

    // The state saved at exit: the settings file full keeps the program open.
    settings.writeBool("Option", "ExitSave", true);
    // Only the settings file is refused, and with ExitSave on the close tries to write it.
    disk.full("lotavo.bin");
    EXPECT_EQ(engine->closeRequest(), CloseDecision::StayOpen);
    EXPECT_EQ(errorsSaying("抽奖状态无法保存"), 1u);
    disk.freed();
    settings.writeBool("Option", "ExitSave", false);

    disk.full("Text.txt");
    host.answers = {MessageAnswer::Yes};
    // Answering Yes leads the close to write the list; the refused write keeps the window open and
    // leaves the file byte for byte as before.
    EXPECT_EQ(engine->closeRequest(), CloseDecision::StayOpen);
    EXPECT_EQ(errorsSaying("抽奖名单无法保存"), 1u);
    EXPECT_EQ(readFile(folder.file("Text.txt")), list);
    disk.freed();
    host.answers = {MessageAnswer::Yes};
    EXPECT_EQ(engine->closeRequest(), CloseDecision::Close);
    // The 30 names less the 8 winners leave 22.
    EXPECT_EQ(parseLines(readFile(folder.file("Text.txt"))).size(), 22u);
    expectEveryWinnerOnce();
    std::string text = readFile(record());
    // The first and last positions agree, so the closes that stayed open added no second such
    // line.
    EXPECT_EQ(text.find("\nfinished"), text.rfind("\nfinished")) << "one finished line";
}

TEST_F(DrawDiskFull, AReadOnlyFolderLosesNoWinnerOnceWritable)
{
    prepare();
    start();
    pressOnce();
    // An empty text matches every path, so all files refuse with EROFS, whose standard message
    // text is searched for.
    disk.full("", 0, EROFS);
    pressOnce();
    EXPECT_GE(errorsSaying("Read-only file system"), 2u);
    disk.freed();
    drawToTheEnd();
    expectEveryWinnerOnce();
}

TEST_F(DrawDiskFull, AResumeKeepsEveryAnnouncedWinnerOnce)
{
    prepare();
    start();
    pressOnce();
    pressOnce();
    // The record refuses the third press, the results file takes it; then the program dies.
    disk.full("抽奖记录");
    pressOnce();
    EntryList announced = engine->state().results;
    engine.reset();
    disk.freed();

    host = FakeHost();
    host.answers = {MessageAnswer::Yes};
    start();
    const SessionState& st = engine->state();
    EXPECT_EQ(st.results, announced);
    // Level 3 is done after two presses, so the third press is level 2's first winner: 1, not 2.
    EXPECT_EQ(st.levelDrawn, 1) << "the press counted once";
    for (const std::string& w : st.winners) {
        EntryList left = st.drawList.entries();
        EXPECT_EQ(std::count(left.begin(), left.end(), w), 0) << w;
    }
    space();
    drawToTheEnd();
    EntryList results = parseLines(readFile(engine->resultsFilePath()));
    EXPECT_EQ(std::set<std::string>(results.begin(), results.end()).size(), 8u);
    Verification v = verifyRecord(folder.path(), record());
    EXPECT_FALSE(v.verified) << "a press without its record line cannot be proven";
    EXPECT_NE(v.lines.back().find("1 of the winners have no record"), std::string::npos) << v.lines.back();
}

TEST_F(DrawDiskFull, AResultsFileEditedBeforeAResumeIsReconciledWithTheRecord)
{
    prepare();
    start();
    pressOnce();
    pressOnce();
    pressOnce();
    EntryList results = engine->state().results;
    std::string path = engine->resultsFilePath();
    engine.reset();

    // Reordered and one line missing: the record's order and lines come back.
    EntryList shuffled {results[2], results[0], results[1], results[4]};
    std::string bytes;
    for (const std::string& line : shuffled)
        bytes += line + "\r\n";
    writeFile(path, bytes);
    host = FakeHost();
    host.answers = {MessageAnswer::Yes};
    start();
    // The record wins: the file is rewritten to the five lines in the record's order, and level 2
    // holds one winner.
    EXPECT_EQ(parseLines(readFile(path)), results);
    EXPECT_EQ(engine->state().levelDrawn, 1);
    engine.reset();

    // A line the record does not hold stays a winner, once, and leaves the pool.
    writeFile(path, readFile(path) + G("name29  2等奖") + "\r\n");
    host = FakeHost();
    host.answers = {MessageAnswer::Yes};
    start();
    EXPECT_EQ(engine->state().results.size(), 6u);
    EXPECT_EQ(engine->state().levelDrawn, 2);
    EntryList left = engine->state().drawList.entries();
    EXPECT_EQ(std::count(left.begin(), left.end(), "name29"), 0);
    EXPECT_EQ(parseLines(readFile(path)).size(), 6u);
}

TEST_F(DrawDiskFull, AListChangedBetweenTwoPressesIsKeptForTheVerification)
{
    prepare();
    start();
    pressOnce();
    writeFile(folder.file("Text.txt"), readFile(folder.file("Text.txt")) + "late1\r\nlate2\r\n");
    engine->reloadDrawList();
    pressOnce();
    drawToTheEnd();
    writeFile(folder.file("Text.txt"), "another list\r\n");
    Verification v = verifyRecord(folder.path(), record());
    EXPECT_TRUE(v.verified && v.complete) << v.lines.back();
    size_t copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        copies += DrawRecord::isListCopy(entry.path().filename().string());
    EXPECT_EQ(copies, 2u) << "one copy per list version, not per press";
}

TEST_F(DrawDiskFull, ARecordTornInTheMiddleIsSaidOnceAndASecondSessionNamesItsOwnResults)
{
    prepare();
    start();
    pressOnce();
    std::string first = record();
    engine.reset();
    std::string text = readFile(first);
    size_t middle = text.find("\nlevel\t");
    // The cut keeps the seven bytes of "\nlevel\t" plus one byte after them (middle + 8), then
    // starts a new line and repeats the whole line, leaving a half line inside the record.
    writeFile(first, text.substr(0, middle + 8) + "\n" + text.substr(middle + 1));
    host = FakeHost();
    start();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find("无法继续"), std::string::npos) << host.messages[0].text;
    // The same minute: the new draw writes "(2)" files, and its record says so.
    pressOnce();
    EXPECT_NE(record(), first);
    EXPECT_NE(readFile(record()).find("\tresults=09日14时05分中奖名单(2).txt\t"), std::string::npos);
    engine.reset();
    host = FakeHost();
    start();
    EXPECT_EQ(host.messages.size(), 1u) << "the newer draw is offered, the broken one not again";
    EXPECT_EQ(host.messages[0].caption, "询问");
}

TEST_F(DrawDiskFull, APressWhoseResultsFailedBeforeACrashCountsOnce)
{
    prepare();
    start();
    pressOnce();
    pressOnce();
    disk.full("中奖名单");
    pressOnce();  // level 2's first winner: in the record, not in the results file
    engine.reset();
    disk.freed();
    host = FakeHost();
    host.answers = {MessageAnswer::Yes};
    start();
    // The resume counts the press from the record: level 2 has 1 of 3 drawn, 2 left, and the
    // results file gains the missing fifth line.
    EXPECT_EQ(engine->state().levelDrawn, 1);
    EXPECT_EQ(engine->state().levelRemaining, 2);
    EXPECT_EQ(parseLines(readFile(engine->resultsFilePath())).size(), 5u);
    space();
    drawToTheEnd();
    expectEveryWinnerOnce();
}

TEST_F(DrawDiskFull, ResultsWrittenWhileTheRecordCouldNotSaySoAreNoDifference)
{
    prepare();
    start();
    pressOnce();
    pressOnce();
    engine.reset();
    // The record as a full disk left it: the last press, not the line saying it was written.
    std::string path = DrawRecord::pathFor(folder.file("09日14时05分中奖名单.txt"));
    std::string text = readFile(path);
    // Cut just after the newline that ends the last press line, so the file ends on a whole line.
    size_t press = text.rfind("\npress\t");
    writeFile(path, text.substr(0, text.find('\n', press + 1) + 1));
    Verification v = verifyRecord(folder.path(), path);
    EXPECT_TRUE(v.verified) << v.lines.back();
    EXPECT_FALSE(v.complete);

    // A results line changed after it: named by its own number.
    std::string results = folder.file("09日14时05分中奖名单.txt");
    EntryList lines = parseLines(readFile(results));
    // Index 3 is the fourth line, which is how the verifier's message numbers it.
    lines[3] = "someone";
    writeFile(results, joinLines(lines));
    v = verifyRecord(folder.path(), path);
    EXPECT_NE(v.lines.back().find("中奖名单第4行不在抽奖记录中"), std::string::npos) << v.lines.back();
}
