// The number list generator and the prize creator of the list editor, offscreen: what they
// write into the open editor (the window or the wizard's), the fields they refuse, the
// attachment keys, and a million numbers while the windows keep painting.
#include "EditorTestSupport.h"

#include "draw/Gbk.h"
#include "draw/PrizeAttachmentKey.h"
#include "present/CommonDialogs.h"
#include "setup/TFrm_IncStr.h"
#include "setup/TfrmCreateAw.h"

#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <set>

using namespace lotavo;
using namespace lotavo::test;
using ui::TfrmCreateAw;
using ui::TFrm_IncStr;

namespace {

// Finds a child of type T by object name inside the window, or null when none matches.
template <class T> T* part(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// Closes each fading message window and then processes events so the closes take effect. The tests
// call it between steps before checking for a new message.
void closeFadingMessages()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (dynamic_cast<ui::TMsgForm*>(widget))
            widget->close();
    QApplication::processEvents();
}

// Matches on a substring of any recorded fading message, so surrounding text does not matter.
bool messageShown(const QString& fragment)
{
    for (const QString& text : fadingMessages())
        if (text.contains(fragment))
            return true;
    return false;
}

// Pairs a number-list dialog with the fixture. The dialog works on the fixture's folder and has
// the fixture's editor as its parent. fill sets start, end, prefix and suffix, with the last two
// empty by default.
struct NumberDialog {
    EditorFixture& f;
    TFrm_IncStr dialog;
    explicit NumberDialog(EditorFixture& fixture) : f(fixture), dialog(ProgramFolder(fixture.folder.path()), fixture.editor.get()) {}
    void fill(const QString& start, const QString& end, const QString& prefix = {}, const QString& suffix = {})
    {
        part<QLineEdit>(&dialog, "Edit1")->setText(start);
        part<QLineEdit>(&dialog, "Edit2")->setText(end);
        part<QLineEdit>(&dialog, "Edit3")->setText(prefix);
        part<QLineEdit>(&dialog, "Edit4")->setText(suffix);
    }
};

struct PrizeDialog {
    EditorFixture& f;
    // Declared before dialog so that it is constructed first; the dialog's constructor receives
    // it.
    RandomGenerator random;
    TfrmCreateAw dialog;
    explicit PrizeDialog(EditorFixture& fixture)
        : f(fixture),
          dialog(fixture.settings, ProgramFolder(fixture.folder.path()), random, *fixture.prompts, fixture.editor.get())
    {
    }
    // Accessors for the dialog's widgets by object name: count, prize name, picture box and sound
    // box.
    QSpinBox* count() { return part<QSpinBox>(&dialog, "SpinEdit1"); }
    QLineEdit* name() { return part<QLineEdit>(&dialog, "Edit1"); }
    QCheckBox* picture() { return part<QCheckBox>(&dialog, "RzCheckBox1"); }
    QCheckBox* sound() { return part<QCheckBox>(&dialog, "RzCheckBox2"); }
};

}  // namespace

class ListGeneratorsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeFadingMessages(); }

    void numberRunReplacesTheEditorsText()
    {
        EditorFixture f;
        f.editor->setLines(gbkLines({"张三", "李四"}));
        f.editor->setModified(false);
        NumberDialog d(f);
        // The range 0001 to 0012 with prefix A- gives 12 lines, A-0001 to A-0012, keeping the zero
        // padding of the start field.
        d.fill(QStringLiteral("0001"), QStringLiteral("0012"), QStringLiteral("A-"));
        d.dialog.RzButton1Click();
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        EntryList lines = f.editor->lines();
        QCOMPARE(lines.size(), size_t(12));
        QCOMPARE(lines.front(), std::string("A-0001"));
        QCOMPARE(lines.back(), std::string("A-0012"));
        QVERIFY(f.editor->isModified());
        // The lines are also written to temp.txt with CRLF endings: the first 16 bytes are two
        // 8-byte lines, "A-0001\r\n" and "A-0002\r\n".
        QCOMPARE(readFile(f.folder.file("temp.txt")).substr(0, 16), std::string("A-0001\r\nA-0002\r\n"));

        // The ticket run of an event, with a Chinese suffix.
        NumberDialog again(f);
        // A second run on the same editor replaces the text again, giving 500 lines rather than
        // 512. The suffix follows each number, as in 0500号.
        again.fill(QStringLiteral("0001"), QStringLiteral("0500"), QString(), QStringLiteral("号"));
        again.dialog.RzButton1Click();
        lines = f.editor->lines();
        QCOMPARE(lines.size(), size_t(500));
        QCOMPARE(lines[499], G("0500号"));
    }

    void numberFieldsTakeDigitsOnly()
    {
        EditorFixture f;
        NumberDialog d(f);
        auto* start = part<QLineEdit>(&d.dialog, "Edit1");
        // The key filter keeps only the digits, so "1a2-3 4" becomes 1234.
        QTest::keyClicks(start, QStringLiteral("1a2-3 4"));
        QCOMPARE(start->text(), QStringLiteral("1234"));
        QTest::keyClick(start, Qt::Key_Backspace);
        QCOMPARE(start->text(), QStringLiteral("123"));
        // The field holds at most nine digits: 123 plus 4567890123 stops at 123456789.
        QTest::keyClicks(start, QStringLiteral("4567890123"));
        QCOMPARE(start->text(), QStringLiteral("123456789"));

        // Pasted text gets past the key filter; the run is refused with the conversion error.
        f.editor->setLines(gbkLines({"王五"}));
        start->clear();
        // A paste bypasses the key filter, so letters reach the field.
        QApplication::clipboard()->setText(QStringLiteral("12ab"));
        start->paste();
        QCOMPARE(start->text(), QStringLiteral("12ab"));
        part<QLineEdit>(&d.dialog, "Edit2")->setText(QStringLiteral("20"));
        // The queued Ok answers the error box without showing it, and the box's text is recorded.
        ui::setNextMessageAnswers({MessageAnswer::Ok});
        d.dialog.RzButton1Click();
        QCOMPARE(ui::answeredMessages(), QStringList {QStringLiteral("'12ab' is not a valid integer value")});
        QCOMPARE(f.editor->lines(), gbkLines({"王五"}));
        QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
    }

    void badRunsAreRefusedAndTheDialogStays()
    {
        EditorFixture f;
        f.editor->setLines(gbkLines({"王五"}));
        NumberDialog d(f);

        // An empty start and an empty end give the same message.
        d.fill(QString(), QStringLiteral("12"));
        ui::setNextMessageAnswers({MessageAnswer::Ok});
        d.dialog.RzButton1Click();
        QCOMPARE(ui::answeredMessages(), QStringList {QStringLiteral("请填入起始数值")});
        d.fill(QStringLiteral("1"), QString());
        ui::setNextMessageAnswers({MessageAnswer::Ok});
        d.dialog.RzButton1Click();
        QCOMPARE(ui::answeredMessages(), QStringList {QStringLiteral("请填入起始数值")});

        // Equal bounds are refused with the "start greater than end" message, as is a start above
        // the end, from 0012 to 0003.
        d.fill(QStringLiteral("5"), QStringLiteral("5"));
        d.dialog.RzButton1Click();
        QVERIFY(messageShown(QStringLiteral("开始数值大于终止数值,请修改")));
        d.fill(QStringLiteral("0012"), QStringLiteral("0003"));
        d.dialog.RzButton1Click();

        // "8" to "11" would give 8, 9, 0, 1.
        closeFadingMessages();
        // Bounds of different widths are refused, and the message suggests a range padded to the
        // end's width.
        d.fill(QStringLiteral("8"), QStringLiteral("11"));
        d.dialog.RzButton1Click();
        QVERIFY(messageShown(QStringLiteral("编号从 01 开始至 11 结束")));

        // Nine-digit bounds: a thousand million lines would not fit the editor.
        closeFadingMessages();
        // 999,999,999 numbers exceed the 2,000,000 limit. Refusing in under a second shows the
        // check runs before any generation starts.
        d.fill(QStringLiteral("000000001"), QStringLiteral("999999999"));
        QElapsedTimer clock;
        clock.start();
        d.dialog.RzButton1Click();
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(messageShown(QStringLiteral("一次最多生成2000000个编号")));

        // After all the refusals, the text is unchanged, the dialog is not accepted, the fields
        // keep what was typed and the button is still enabled.
        QCOMPARE(f.editor->lines(), gbkLines({"王五"}));
        QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(part<QLineEdit>(&d.dialog, "Edit1")->text(), QStringLiteral("000000001"));
        QVERIFY(part<QPushButton>(&d.dialog, "RzButton1")->isEnabled());
    }

    void aMillionNumbersWhileTheWindowsPaint()
    {
        EditorFixture f;
        f.editor->show();
        NumberDialog d(f);
        d.dialog.show();
        d.fill(QStringLiteral("0000001"), QStringLiteral("1000000"), QStringLiteral("NO."));
        auto* bar = part<QProgressBar>(&d.dialog, "ProgressBar1");
        auto* button = part<QPushButton>(&d.dialog, "RzButton1");
        QSet<QString> captions;
        std::set<int> positions;
        bool lockedWhileRunning = true;
        QTimer ticker;
        // The 5 ms ticker fires only if the run processes events. Each tick records the button
        // caption and progress position, checks that the button is disabled while running, and
        // presses it again. If that press started a second run, the line count would not be
        // exactly one million.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            captions.insert(button->text());
            positions.insert(bar->value());
            lockedWhileRunning = lockedWhileRunning && (!d.dialog.running() || !button->isEnabled());
            // A second press inside the run starts nothing.
            d.dialog.RzButton1Click();
        });
        ticker.start(5);
        QElapsedTimer clock;
        clock.start();
        d.dialog.RzButton1Click();
        qint64 elapsed = clock.elapsed();
        ticker.stop();
        QCOMPARE(f.editor->lineCount(), 1000000);
        EntryList lines = f.editor->lines();
        QCOMPARE(lines.front(), std::string("NO.0000001"));
        QCOMPARE(lines.back(), std::string("NO.1000000"));
        qInfo("1,000,000 numbers into the editor in %lld ms, %zu progress positions seen", elapsed, positions.size());
        QVERIFY2(captions.contains(QStringLiteral("正在生成")) || captions.contains(QStringLiteral("载入中")),
                 "the windows ran while the numbers were made");
        QVERIFY(lockedWhileRunning);
        // kSlowBuildFactor scales the time limit for slower builds.
        QVERIFY2(elapsed < 30000 * kSlowBuildFactor, "a million numbers within seconds");
    }

    void toolMenuWritesIntoTheWizardsEditor()
    {
        EditorFixture f;
        QWidget page;
        page.resize(500, 300);
        // An editor hosted in a wizard page becomes current(), so the tool menus write into it
        // rather than into a window editor.
        auto* embedded = new ui::TfrmJXName(f.settings, ProgramFolder(f.folder.path()), ui::TfrmJXName::Host::Wizard);
        embedded->embedInto(&page);
        QCOMPARE(ui::TfrmJXName::current(), embedded);
        // Fills the modal number dialog once it opens; Return in the end field runs it and closes
        // it.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("生成编号"));
            part<QLineEdit>(dialog, "Edit1")->setText(QStringLiteral("01"));
            part<QLineEdit>(dialog, "Edit2")->setText(QStringLiteral("03"));
            QTest::keyClick(part<QLineEdit>(dialog, "Edit2"), Qt::Key_Return);
        });
        embedded->mnuNumberListClick();
        QCOMPARE(embedded->lines(), (EntryList {"01", "02", "03"}));

        // Two television prizes are created and the dialog is then closed, so the three numbers
        // gain two prize lines, five in all.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("生成奖品名单"));
            part<QSpinBox>(dialog, "SpinEdit1")->setValue(2);
            part<QLineEdit>(dialog, "Edit1")->setText(QStringLiteral("电视机"));
            part<QPushButton>(dialog, "RzButton1")->click();
            dialog->reject();
        });
        embedded->mnuPrizeListClick();
        EntryList lines = embedded->lines();
        QCOMPARE(lines.size(), size_t(5));
        // The first six bytes of a prize line are its code; the prize name follows.
        QCOMPARE(lines[3].substr(6), G("电视机"));
        QVERIFY(embedded->isModified());
        embedded->setModified(false);
        delete embedded;
    }

    void prizeUnitsAreAppendedWithCodesOfTheirOwn()
    {
        EditorFixture f;
        f.editor->setLines(gbkLines({"123456笔记本电脑", "张三"}));
        f.editor->setModified(false);
        PrizeDialog d(f);
        // The picture and sound boxes stay disabled until a prize name is entered.
        QVERIFY(!d.picture()->isEnabled());
        d.count()->setValue(3);
        d.name()->setText(QStringLiteral("电视机"));
        QVERIFY(d.picture()->isEnabled() && d.sound()->isEnabled());
        d.dialog.RzButton1Click();
        EntryList lines = f.editor->lines();
        QCOMPARE(lines.size(), size_t(5));
        QCOMPARE(lines[1], G("张三"));
        // The set starts with the code already in the text, so each new code must differ from it
        // as well as from the others.
        std::set<std::string> codes {"123456"};
        for (size_t i = 2; i < 5; ++i) {
            QCOMPARE(lines[i].size(), size_t(6) + G("电视机").size());
            // Each new line is exactly six digits followed by the GBK name.
            QVERIFY(lines[i].find_first_not_of("0123456789") == 6);
            QCOMPARE(lines[i].substr(6), G("电视机"));
            QVERIFY(codes.insert(lines[i].substr(0, 6)).second);
        }
        QVERIFY(f.editor->isModified());
        // Ready for the next prize.
        QCOMPARE(d.count()->value(), 1);
        QVERIFY(d.name()->text().isEmpty());
        QVERIFY(!d.picture()->isChecked() && !d.picture()->isEnabled());
        QVERIFY(!d.sound()->isChecked() && !d.sound()->isEnabled());

        // Twenty prize codes for a counter draw: all different.
        d.count()->setValue(20);
        d.name()->setText(QStringLiteral("保温杯"));
        d.dialog.RzButton1Click();
        lines = f.editor->lines();
        QCOMPARE(lines.size(), size_t(25));
        for (size_t i = 5; i < 25; ++i)
            QVERIFY(codes.insert(lines[i].substr(0, 6)).second);

        // Each batch is added to the text as it stands, and taken back in one undo step.
        memo(*f.editor)->undo();
        QCOMPARE(f.editor->lineCount(), 5);
        QCOMPARE(f.editor->lines()[4].substr(6), G("电视机"));
    }

    void prizeCountZeroAndAHundredThousand()
    {
        EditorFixture f;
        f.editor->setLines(gbkLines({"张三"}));
        PrizeDialog d(f);
        d.name()->setText(QStringLiteral("笔"));
        // Selecting the spin box text and typing 0 gives a count of 0; like an empty field, it
        // adds nothing.
        d.count()->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(d.count(), QStringLiteral("0"));
        QCOMPARE(d.count()->cleanText(), QStringLiteral("0"));
        d.dialog.RzButton1Click();
        QCOMPARE(f.editor->lines(), gbkLines({"张三"}));
        d.count()->findChild<QLineEdit*>()->clear();
        d.dialog.RzButton1Click();
        QCOMPARE(f.editor->lines(), gbkLines({"张三"}));

        // 100,000 is the maximum, and typing another digit does not raise it.
        d.count()->setValue(100000);
        QCOMPARE(d.count()->value(), 100000);
        QTest::keyClicks(d.count(), QStringLiteral("9"));
        QCOMPARE(d.count()->value(), 100000);
        QElapsedTimer clock;
        clock.start();
        d.dialog.RzButton1Click();
        qint64 elapsed = clock.elapsed();
        EntryList lines = f.editor->lines();
        QCOMPARE(lines.size(), size_t(100001));
        std::set<std::string> codes;
        for (size_t i = 1; i < lines.size(); ++i)
            codes.insert(lines[i].substr(0, 6));
        // All 100,000 codes are distinct, out of the 1,000,000 that six digits allow.
        QCOMPARE(codes.size(), size_t(100000));
        qInfo("100,000 prize entries into the editor in %lld ms", elapsed);
        QVERIFY2(elapsed < 5000 * kSlowBuildFactor, "a hundred thousand prizes within moments");
    }

    void attachmentsAreStoredAsThePrizeDrawLooksThemUp()
    {
        EditorFixture f;
        PrizeDialog d(f);
        d.name()->setText(QStringLiteral("电视机"));
        // The prompt stub returns these in order: a picture path, an empty name that acts as a
        // cancelled choice, then a sound path.
        f.prompts->files = {QStringLiteral("/data/pic/电视机.jpg"), QString(), QStringLiteral("/data/snd/tv.wav")};
        d.picture()->click();
        QVERIFY(d.picture()->isChecked());
        // The key in the CreateAw section is the GBK prize name followed by PIC.
        QCOMPARE(f.settings.readString("CreateAw", G("电视机PIC"), ""), G("/data/pic/电视机.jpg"));
        QVERIFY(f.prompts->filters.last().contains(QStringLiteral("*.jpg")));
        // A cancelled choice writes nothing and leaves the box as it was.
        d.sound()->click();
        QVERIFY(!d.sound()->isChecked());
        QVERIFY(!f.settings.hasKey("CreateAw", G("电视机WAV")));
        d.sound()->click();
        QVERIFY(d.sound()->isChecked());
        QVERIFY(f.prompts->filters.last().contains(QStringLiteral("*.wav")));
        QCOMPARE(f.settings.readString("CreateAw", G("电视机WAV"), ""), std::string("/data/snd/tv.wav"));

        // A name past the thirty bytes the pop-up shows: warned, stored under what it shows.
        QString longName = QStringLiteral("豪华双开门变频节能冰箱一台含安装及五年保修");
        // The first fifteen characters of the long name take 30 GBK bytes; the key is built from
        // those bytes, not from the full name.
        std::string shown = G("豪华双开门变频节能冰箱一台含安");
        QCOMPARE(shown.size(), size_t(30));
        d.name()->setText(longName);
        f.prompts->files = {QStringLiteral("/data/pic/fridge.jpg")};
        d.picture()->click();
        QVERIFY(messageShown(QStringLiteral("奖品名称超过30个字节")));
        QCOMPARE(f.settings.readString("CreateAw", shown + "PIC", ""), std::string("/data/pic/fridge.jpg"));
        QVERIFY(!f.settings.hasKey("CreateAw", toGbkName(longName) + "PIC"));
        // The prize draw looks up the winner line as the pop-up shows it.
        QCOMPARE(prize::attachmentKey(shown, prize::Attachment::Picture), shown + "PIC");
    }

    // Pictures of both dialogs for a person to look at: LOTAVO_SCREENSHOTS=<folder>.
    void screenshots()
    {
        // Skipped unless the variable names a folder for the pictures.
        QString folder = qEnvironmentVariable("LOTAVO_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("set LOTAVO_SCREENSHOTS to a folder to get pictures of the dialogs");
        EditorFixture f;
        NumberDialog numbers(f);
        numbers.fill(QStringLiteral("0001"), QStringLiteral("0500"), QStringLiteral("A-"));
        part<QProgressBar>(&numbers.dialog, "ProgressBar1")->setValue(40);
        numbers.dialog.show();
        QApplication::processEvents();
        QVERIFY(numbers.dialog.grab().save(folder + QStringLiteral("/numbers.png")));
        PrizeDialog prizes(f);
        prizes.count()->setValue(20);
        prizes.name()->setText(QStringLiteral("笔记本电脑"));
        prizes.dialog.show();
        QApplication::processEvents();
        QVERIFY(prizes.dialog.grab().save(folder + QStringLiteral("/prizes.png")));
    }

private:
    // Converts the UTF-8 bytes of the name to GBK with G, for looking up the key that the full
    // name would have given.
    static std::string toGbkName(const QString& name) { return G(name.toStdString()); }
};

QTEST_MAIN(ListGeneratorsTest)
#include "ListGeneratorsTest.moc"
