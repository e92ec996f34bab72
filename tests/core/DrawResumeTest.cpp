/*
 * Tests resuming a draw after the program dies. crash destroys the engine without a close request,
 * and restart builds a fresh fake host with queued answers and starts again on the same folder and
 * settings. SnapshotHost copies the whole folder while a winner pop-up is showing, so a second
 * engine can start from the disk as it was at that moment. The tests check the question asked at
 * start, the restored level counts, the list without its winners, the kept results name and the
 * record's verification. They cover answering No, a draw closed mid-way, a state saved at exit,
 * torn or bad records, a changed list, and an unwritable results file at resume.
 */
#include "DrawFixture.h"

#include "draw/DrawRecord.h"
#include "draw/RecordVerifier.h"

#include <algorithm>
#include <filesystem>
#include <set>

using namespace lotavo;
using namespace lotavo::test;

namespace {

// A screen on which the program can be made to crash while the winners are up: the folder
// is copied as the disk holds it at that moment.
class SnapshotHost : public FakeHost {
public:
    std::vector<size_t> showWinners(const WinnerPopup& popup) override
    {
        // shown is incremented before the compare, so the default snapshotAt of 0 never matches.
        // The copy is taken before the base host handles the pop-up, while those winners are on
        // the screen.
        if (snapshotAt == ++shown) {
            // The tests remove the target folder before each run, so the copy starts from an empty
            // place.
            std::filesystem::copy(source, target, std::filesystem::copy_options::recursive);
        }
        return FakeHost::showWinners(popup);
    }
    int snapshotAt = 0;
    int shown = 0;
    std::string source, target;
};

class DrawResume : public DrawFixture {
protected:
    void prepare()
    {
        std::string text;
        for (int i = 0; i < 20; ++i)
            text += "name" + std::to_string(i) + "\r\n";
        writeFile(folder.file("Text.txt"), text);
        // Levels 3, 2 and 1 hold 4 (two per press), 3 and 1 winners: 8 in all from 20 names.
        levels({{4, 2}, {3, 1}, {1, 1}});
    }
    // The program is killed: no close request, nothing saved at exit.
    void crash() { engine.reset(); }
    void restart(std::deque<MessageAnswer> answers)
    {
        // A fresh host drops the messages and answers of the earlier run, so the checks see only
        // what the new start asks.
        host = FakeHost();
        host.answers = std::move(answers);
        start();
    }
};

}  // namespace

TEST_F(DrawResume, AKilledDrawContinuesWhereItWas)
{
    prepare();
    start();
    pressOnce();
    pressOnce();
    pressOnce();  // level 3 done (2 + 2), one winner of level 2
    EntryList before = engine->state().results;
    std::string resultsName = engine->state().resultsFileName;
    crash();

    restart({MessageAnswer::Yes});
    ASSERT_FALSE(host.messages.empty());
    const auto& asked = host.messages.front();
    // Four winners of level 3 plus one of level 2 make the 5 drawn, and level 2 is current.
    EXPECT_EQ(asked.text, "上次抽奖没有正常结束(已抽出5人,当前奖项:2等奖)。\r\n是否继续上次的抽奖?");
    EXPECT_EQ(asked.caption, "询问");
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    EXPECT_EQ(asked.icon, MessageIcon::Question);

    const SessionState& st = engine->state();
    EXPECT_EQ(st.currentLevel, 2);
    EXPECT_EQ(st.levelTotal, 3);
    EXPECT_EQ(st.levelDrawn, 1);
    EXPECT_EQ(st.levelRemaining, 2);
    EXPECT_EQ(host.text(Label::Level), "2等奖");
    EXPECT_EQ(host.text(Label::Stat), "当前奖项共3人,已抽1人,还剩2人");
    EXPECT_EQ(st.results, before);
    EXPECT_EQ(st.resultsFileName, resultsName) << "the results file goes on under its own name";
    // The restored list leaves out the 5 winners: 20 − 5 = 15.
    EXPECT_EQ(st.drawList.size(), 15u);
    EntryList left = st.drawList.entries();
    for (const std::string& w : st.winners)
        EXPECT_EQ(std::count(left.begin(), left.end(), w), 0) << w;

    drawToTheEnd();
    std::set<std::string> winners(st.winners.begin(), st.winners.end());
    // Eight distinct winners across the crash show that no one was drawn a second time.
    EXPECT_EQ(winners.size(), 8u) << "nobody twice";
    EXPECT_EQ(parseLines(readFile(engine->resultsFilePath())).size(), 8u);
    Verification v = verifyRecord(folder.path(), record());
    EXPECT_TRUE(v.verified) << v.lines.back();

    crash();
    restart({});
    // Once the record shows the draw ended, the next start asks nothing.
    EXPECT_TRUE(host.messages.empty()) << "a draw that ended is not offered again";
}

