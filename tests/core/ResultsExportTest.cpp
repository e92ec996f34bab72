/*
 * Checks how a draw's results are read into a ResultsTable and exported as CSV or as a workbook.
 * drawAll runs a whole draw on the fixture's engine with a fake clock, so the press numbers and
 * times in the table are known in advance. readResultsTable joins the results file with the draw
 * record beside it, and addPrizesOfLevels fills in missing prizes from the settings. exportResults
 * returns an empty string on success and a message otherwise. The last test checks that a failed
 * export leaves the target, the results file and the folder as they were.
 */
#include "DrawFixture.h"

#include "draw/ResultsExport.h"
#include "draw/ResultsTable.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

using namespace lotavo;
using namespace lotavo::test;

namespace {

class ResultsExport : public DrawFixture {
protected:
    // A whole draw: 3rd level 2 winners at once, then two presses of one for the 1st level.
    std::string drawAll()
    {
        // Four entries of three space-separated columns each, which gives the table a columnCount
        // of 3.
        writeList({"1001 王小明 市场部", "1002 李四 财务部", "1003 张三 人事部", "1004 赵六 技术部"});
        levels({{2, 2}, {2, 1}});
        set("JxTitle", "RzEdit2", "二等奖");
        set("JxAward", "AWRzEdit2", "平板电脑");
        set("JxTitle", "RzEdit1", "一等奖");
        set("JxAward", "AWRzEdit1", "笔记本电脑");
        settings.writeBool("Option", "ListAwardShow", true);
        start();
        // At most three presses, stopping early once the engine reports drawOver.
        for (int i = 0; i < 3 && !engine->state().drawOver; ++i) {
            pressOnce();
            // Each press comes 20 seconds after the one before, so the third press's row is
            // stamped 40 seconds after the first.
            clock.advanceSeconds(20);
            if (engine->state().stopped)
                space();
        }
        // The test reads back the results file that the engine wrote.
        return engine->resultsFilePath();
    }
};

}  // namespace

TEST_F(ResultsExport, RowsCarryLevelPrizeColumnsPressAndTime)
{
    std::string results = drawAll();
    ResultsTable table;
    std::string error;
    // On failure, error holds the reason, and the assertion prints it.
    ASSERT_TRUE(readResultsTable(results, table, error)) << error;
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.levels, (std::vector<std::string> {"二等奖", "一等奖"}));
    EXPECT_EQ(table.columnCount, 3u);
    const WinnerRow& first = table.rows[0];
    EXPECT_EQ(first.level, "二等奖");
    EXPECT_EQ(first.prize, "平板电脑");
    EXPECT_EQ(first.columns.size(), 3u);
    EXPECT_EQ(first.press, 1);
    EXPECT_EQ(first.time, "2026-12-09 14:05:00");
    // Rows 0 and 1 both came from the first press; row 3 came from the third.
    EXPECT_EQ(table.rows[1].press, 1) << "two winners of one press";
    EXPECT_EQ(table.rows[3].press, 3);
    EXPECT_EQ(table.rows[3].time, "2026-12-09 14:05:40");
    EXPECT_EQ(table.rows[3].prize, "笔记本电脑");

    // The end of the draw left the workbook beside the results file.
    EXPECT_TRUE(fileExists(workbookPathFor(results)));

    // Without its record the results file alone still gives the rows, press and time empty.
    std::filesystem::remove(DrawRecord::pathFor(results));
    // Without the record, the level and prize still come from the results file's own lines, while
    // press drops to 0 and time to empty.
    ASSERT_TRUE(readResultsTable(results, table, error));
    EXPECT_EQ(table.rows[3].level, "一等奖");
    EXPECT_EQ(table.rows[3].prize, "笔记本电脑");
    EXPECT_EQ(table.rows[3].press, 0);
    EXPECT_EQ(table.rows[3].time, "");
}

