// The winners list viewer offscreen: the results file shown with its line count, open, save
// as, the printer font and column settings, and printing through a spooler that keeps the jobs.
#include "PrintTestSupport.h"

#include "draw/Gbk.h"
#include "draw/ListFile.h"
#include "main/settings/IniStore.h"
#include "present/CommonDialogs.h"
#include "present/QtText.h"
#include "present/TfrmZJSList.h"
#include "present/ViewerPrompts.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QtTest>

using namespace lotavo;
using namespace lotavo::test;
using ui::TfrmZJSList;

namespace {

// Name of the results file in the temporary program folder. The expected caption and the suggested
// export name both come from it, and the viewer is opened with its GBK form.
const char* kResults = "10日14时05分中奖名单.txt";

// Answers in order; an empty string answers "cancel".
class ScriptedViewerPrompts : public ui::ViewerPrompts {
public:
    // Each queue is consumed from the front, one entry per dialog shown. saveNames serves both
    // saveFileName and exportFileName, so a test that mixes Save As and export must queue the
    // names in call order.
    QStringList files, saveNames;
    QString openFolder;
    std::optional<QFont> font;  // the font chosen; none: cancelled
    QFont shownFont;            // the font the dialog started with

    // Records the folder the dialog would start in. Once the queue is empty it returns an empty
    // string, which the viewer treats as a cancel.
    QString openFileName(QWidget*, const QString& folder) override
    {
        openFolder = folder;
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    QString saveFileName(QWidget*) override { return saveNames.isEmpty() ? QString() : saveNames.takeFirst(); }
    QString exportFileName(QWidget*, const QString& suggested) override
    {
        // Kept so a test can check the name the viewer suggests, whether or not a file name is
        // then given.
        suggestedExport = suggested;
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }
    QString suggestedExport;
    bool chooseFont(QWidget*, QFont& chosen) override
    {
        // The starting font is recorded before the answer is known, so the cancelled case still
        // shows what the dialog was offered. On cancel, chosen is left untouched and false is
        // returned.
        shownFont = chosen;
        if (!font)
            return false;
        chosen = *font;
        return true;
    }
};

// Each instance owns its own temporary folder, settings store and results file. The dialog exists
// only after open(); prompts points into the dialog, which owns the scripted object after
// setPrompts.
struct Viewer {
    TempFolder folder;
    // Depends on folder being declared first, since members are initialised in declaration order.
    IniStore settings {folder.file("lotavo.bin")};
    std::unique_ptr<TfrmZJSList> dialog;
    ScriptedViewerPrompts* prompts = nullptr;

    // A results file of `count` winners.
    explicit Viewer(int count)
    {
        EntryList results;
        // Lines are numbered from 1001, so a count of 12 gives winners 1001 to 1012, each with two
        // spaces before the prize level.
        for (int i = 0; i < count; ++i)
            results.push_back(std::to_string(1001 + i) + G(" 参加者  三等奖"));
        // saveList reports success with an empty string.
        QVERIFY(saveList(results, resultsPath()).empty());
        // The main caption is what the printout puts above the list, as the print test checks.
        settings.writeString("frmMainLabel", "lblMainCaptionCaption", G("新年联欢晚会"));
    }
    std::string resultsPath() const { return folder.file(kResults); }
    TfrmZJSList& open()
    {
        // The constructor already reads the results file. That is why a message answer for a
        // missing file has to be queued before open() is called.
        dialog = std::make_unique<TfrmZJSList>(settings, ProgramFolder(folder.path()), G(kResults));
        auto scripted = std::make_unique<ScriptedViewerPrompts>();
        // Raw pointer taken before the move so tests can script answers. It stays valid only while
        // dialog lives.
        prompts = scripted.get();
        dialog->setPrompts(std::move(scripted));
        return *dialog;
    }
    // Widgets are found by object name; a renamed widget makes these return null.
    QPlainTextEdit* memo() { return dialog->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")); }
    QCheckBox* singleColumn() { return dialog->findChild<QCheckBox*>(QStringLiteral("CheckBox1")); }
    QString path(const char* name) const { return QString::fromStdString(folder.file(name)); }
};

// The title always names the results file; only the line count varies.
QString caption(int lines)
{
    return QStringLiteral("当前\"中奖名单\"文件名为: 10日14时05分中奖名单.txt  总行数%1行").arg(lines);
}

}  // namespace

class TfrmZJSListTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheResultsWithTheirLineCount()
    {
        Viewer v(12);
        // A stored true must show as a ticked single-column box.
        v.settings.writeBool("Option", "PrintCol1", true);
        TfrmZJSList& dialog = v.open();
        QCOMPARE(dialog.windowTitle(), caption(12));
        QVERIFY(v.singleColumn()->isChecked());
        QVERIFY(v.memo()->toPlainText().startsWith(QStringLiteral("1001 参加者  三等奖\n1002 参加者")));