TEST_F(DrawResume, AnsweringNoStartsAfreshAndKeepsTheOldResults)
{
    prepare();
    start();
    pressOnce();
    std::string oldResults = engine->resultsFilePath();
    std::string bytes = readFile(oldResults);
    crash();
    restart({MessageAnswer::No});
    EXPECT_EQ(host.messages.size(), 1u);
    // No starts over at the first level drawn, level 3, with the full list of 20.
    EXPECT_EQ(engine->state().currentLevel, 3);
    EXPECT_TRUE(engine->state().results.empty());
    EXPECT_EQ(engine->state().drawList.size(), 20u);
    pressOnce();
    EXPECT_NE(engine->resultsFilePath(), oldResults);
    EXPECT_EQ(readFile(oldResults), bytes);
    crash();
    restart({MessageAnswer::No});
    // The first draw's answer was No, so only the newer draw is offered.
    EXPECT_EQ(host.messages.size(), 1u) << "only the newer draw is offered";
}

TEST_F(DrawResume, ADrawClosedInTheMiddleIsOfferedAgainWhateverTheListAnswer)
{
    prepare();
    start();
    pressOnce();
    pressOnce();  // level 3 done
    host.answers = {MessageAnswer::No};
    ASSERT_EQ(engine->closeRequest(), CloseDecision::Close);
    crash();
    restart({MessageAnswer::Yes});
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "上次抽奖在抽完之前关闭了(已抽出4人,当前奖项:2等奖)。\r\n是否继续上次的抽奖?");
    EXPECT_EQ(engine->state().currentLevel, 2);
    // The list was not saved at the close, so the resume takes out the 4 winners itself: 20 − 4 =
    // 16.
    EXPECT_EQ(engine->state().drawList.size(), 16u);

    // Closed with the reduced list saved: the copy beside the record continues the draw.
    space();  // the roll waits for the operator after a resume
    pressOnce();
    host.answers = {MessageAnswer::Yes};
    ASSERT_EQ(engine->closeRequest(), CloseDecision::Close);
    // The second close saves the list without the 5 winners. The resume must then continue from
    // the copy beside the record, not from the reduced Text.txt.
    EXPECT_EQ(parseLines(readFile(folder.file("Text.txt"))).size(), 15u);
    crash();
    restart({MessageAnswer::Yes});
    ASSERT_EQ(host.messages.size(), 1u) << host.messages.back().text;
    EXPECT_EQ(engine->state().winners.size(), 5u);
    drawToTheEnd();
    host.answers = {MessageAnswer::Yes};
    ASSERT_EQ(engine->closeRequest(), CloseDecision::Close);
    std::string text = readFile(record());
    // The draw was closed more than once, yet the record holds a single finished line.
    EXPECT_EQ(text.find("\nfinished"), text.rfind("\nfinished")) << "one finished line";
    Verification v = verifyRecord(folder.path(), record());
    EXPECT_TRUE(v.verified && v.complete) << v.lines.back();

    // The draw over and the list saved, or a new list copied in: no word at the next start.
    writeFile(folder.file("Text.txt"), "someone new\r\n");
    crash();
    restart({});
    EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
    // The record is still on disk; the start stays silent without removing it.
    EXPECT_EQ(readFile(record()).size() > 0, true);
}

TEST_F(DrawResume, AStateSavedAtExitIsRestoredWithoutAQuestionAndStaysVerifiable)
{
    prepare();
    settings.writeBool("Option", "ExitSave", true);
    start();
    pressOnce();
    pressOnce();
    pressOnce();
    // With ExitSave on, the close stores the state, and the next start restores it without asking.
    ASSERT_EQ(engine->closeRequest(), CloseDecision::Close);
    crash();
    restart({});
    EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
    EXPECT_EQ(engine->state().results.size(), 5u);
    space();
    drawToTheEnd();
    ASSERT_EQ(engine->closeRequest(), CloseDecision::Close);
    crash();
    restart({});
    EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
    // The record is found through the restored state's results name, since the engine has been
    // recreated.
    std::string path = DrawRecord::pathFor(folder.file(gbk::toUtf8(engine->state().resultsFileName)));
    std::string text = readFile(path);
    EXPECT_EQ(text.find("\nfinished"), text.rfind("\nfinished")) << "one finished line";
    Verification v = verifyRecord(folder.path(), path);
    EXPECT_TRUE(v.verified && v.complete) << v.lines.back();
}

