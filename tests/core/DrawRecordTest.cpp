/*
 * Tests the hash-chained draw record: the SHA-256 helper, the one-line escaped record format, and
 * the record the engine writes beside each results file. The fixture helpers find the record from
 * the engine's current results path and verify it against the program folder. The forge helper
 * rewrites the record with its chain recomputed. Each test drives a draw through the fixture
 * (start, pressOnce, space, clock advances) and then checks the record's lines and the verifier's
 * counts, code and last message. The cases cover torn, hand-edited, forged, garbage and empty
 * records, continued and redrawn records, and lists rewritten at the close.
 */
#include "DrawFixture.h"

#include "draw/DrawRecord.h"
#include "draw/RecordLine.h"
#include "draw/RecordVerifier.h"
#include "draw/Sha256.h"

#include <filesystem>
#include <functional>

using namespace lotavo;
using namespace lotavo::test;

// The input is split on purpose: "a" then "bc" in two update calls, and a million bytes fed as
// 1000 blocks of 1000. Buffering across update calls and block boundaries must therefore give the
// same fixed digest as a single contiguous input would.
TEST(Sha256, KnownDigests)
{
    // A fresh object with no update at all must still produce a digest, so hexDigest has to handle
    // zero bytes of input.
    EXPECT_EQ(Sha256().hexDigest(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    Sha256 abc;
    abc.update("a");
    abc.update("bc");
    EXPECT_EQ(abc.hexDigest(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    Sha256 two;
    two.update("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq");
    EXPECT_EQ(two.hexDigest(), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    Sha256 million;
    std::string block(1000, 'a');
    for (int i = 0; i < 1000; ++i)
        million.update(block);
    EXPECT_EQ(million.hexDigest(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(RecordLine, EntriesSurviveEveryByte)
{
    // Each entry stresses the escaping. The tab is the field separator of record lines. The byte
    // 0x81 followed by a space is a GBK lead byte with no valid second byte, and it is given with
    // an explicit length of 6. The last entry is a backslash followed by text that could be
    // misread as an escape.
    for (std::string entry : {G("王小明"), std::string("tab\there\\back"), std::string("\x81\x20half", 6),
                              std::string("\\glike hex")}) {
        // The entry goes through fromGbk before formatting and through toGbk after parsing, so the
        // round trip must return the original bytes exactly, even bytes that are not valid GBK.
        record::Line line {"press", {{"winner", record::fromGbk(entry)}}};
        std::string hash;
        // format hashes the line onto the chain start and writes the result into hash. parse must
        // then report the same hash from the text alone.
        std::string text = record::format(line, record::chainStart(), &hash);
        // A formatted line must hold no newline, because the record keeps one entry per line and a
        // newline inside a value would split it.
        EXPECT_EQ(text.find('\n'), std::string::npos);
        record::Line back;
        std::string body, parsedHash;
        ASSERT_TRUE(record::parse(text, back, body, parsedHash));
        EXPECT_EQ(parsedHash, hash);
        EXPECT_EQ(record::toGbk(back.get("winner")), entry);
    }
    // pathFor swaps only the name part, keeping the directory, the time prefix and the (2)
    // counter. Each numbered results file therefore gets its own record.
    EXPECT_EQ(DrawRecord::pathFor("/p/09日14时05分中奖名单(2).txt"), "/p/09日14时05分抽奖记录(2).txt");
}

namespace {

class DrawRecordTest : public DrawFixture {
protected:
    // The path is derived from the engine's current results file every time, so after a redraw it
    // follows the new results file.
    std::string recordPath() const { return DrawRecord::pathFor(engine->resultsFilePath()); }
    std::string recordText() const { return readFile(recordPath()); }
    Verification verify() const { return verifyRecord(folder.path(), recordPath()); }
    // Tests compare this last message against the expected verdict. An empty string stands in when
    // there are no lines, so the failure output never indexes an empty vector.
    std::string lastLine(const Verification& v) const { return v.lines.empty() ? "" : v.lines.back(); }

    // Rewrites the record through `change`, with the chain recomputed: a forger's edit.
    void forge(const std::function<void(record::Line&)>& change)
    {
        // previous starts at the chain start and is overwritten by format through its out pointer.
        // Each rewritten line is therefore hashed onto the new hash of the line before, and a
        // check of the hashes alone finds nothing wrong.
        std::string out, previous = record::chainStart();
        for (const std::string& text : parseLines(recordText())) {
            record::Line line;
            std::string body, hash;
            // An ASSERT in a void helper returns only from forge, not from the test that called
            // it.
            ASSERT_TRUE(record::parse(text, line, body, hash));
            change(line);
            // Every line, the last included, gets its newline, so the forged record has no line
            // that looks cut short.
            out += record::format(line, previous, &previous) + "\n";
        }
        writeFile(recordPath(), out);
    }

    // Three levels with serial numbers, a struck-out winner returned to the list, an own
    // list and an exclusion list for level 1.
    void runWholeDraw()
    {
        std::vector<std::string> names;
        for (int i = 0; i < 30; ++i)
            names.push_back("员工" + std::to_string(100 + i));
        std::string text;
        for (const auto& n : names)
            text += G(n) + "\r\n";
        writeFile(folder.file("Text.txt"), text);
        std::filesystem::create_directories(folder.file("List"));
        writeFile(folder.file("List/u1.txt"), "员工100\n员工101\n员工102\n员工103\n外宾甲\n");
        writeFile(folder.file("List/o1.txt"), G("外宾甲") + "\r\n");
        // Each pair is a level's winner count and winners per press, drawn in the order given: 5
        // in presses of 2, then 3 at once, then 1. That makes the 9 winners AWholeDrawIsVerified
        // expects.
        levels({{5, 2}, {3, 3}, {1, 1}});
        settings.writeBool("ChangeList", "d1", true);
        settings.writeBool("Exclude", "e1", true);
        settings.writeBool("Option", "SerialNumber", true);
        settings.writeBool("Option", "Affirm", true);
        settings.writeBool("Option", "AllowDeleteR", true);
        start();
        // This strike-out answer later shows up in the record as a strike line. The total still
        // reaches 9 winners, so the struck winner is drawn again rather than counted.
        host.strikeOuts = {{1}};
        // The loop is capped at 20 presses, so a draw that never ends fails the assert below
        // instead of hanging. Whenever the engine reports stopped, space is sent before the next
        // press.
        for (int i = 0; i < 20 && !engine->state().drawOver; ++i) {
            if (engine->state().stopped)
                space();
            pressOnce();
            clock.advanceSeconds(7);
        }
        ASSERT_TRUE(engine->state().drawOver);
    }
};

}  // namespace

TEST_F(DrawRecordTest, EveryPressIsOnDiskBesideItsResultsFile)
{
    writeList({"a", "b", "c", "d"});
    levels({{2, 1}});
    start();
    // The record is created by the first press, not by start.
    EXPECT_FALSE(fileExists(recordPath())) << "nothing drawn, no record";
    pressOnce();
    // The name comes from the fixture clock: day 09, 14:05.
    EXPECT_EQ(std::filesystem::path(recordPath()).filename().string(), "09日14时05分抽奖记录.txt");
    EntryList lines = parseLines(recordText());
    ASSERT_GE(lines.size(), 6u);
    // Each kind is searched with a leading newline, so it must begin a line. The header must come
    // first, and the seed, session, list, press and recorded lines must follow somewhere in the
    // record.
    EXPECT_EQ(lines[0].substr(0, 13), "lotavo-record");
    std::string all = recordText();
    for (const char* kind : {"\nseed\tvalue=50700000\tclock=14:05:00.000 UTC", "\nsession\t", "\nlist\trole=draw\tfile=Text.txt",
                             "\npress\tlevel=1", "\nrecorded\twinners=1"})
        EXPECT_NE(all.find(kind), std::string::npos) << kind;
    pressOnce();
    Verification v = verify();
    EXPECT_TRUE(v.verified) << lastLine(v);
    // The verifier counts presses and winners from the record itself: two presses of one winner
    // each.
    EXPECT_EQ(lastLine(v), "verified: 2 presses, 2 winners");
}

TEST_F(DrawRecordTest, AWholeDrawIsVerified)
{
    runWholeDraw();
    Verification v = verify();
    EXPECT_TRUE(v.verified) << lastLine(v);
    EXPECT_EQ(v.winners, 9);
    // Only the winner count is pinned. The press count is taken from the verification, since
    // strike-outs and confirmations change how many presses the draw takes.
    EXPECT_EQ(lastLine(v), "verified: " + std::to_string(v.presses) + " presses, 9 winners") << recordText();
    EXPECT_EQ(engine->state().results.size(), 9u);
    EXPECT_NE(recordText().find("\nstrike\tline=1\t"), std::string::npos);
    EXPECT_NE(recordText().find("\nlist\trole=exclude\tfile=List/o1.txt"), std::string::npos);

    // The award screen and the end of the draw show the code the verification prints, and
    // the close does not change it.
    ASSERT_FALSE(v.code.empty());
    EXPECT_EQ(host.text(Label::Stat), "抽奖记录校验码 " + v.code);
    engine->fillAwardScreen(true);
    EXPECT_EQ(gbk::toUtf8(host.awardScreens.back().back()), "校验码 " + v.code);
    host.answers = {MessageAnswer::Yes};
    // Answering Yes saves the list at the close, which appends lines to the record. The chain hash
    // moves but the code stays the same, because the code covers the draw and not the close.
    ASSERT_EQ(engine->closeRequest(), CloseDecision::Close);
    Verification closed = verify();
    EXPECT_TRUE(closed.verified && closed.complete) << lastLine(closed);
    EXPECT_EQ(closed.code, v.code);
    EXPECT_NE(closed.chainHash, v.chainHash);
}

TEST_F(DrawRecordTest, MultiLineDrawWithAnUndoneConfirmationIsVerified)
{
    writeList({"a", "b", "c", "d", "e", "f", "g", "h"});
    levels({{4, 2}, {2, 2}});
    settings.writeInteger("Option", "ModeSelect", 2);
    settings.writeBool("Option", "Affirm", true);
    start();
    host.confirmAnswers = {false};
    for (int i = 0; i < 12 && !engine->state().drawOver; ++i) {
        if (engine->state().stopped)
            space();
        for (int t = 0; t < 3; ++t)
            engine->rollTick();
        space();
    }
    ASSERT_EQ(engine->state().results.size(), 6u);
    Verification v = verify();
    EXPECT_TRUE(v.verified) << lastLine(v) << "\n" << recordText();
}

TEST_F(DrawRecordTest, BadRecordsNameTheFirstDifference)
{
    runWholeDraw();
    std::string good = recordText();
    std::string results = readFile(engine->resultsFilePath());
    std::string list = readFile(folder.file("Text.txt"));

    // Cut in the middle of the last line, as a crash leaves it: ignored and said so.
    writeFile(recordPath(), good.substr(0, good.size() - 10));
    // Dropping the last 10 bytes leaves a final line with no newline. The verifier must skip that
    // line and report it rather than fail on it.
    Verification torn = verify();
    EXPECT_NE(std::find(torn.lines.begin(), torn.lines.end(), "抽奖记录的最后一行不完整(程序在写入时中断),已忽略"), torn.lines.end());

    // One winner edited by hand: the chain breaks at that line.
    std::string edited = good;
    // The search finds the first winner= field, then the tab after it, and steps back one byte to
    // the value's last character, a digit of the name. A 9 becomes 8 and anything else becomes 9,
    // so the byte always changes.
    size_t digit = edited.find('\t', edited.find("winner=")) - 1;
    edited[digit] = edited[digit] == '9' ? '8' : '9';
    writeFile(recordPath(), edited);
    Verification broken = verify();
    EXPECT_FALSE(broken.verified);
    EXPECT_NE(lastLine(broken).find("校验链在此中断"), std::string::npos) << lastLine(broken);

    // The same edit with the chain made anew: the replay still finds it.
    writeFile(recordPath(), good);
    bool done = false;
    // Only the first winner field in the whole record is replaced, with a name that is in no list.
    // The chain is rebuilt, so only replaying the draw can reveal the change, and the message
    // names the value found in the record.
    forge([&](record::Line& line) {
        for (auto& [key, value] : line.fields)
            if (!done && key == "winner") {
                value = "1.员工199";
                done = true;
            }
    });
    Verification forged = verify();
    EXPECT_FALSE(forged.verified);
    EXPECT_NE(lastLine(forged).find("记录中却是 1.员工199"), std::string::npos) << lastLine(forged);

    // A results file with one byte changed.
    writeFile(recordPath(), good);
    std::string changed = results;
    changed[2] = changed[2] == '9' ? '8' : '9';
    writeFile(engine->resultsFilePath(), changed);
    Verification byResults = verify();
    EXPECT_FALSE(byResults.verified);
    EXPECT_NE(lastLine(byResults).find("中奖名单第1行不在抽奖记录中"), std::string::npos) << lastLine(byResults);
    // Each case restores what it changed, so the cases do not compound.
    writeFile(engine->resultsFilePath(), results);

    // The list rewritten after the draw (saved at the close): the copy beside the record
    // holds the version drawn from. The copy changed, or gone with the list changed, fails.
    writeFile(folder.file("Text.txt"), list + "late\r\n");
    // The list now has an extra entry, but the draw is checked against the copy kept beside the
    // record, so verification still passes.
    EXPECT_TRUE(verify().verified) << lastLine(verify());
    std::string copy;
    // The copy is picked out as the list-copy file whose bytes equal the list as it was drawn
    // from.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (DrawRecord::isListCopy(entry.path().filename().string()) && readFile(entry.path().string()) == list)
            copy = entry.path().string();
    ASSERT_FALSE(copy.empty());
    writeFile(copy, list + "late\r\n");
    Verification byCopy = verify();
    EXPECT_FALSE(byCopy.verified);
    EXPECT_NE(lastLine(byCopy).find("与抽奖记录中的校验值不符"), std::string::npos) << lastLine(byCopy);
    // With the copy gone, the verifier falls back to Text.txt, which no longer matches the
    // checksum in the record.
    std::filesystem::remove(copy);
    Verification byList = verify();
    EXPECT_FALSE(byList.verified);
    EXPECT_NE(lastLine(byList).find("名单文件 Text.txt 与抽奖时不同"), std::string::npos) << lastLine(byList);
    writeFile(folder.file("Text.txt"), list);

    // A record of another program folder.
    TempFolder other;
    writeFile(other.file("Text.txt"), "x\r\n");
    // The record names the program folder it came from, so checking it against another folder
    // fails even though that folder has a list.
    Verification elsewhere = verifyRecord(other.path(), recordPath());
    EXPECT_FALSE(elsewhere.verified);
    EXPECT_NE(lastLine(elsewhere).find("这份记录来自程序目录"), std::string::npos) << lastLine(elsewhere);

    // Garbage, and nothing at all.
    writeFile(recordPath(), "PK\x03\x04 not a record\n");
    EXPECT_EQ(lastLine(verify()), "抽奖记录第1行不是抽奖记录的格式");
    writeFile(recordPath(), "");
    EXPECT_EQ(lastLine(verify()), "抽奖记录是空的");
    writeFile(recordPath(), good);
    // The good record verifies again at the end, which shows that every case above undid its
    // change.
    EXPECT_TRUE(verify().verified);
}

TEST_F(DrawRecordTest, AContinuedRecordCutsItsTornLineAndSaysSo)
{
    writeList({"a", "b", "c", "d"});
    levels({{3, 1}});
    start();
    pressOnce();
    std::string path = recordPath();
    std::string text = recordText();
    // The engine is destroyed first, so nothing else has the record open while it is torn and
    // reattached.
    engine.reset();
    // The appended tail has 17 bytes and no newline: "press", a tab, "level=1", a tab and "pos"
    // make 5+1+7+1+3 = 17.
    writeFile(path, text + "press\tlevel=1\tpos");
    DrawRecord again;
    // Attaching to a record whose last line is torn cuts that tail off and appends a torn line
    // with the byte count. The original text must survive as the exact prefix, and the result must
    // still verify.
    again.attach(path, {});
    again.event("close");
    again.detach();
    std::string continued = readFile(path);
    EXPECT_EQ(continued.substr(0, text.size()), text);
    EXPECT_NE(continued.find("\ntorn\tbytes=17\t#"), std::string::npos) << continued;
    Verification v = verifyRecord(folder.path(), path);
    EXPECT_TRUE(v.verified) << v.lines.back();
}

TEST_F(DrawRecordTest, ARedrawStartsANewRecordThatVerifiesOnItsOwn)
{
    writeList({"a", "b", "c", "d", "e", "f"});
    levels({{2, 1}});
    start();
    pressOnce();
    std::string first = recordPath();
    // Sixty seconds later the new results file has another minute in its name, so the redraw's
    // record gets a path of its own.
    clock.advanceSeconds(60);
    host.answers = {MessageAnswer::No};
    engine->redraw();
    pressOnce();
    pressOnce();
    ASSERT_NE(recordPath(), first);
    EXPECT_NE(readFile(first).find("\nredraw\t"), std::string::npos);
    Verification old = verifyRecord(folder.path(), first);
    EXPECT_TRUE(old.verified) << old.lines.back();
    Verification v = verify();
    EXPECT_TRUE(v.verified) << v.lines.back() << "\n" << recordText();
    // The new record counts only its own two presses, not the one before the redraw.
    EXPECT_EQ(lastLine(v), "verified: 2 presses, 2 winners");
}

TEST_F(DrawRecordTest, AListSetUpInTheWizardAndSavedAtTheCloseStaysVerifiable)
{
    writeList({"a", "b", "c"});
    levels({{2, 1}, {1, 1}});
    start();
    // The wizard writes a new list and the draw starts over from it, in the same session.
    writeList({"王小明", "李四", "张三", "赵六", "钱七"});
    engine->returnToFirstLevel();
    // The list is swapped after start, so the new session must record the new list for the
    // verifier to accept the presses drawn from it.
    engine->startNewSession();
    for (int i = 0; i < 10 && !engine->state().drawOver; ++i) {
        if (engine->state().stopped)
            space();
        pressOnce();
    }
    ASSERT_TRUE(engine->state().drawOver);
    host.answers = {MessageAnswer::Yes};
    ASSERT_EQ(engine->closeRequest(), CloseDecision::Close);
    // Five names less the three winners of levels 2 and 1 leave 2 in the saved list.
    EXPECT_EQ(parseLines(readFile(folder.file("Text.txt"))).size(), 2u) << "the list saved without its winners";
    Verification v = verify();
    EXPECT_TRUE(v.verified && v.complete) << lastLine(v) << "\n" << recordText();
    EXPECT_EQ(lastLine(v), "verified: 3 presses, 3 winners");
}