        // The check box writes at once.
        v.singleColumn()->click();
        // The default passed is true, so reading false proves the click wrote the setting.
        QVERIFY(!v.settings.readBool("Option", "PrintCol1", true));

        // With zero winners the file is empty, and the caption reads 0 lines.
        Viewer empty(0);
        QCOMPARE(empty.open().windowTitle(), caption(0));
        QVERIFY(empty.memo()->toPlainText().isEmpty());
    }

    void opensAnotherFileAndSavesTheTextAs()
    {
        Viewer v(3);
        TfrmZJSList& dialog = v.open();
        // Written as GBK with CRLF endings; the memo shows them as plain newlines.
        writeFile(v.folder.file("other.txt"), G("甲\r\n乙\r\n"));
        v.prompts->files = {v.path("other.txt")};
        dialog.Button4Click();
        // The open dialog starts in the program folder. Comparing through QDir ignores differences
        // in how the path is spelled.
        QCOMPARE(QDir(v.prompts->openFolder), QDir(QString::fromStdString(v.folder.path())));
        QCOMPARE(v.memo()->toPlainText(), QStringLiteral("甲\n乙\n"));
        QCOMPARE(dialog.windowTitle(), caption(3));  // the caption keeps naming the results file

        // Edits are saved as GBK lines; ".txt" is added to a name that lacks it, never twice.
        v.memo()->moveCursor(QTextCursor::End);
        v.memo()->insertPlainText(QStringLiteral("丙"));
        // Two names are queued for the two saves. The first has no extension, so it becomes
        // copy.txt.
        v.prompts->saveNames = {v.path("copy"), v.path("abc.txt")};
        dialog.Button3Click();
        dialog.Button3Click();
        // The memo ends in 丙 with no newline, yet every saved line, the last included, ends with
        // CRLF.
        QCOMPARE(readFile(v.folder.file("copy.txt")), G("甲\r\n乙\r\n丙\r\n"));
        QCOMPARE(readFile(v.folder.file("abc.txt")), G("甲\r\n乙\r\n丙\r\n"));
        QVERIFY(!QFile::exists(v.path("abc.txt.txt")));
        // The results file itself is never written behind the operator's back.
        QCOMPARE(readFile(v.resultsPath()).substr(0, 4), std::string("1001"));

        // Cancelled dialogs change nothing.
        dialog.Button4Click();
        dialog.Button3Click();
        // Both queues are now empty, so the open and the save are cancels. The memo keeps the
        // edited text without a trailing newline.
        QCOMPARE(v.memo()->toPlainText(), QStringLiteral("甲\n乙\n丙"));
    }