TEST_F(DrawResume, WinnersOnTheScreenWhenTheProgramDiedAreRecordedNotDrawnAgain)
{
    prepare();
    TempFolder crashed;
    std::filesystem::remove_all(crashed.path());
    SnapshotHost snapshot;
    // The second pop-up belongs to the second press of level 3. The copy holds the record as it
    // stood with those 2 winners on the screen.
    snapshot.snapshotAt = 2;
    snapshot.source = folder.path();
    snapshot.target = crashed.path();
    engine = std::make_unique<DrawEngine>(settings, ProgramFolder(folder.path()), snapshot, clock);
    engine->startUp();
    pressOnce();
    pressOnce();  // the pop-up of this press is up when the disk is copied
    EntryList shown = snapshot.popups.back();
    crash();

    // The resumed engine reads the settings copied with the folder, not the fixture's.
    IniStore copySettings(crashed.file("lotavo.bin"));
    FakeHost again;
    again.answers = {MessageAnswer::Yes};
    DrawEngine resumed(copySettings, ProgramFolder(crashed.path()), again, clock);
    resumed.startUp();
    ASSERT_FALSE(again.messages.empty());
    // The question counts 4 drawn and names level 3, so the 2 winners on the screen count as
    // drawn.
    EXPECT_EQ(again.messages.front().text, "上次抽奖没有正常结束(已抽出4人,当前奖项:3等奖)。\r\n是否继续上次的抽奖?");
    const SessionState& st = resumed.state();
    ASSERT_EQ(st.winners.size(), 4u);
    // The last two winners are exactly those on the pop-up, recorded rather than drawn again.
    EXPECT_EQ(EntryList(st.winners.end() - 2, st.winners.end()), shown);
    EXPECT_EQ(parseLines(readFile(resumed.resultsFilePath())).size(), 4u) << "written at the resume";
    EXPECT_EQ(st.currentLevel, 2) << "the press finished level 3";
    Verification v = verifyRecord(crashed.path(), DrawRecord::pathFor(resumed.resultsFilePath()));
    EXPECT_TRUE(v.verified) << v.lines.back();
}

TEST_F(DrawResume, BadStatesStartAfresh)
{
    prepare();
    start();
    pressOnce();
    std::string path = record();
    std::string good = readFile(path);
    crash();

    // Torn in the middle of its last line, as the kill left it: the draw still continues.
    writeFile(path, good + "state\tlevel=3\ttot");
    restart({MessageAnswer::Yes});
    EXPECT_EQ(engine->state().results.size(), 2u);
    EXPECT_NE(readFile(path).find("\ntorn\tbytes=17\t"), std::string::npos);
    crash();

    // A record of an older format, or garbage under the record's name: never offered.
    writeFile(path, "lotavo-record\tformat=0\t#00\n");
    restart({});
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(engine->state().currentLevel, 3);
    crash();
    writeFile(path, "\x89PNG garbage");
    restart({});
    EXPECT_TRUE(host.messages.empty());

    // The list changed since and its copy gone: the draw cannot be continued, and the
    // program says so, once.
    writeFile(path, good);
    // Text.txt changes and every list copy is deleted, so nothing holds the list the draw used.
    writeFile(folder.file("Text.txt"), "someone else\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (DrawRecord::isListCopy(entry.path().filename().string()))
            std::filesystem::remove(entry.path());
    crash();
    restart({});
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find("名单文件 Text.txt 与抽奖时不同"), std::string::npos);
    crash();
    restart({});
    // The warning is given at one start only; the next start says nothing.
    EXPECT_TRUE(host.messages.empty()) << "said once";
}

TEST_F(DrawResume, AResultsFileThatCannotBeWrittenAtResumeIsReportedAndTheDrawGoesOn)
{
    prepare();
    TempFolder crashed;
    std::filesystem::remove_all(crashed.path());
    SnapshotHost snapshot;
    snapshot.snapshotAt = 2;
    snapshot.source = folder.path();
    snapshot.target = crashed.path();
    engine = std::make_unique<DrawEngine>(settings, ProgramFolder(folder.path()), snapshot, clock);
    engine->startUp();
    pressOnce();
    pressOnce();
    std::string results = engine->resultsFilePath();
    crash();

    // Something in the way of the results file: no process, root or not, can write it.
    std::string blocked = crashed.path() + results.substr(folder.path().size());
    std::filesystem::remove(blocked);
    std::filesystem::create_directories(blocked + "/blocker");
    IniStore copySettings(crashed.file("lotavo.bin"));
    FakeHost again;
    again.answers = {MessageAnswer::Yes};
    DrawEngine resumed(copySettings, ProgramFolder(crashed.path()), again, clock);
    resumed.startUp();
    // The first message is the resume question, and the second is the error about the results
    // file.
    ASSERT_GE(again.messages.size(), 2u);
    EXPECT_EQ(again.messages[1].caption, "错误");
    EXPECT_NE(again.messages[1].text.find("中奖名单无法保存"), std::string::npos);
    EXPECT_EQ(resumed.state().results.size(), 4u) << "the winners stay in memory";
    EXPECT_EQ(resumed.state().currentLevel, 2);
}