TEST_F(ResultsExport, EntriesOfOneAndOfTwentyColumns)
{
    std::string wide;
    // Builds "c1 c2 … c20" with single spaces, so the twenty parts form the columns of one entry.
    for (int i = 1; i <= 20; ++i)
        wide += (i > 1 ? " " : "") + std::string("c") + std::to_string(i);
    // Within an entry, columns are split by one space; two spaces split the entry, level and
    // prize. The second line's prize holds quotes and a comma, and the third line starts with "="
    // to test formula handling.
    writeFile(folder.file("r.txt"), G("王小明  一等奖\r\n" + wide + "  二等奖  \"大\",奖\r\n=1+2 -5  三等奖\r\n"));
    ResultsTable table;
    std::string error;
    ASSERT_TRUE(readResultsTable(folder.file("r.txt"), table, error));
    EXPECT_EQ(table.rows[0].columns, (std::vector<std::string> {"王小明"}));
    EXPECT_EQ(table.rows[1].columns.size(), 20u);
    // The widest row sets columnCount.
    EXPECT_EQ(table.columnCount, 20u);
    // A prize the lines lack comes from the level's settings; a recorded one stays.
    settings.writeInteger("Number", "AllJJ", 1);
    set("JxTitle", "RzEdit1", "一等奖");
    set("JxAward", "AWRzEdit1", "笔记本电脑");
    // Only the first row, whose line gave no prize, is filled from the level with the same title
    // in the settings; the second row keeps its recorded prize.
    addPrizesOfLevels(table, settings);
    EXPECT_EQ(table.rows[0].prize, "笔记本电脑");
    EXPECT_EQ(table.rows[1].prize, "\"大\",奖");

    ASSERT_EQ(exportResults(table, folder.file("r.csv")), "");
    std::string csv = readFile(folder.file("r.csv"));
    // EF BB BF is the UTF-8 byte order mark, which comes before the header.
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF") << "Excel reads UTF-8 only with its mark";
    EXPECT_NE(csv.find("奖项,奖品,第1列,"), std::string::npos);
    EXPECT_NE(csv.find(",第20列,抽取次序,抽取时间\r\n"), std::string::npos);
    // The one-column row is padded with empty cells out to the twenty columns.
    EXPECT_NE(csv.find("一等奖,笔记本电脑,王小明,,"), std::string::npos) << "short rows padded to the widest";
    // Inner quotes are doubled, and the field is quoted because it holds a comma.
    EXPECT_NE(csv.find("二等奖,\"\"\"大\"\",奖\",c1,"), std::string::npos) << "quoted as Excel expects";
    // A leading apostrophe keeps =1+2 from being read as a formula, while -5 stays as it is.
    EXPECT_NE(csv.find("三等奖,,'=1+2,-5,"), std::string::npos) << "a formula stays text, a number a number";
    EXPECT_EQ(exportResults(table, folder.file("r.xlsx")), "");
    // A workbook is a zip archive, and zip files begin with the bytes PK.
    EXPECT_EQ(readFile(folder.file("r.xlsx")).substr(0, 2), "PK");

    // Titles Excel refuses as sheet names, or that are alike in their first 31 characters.
    for (std::string title : {"", "[特]:*?/\\", "'引号'", "History"})
        table.levels.push_back(title);
    // These twelve titles match in their first 31 characters, so they cannot serve as sheet names
    // unchanged; the export must still succeed.
    for (int i = 0; i < 12; ++i)
        table.levels.push_back(std::string(40, 'x') + std::to_string(i));
    EXPECT_EQ(exportResults(table, folder.file("names.xlsx")), "");
}

TEST_F(ResultsExport, ATargetThatCannotBeWrittenLeavesEverythingAsItWas)
{
    std::string results = drawAll();
    std::string before = readFile(results);
    ResultsTable table;
    std::string error;
    ASSERT_TRUE(readResultsTable(results, table, error));
    // Counts files with ".tmp-" in the name, the temporary files an export writes before it puts
    // one in place.
    auto leftovers = [&] {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            n += entry.path().filename().string().find(".tmp-") != std::string::npos;
        return n;
    };

    // Open in a spreadsheet program, which keeps a lock file beside it.
    std::string target = folder.file("名单.xlsx");
    writeFile(target, "old");
    // A lock file of the form ".~lock.<name>#" beside the target makes the export refuse, and the
    // target keeps its old contents.
    writeFile(folder.file(".~lock.名单.xlsx#"), "someone");
    EXPECT_NE(exportResults(table, target).find("正被其他程序打开"), std::string::npos);
    EXPECT_EQ(readFile(target), "old");
    // The "~$" prefix is the other kind of lock file, checked here against the CSV target.
    writeFile(folder.file("~$名单.csv"), "someone");
    EXPECT_NE(exportResults(table, folder.file("名单.csv")).find("正被其他程序打开"), std::string::npos);

    // A folder that is not there (or not a folder at all).
    writeFile(folder.file("plain"), "");
    // The parent of this target is a plain file, so nothing can be saved there.
    EXPECT_NE(exportResults(table, folder.file("plain/名单.xlsx")).find("无法保存"), std::string::npos);

    // A full disk: the write stops at a few bytes.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Files written by this process are capped at 200 bytes, which is too small for either export.
    small.rlim_cur = 200;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string workbook = exportResults(table, folder.file("full.xlsx"));
    std::string csv = exportResults(table, folder.file("full.csv"));
    // The old limit comes back right after the two exports, so later writes in this run are not
    // capped.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_NE(workbook.find("磁盘空间不足"), std::string::npos) << workbook;
    EXPECT_NE(csv.find("磁盘空间不足"), std::string::npos) << csv;
    // No partial workbook is left under the target's name.
    EXPECT_FALSE(fileExists(folder.file("full.xlsx")));
    EXPECT_EQ(leftovers(), 0) << "no temporary file stays behind";
    EXPECT_EQ(readFile(results), before) << "the results file is never touched";
}