    void savesTheTextAsAWorkbookOrCsv()
    {
        Viewer v(2);
        TfrmZJSList& dialog = v.open();
        // Three exports take these names in turn: a workbook, a CSV file and a name with no
        // extension.
        v.prompts->saveNames = {v.path("名单.xlsx"), v.path("名单.csv"), v.path("plain")};
        // One Ok for each report: two saved files and one refusal.
        ui::setNextMessageAnswers({MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Ok});
        dialog.Button6Click();
        // The suggestion is the results file name with .xlsx, placed in the program folder.
        QCOMPARE(v.prompts->suggestedExport, v.path("10日14时05分中奖名单.xlsx"));
        // An .xlsx workbook is a ZIP archive, and such archives begin with PK.
        QCOMPARE(readFile(v.folder.file("名单.xlsx")).substr(0, 2), std::string("PK"));
        dialog.Button6Click();
        // Each line is split on whitespace. For "1001 参加者  三等奖" the last word, 三等奖, goes under 奖项,
        // and 1001 and 参加者 fill 第1列 and 第2列. The prize, order and time columns stay empty.
        QCOMPARE(readFile(v.folder.file("名单.csv")),
                 std::string("\xEF\xBB\xBF奖项,奖品,第1列,第2列,抽取次序,抽取时间\r\n三等奖,,1001,参加者,,\r\n"
                             "三等奖,,1002,参加者,,\r\n"));
        dialog.Button6Click();
        QStringList messages = ui::answeredMessages();
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages[0], QStringLiteral("中奖名单已保存为: ") + v.path("名单.xlsx"));
        // Only the ending is fixed, since what comes before the colon is not pinned down here.
        QVERIFY2(messages[2].endsWith(QStringLiteral(": 只能保存为 .xlsx 或 .csv 文件")), qPrintable(messages[2]));
    }

    void printerFontIsStored()
    {
        Viewer v(1);
        TfrmZJSList& dialog = v.open();
        v.prompts->font = QFont(QStringLiteral("黑体"), 16);
        dialog.Button5Click();
        // With no printer font stored, the dialog is offered 宋体 at 12 points.
        QCOMPARE(v.prompts->shownFont.pointSize(), 12);
        QCOMPARE(v.prompts->shownFont.family(), QStringLiteral("宋体"));
        QCOMPARE(v.settings.readInteger("Print", "Size", 0), 16);
        // The family name is stored as GBK text.
        QCOMPARE(v.settings.readString("Print", "FontName", ""), G("黑体"));

        v.prompts->font.reset();
        dialog.Button5Click();
        // After a cancel the dialog is offered the stored 16-point font, and the setting stays as
        // it was.
        QCOMPARE(v.prompts->shownFont.pointSize(), 16);
        QCOMPARE(v.settings.readInteger("Print", "Size", 0), 16);
    }

    void printsTheTextUnderTheMainTitle()
    {
        // The check of the printed rows depends on pdftotext.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed: apt-get install poppler-utils");
        Viewer v(5);
        TfrmZJSList& dialog = v.open();
        // Jobs sent while this object lives are kept and can be read back with jobs().
        CapturedPrints spooler;
        ui::setNextMessageAnswers({MessageAnswer::Ok});
        dialog.Button2Click();
        QCOMPARE(ui::answeredMessages(), QStringList {QStringLiteral("请准备A4纸张,装入打印机, 名单每页分二列打印")});
        QStringList jobs = spooler.jobs();
        QCOMPARE(jobs.size(), 1);
        // Five winners in two columns: 1001 and 1002 share a row, then 1003 and 1004, with 1005
        // alone, all under the main title. The double space collapses in the extracted text.
        QCOMPARE(pdfRows(jobs[0]), (QStringList {QStringLiteral("新年联欢晚会"),
                                                 QStringLiteral("1001 参加者 三等奖 1002 参加者 三等奖"),
                                                 QStringLiteral("1003 参加者 三等奖 1004 参加者 三等奖"),
                                                 QStringLiteral("1005 参加者 三等奖")}));

        // The hint still speaks of two columns; the print follows the check box.
        v.singleColumn()->click();
        ui::setNextMessageAnswers({MessageAnswer::Ok});
        dialog.Button2Click();
        QCOMPARE(ui::answeredMessages(), QStringList {QStringLiteral("请准备A4纸张,装入打印机, 名单每页分二列打印")});
        jobs = spooler.jobs();
        QCOMPARE(jobs.size(), 2);
        // One column gives the title plus five winner rows, six in all.
        QCOMPARE(pdfRows(jobs[1]).size(), 6);
    }

    // Bad input: no printer, a spooler that is down or refuses the job, a huge results file.
    void noPrinterPrintsNothingAndTheDialogStays()
    {
        Viewer v(2);
        TfrmZJSList& dialog = v.open();
        CapturedPrints spooler(ui::PrinterStatus::NoPrinter);
        ui::setNextMessageAnswers({MessageAnswer::Ok});
        dialog.Button2Click();
        // Without a printer only the install hint appears, and no job reaches the spooler.
        QCOMPARE(ui::answeredMessages(), QStringList {QStringLiteral("你需要安装打印机才能打印！")});
        QVERIFY(spooler.jobs().isEmpty());
        // The text of two winner lines still holds both newlines after the failed print.
        QCOMPARE(v.memo()->toPlainText().count(QLatin1Char('\n')), 2);
    }

    void aJobTheSpoolerDoesNotTakeIsKept()
    {
        Viewer v(4);
        TfrmZJSList& dialog = v.open();
        {
            // The spooler is reachable but refuses with this text. Two Oks cover the paper hint
            // and the failure report.
            CapturedPrints refusing(ui::PrinterStatus::Ready, QStringLiteral("Destination \"PDF\" is not accepting jobs."));
            ui::setNextMessageAnswers({MessageAnswer::Ok, MessageAnswer::Ok});
            dialog.Button2Click();
            // Waits for the print to finish while the refusing spooler still exists.
            ui::waitForPrintJobs();
        }
        QStringList messages = ui::answeredMessages();
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages[1].startsWith(QStringLiteral("名单没有打印: Destination \"PDF\" is not accepting jobs.")),
                 qPrintable(messages[1]));
        // The unprinted job is kept as a PDF in the program folder under this prefix.
        QStringList kept = QDir(v.path("")).entryList({QStringLiteral("未打印名单*.pdf")});
        QCOMPARE(kept.size(), 1);
        QVERIFY(messages[1].contains(kept[0]));
        // More than 1000 bytes, so the kept file holds the rendered list and not an empty
        // document.
        QVERIFY(QFileInfo(QDir(v.path("")).filePath(kept[0])).size() > 1000);

        // A spooler that does not answer: the same, with the hint to install a printer.
        {
            CapturedPrints down(ui::PrinterStatus::SpoolerDown);
            ui::setNextMessageAnswers({MessageAnswer::Ok, MessageAnswer::Ok});
            dialog.Button2Click();
            ui::waitForPrintJobs();
        }
        messages = ui::answeredMessages();
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages[1].startsWith(QStringLiteral("你需要安装打印机才能打印！")), qPrintable(messages[1]));
        QVERIFY(messages[1].contains(QStringLiteral("打印服务没有运行")));
        // The second failure adds its own kept file, making two.
        QCOMPARE(QDir(v.path("")).entryList({QStringLiteral("未打印名单*.pdf")}).size(), 2);
        QCOMPARE(v.memo()->toPlainText().count(QLatin1Char('\n')), 4);
    }

    void aResultsFileOfAHundredThousandLines()
    {
        Viewer v(100000);
        QElapsedTimer clock;
        // The timing covers construction, showing the window and one round of event processing.
        clock.start();
        TfrmZJSList& dialog = v.open();
        dialog.show();
        QApplication::processEvents();
        qint64 opened = clock.elapsed();
        QCOMPARE(dialog.windowTitle(), caption(100000));
        // 100000 lines must open within 10 seconds.
        QVERIFY2(opened < 10000, qPrintable(QString::number(opened)));
        v.prompts->saveNames = {v.path("copy.txt")};
        dialog.Button3Click();
        // Saving the unchanged text reproduces the results file byte for byte, since both are GBK
        // lines ending in CRLF.
        QCOMPARE(readFile(v.folder.file("copy.txt")), readFile(v.resultsPath()));
    }

    void aMissingResultsFileIsReported()
    {
        Viewer v(1);
        // Removed before open() so the constructor finds no file.
        QFile::remove(QString::fromStdString(v.resultsPath()));
        ui::setNextMessageAnswers({MessageAnswer::Ok});
        TfrmZJSList& dialog = v.open();
        QCOMPARE(ui::answeredMessages().size(), 1);
        QVERIFY(ui::answeredMessages()[0].startsWith(QStringLiteral("无法打开文件")));
        // With the file unreadable, the caption counts 0 lines.
        QCOMPARE(dialog.windowTitle(), caption(0));
    }
};

QTEST_MAIN(TfrmZJSListTest)
#include "TfrmZJSListTest.moc"
