// The per-level extras offscreen: rows from the level count, cells from the stored keys, the
// toggles and what they write, the list buttons with the editor, levels of three digits, and
// keys that point at pictures or lists that were deleted.
#include "EditorTestSupport.h"

#include "draw/AtomicFile.h"
#include "present/CommonDialogs.h"
#include "present/TMsgForm.h"
#include "setup/LevelCell.h"
#include "setup/TFrmJXMisc.h"

#include <QLabel>
#include <QtTest>

#include <filesystem>

using namespace lotavo;
using namespace lotavo::ui;
using lotavo::test::G;
using lotavo::test::fadingMessages;

namespace {

// The message shown when a list flag is clicked before its list file exists.
const QString kNoList = QStringLiteral("您尚未制作一份名单,请单击旁边文本按钮开始制作");

// A program folder with the bundled pictures and a settings file with `levels` levels.
struct Extras {
    lotavo::test::TempFolder folder;
    // Declared after the folder, so the folder exists before the settings file is opened in it.
    IniStore settings {folder.file("lotavo.bin")};
    std::unique_ptr<TFrmJXMisc> dialog;
    // Records the title of each editor the dialog would open, in place of running it.
    QStringList editorTitles;

    explicit Extras(int levels = 3)
    {
        // The bundled pictures are copied from the folder named in LOTAVO_DATA, so that variable
        // must be set for these tests.
        std::filesystem::copy(qEnvironmentVariable("LOTAVO_DATA").toStdString() + "/Bmp", folder.file("Bmp"));
        std::filesystem::create_directory(folder.file("List"));
        // A real picture at the top of the program folder, so tests can check that chosen paths
        // are stored relative to the folder.
        lotavo::test::writeFile(folder.file("good.bmp"),
                                lotavo::test::readFile(folder.file("Bmp/Se.bmp")));
        // AllJJ is the number of levels, and so the number of rows.
        settings.writeInteger("Number", "AllJJ", levels);
    }
    TFrmJXMisc& open()
    {
        // Each call builds a new dialog from the settings as they are now, so keys written before
        // `open` show up in the cells.
        dialog = std::make_unique<TFrmJXMisc>(settings, ProgramFolder(folder.path()));
        // The editor runner is replaced so no modal editor opens during the test.
        dialog->setEditorRunner([this](TfrmJXName& editor) { editorTitles.append(editor.windowTitle()); });
        return *dialog;
    }
    LevelCell* cell(char letter, int level) const { return dialog->cell(letter, level); }
    void click(char letter, int level)
    {
        LevelCell* c = cell(letter, level);
        // If the cell is missing, QVERIFY returns from this helper only, not from the test; the
        // message names the cell, such as d2.
        QVERIFY2(c, qPrintable(QStringLiteral("%1%2").arg(QLatin1Char(letter)).arg(level)));
        c->click();
    }
    // A key that is missing reads as false.
    bool flag(const char* section, const std::string& key) { return settings.readBool(section, key, false); }
};

}  // namespace

class TFrmJXMiscTest : public QObject {
    Q_OBJECT
private slots:
    // Messages are cleared before each test, so `fadingMessages` holds only that test's messages.
    void init() { TMsgForm::freeAll(); }
    void cleanupTestCase() { TMsgForm::freeAll(); }

    void oneRowPerLevelWithItsTitle()
    {
        Extras e(3);
        e.settings.writeString("JxTitle", "RzEdit2", G("二等奖"));
        TFrmJXMisc& d = e.open();
        QCOMPARE(d.windowTitle(), QStringLiteral("设定奖级细节"));
        QCOMPARE(d.levelCount(), 3);
        // Each of the seven cell letters exists for the last level and not for the level after it.
        for (char letter : {'a', 'c', 'd', 'u', 'e', 'o', 's'}) {
            QVERIFY(e.cell(letter, 3));
            QVERIFY(!e.cell(letter, 4));
        }
        QCOMPARE(e.cell('a', 2)->pos(), QPoint(119, 58));
        QCOMPARE(e.cell('s', 3)->pos(), QPoint(378, 88));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("lblTitle2"))->text(), QStringLiteral("二等奖"));
        QVERIFY(!e.cell('d', 1)->icon().isNull());

        Extras none(0);
        // Zero levels still give one row, and a very large count is capped at 1000 rows.
        QCOMPARE(none.open().levelCount(), 1);
        Extras huge(100000);
        QCOMPARE(huge.open().levelCount(), 1000);
        QVERIFY(huge.cell('s', 1000));
    }

    void cellsShowTheStoredKeys()
    {
        Extras e;
        // An absolute path to an existing picture counts as set.
        e.settings.writeString("OverPopup", "a1", e.folder.file("good.bmp"));
        e.settings.writeString("ChangeWall", "c1", "good.bmp");  // relative to the program folder
        // A path to a picture that is not there shows as unset.
        e.settings.writeString("ChangeWall", "c2", e.folder.file("deleted.bmp"));
        e.settings.writeBool("ChangeList", "d2", true);
        e.settings.writeBool("Upshot", "s3", true);  // the draw's spelling of the section
        e.open();
        QCOMPARE(e.cell('a', 1)->state(), 1);
        QCOMPARE(e.cell('c', 1)->state(), 1);
        QCOMPARE(e.cell('c', 2)->state(), 0);
        QCOMPARE(e.cell('d', 2)->state(), 1);
        QCOMPARE(e.cell('s', 3)->state(), 1);
        QCOMPARE(e.cell('e', 1)->state(), 0);
    }

    void pictureCellsAskSetAndClear()
    {
        Extras e;
        TFrmJXMisc& d = e.open();
        QString chosen = QString::fromStdString(e.folder.file("good.bmp"));
        int asked = 0;
        // The chooser is counted so the test can see when a click asks for a picture; an empty
        // string means the user cancelled.
        d.setPictureChooser([&] {
            ++asked;
            return chosen;
        });
        e.click('a', 2);
        // The chosen absolute path is stored relative to the program folder.
        QCOMPARE(e.settings.readString("OverPopup", "a2", ""), std::string("good.bmp"));
        QCOMPARE(e.cell('a', 2)->state(), 1);
        e.click('a', 2);  // a set cell clears without asking
        QCOMPARE(asked, 1);
        // Clearing keeps the key with an empty value instead of removing it.
        QVERIFY(e.settings.hasKey("OverPopup", "a2"));
        QCOMPARE(e.settings.readString("OverPopup", "a2", "x"), std::string());
        QCOMPARE(e.cell('a', 2)->state(), 0);

        // After a cancel, no key is written at all.
        chosen.clear();  // cancelled
        e.click('c', 1);
        QVERIFY(!e.settings.hasKey("ChangeWall", "c1"));

        // A file that is no picture is refused at once rather than failing in the draw.
        lotavo::test::writeFile(e.folder.file("broken.jpg"), "not a picture");
        chosen = QString::fromStdString(e.folder.file("broken.jpg"));
        e.click('c', 1);
        QVERIFY(!e.settings.hasKey("ChangeWall", "c1"));
        QCOMPARE(e.cell('c', 1)->state(), 0);
        // The refusal shows exactly one message.
        QCOMPARE(fadingMessages().size(), 1);
    }

    // Bad input: the stored picture was deleted; the cell asks for a new one.
    void deletedPictureAsksForANewOne()
    {
        Extras e;
        // The stored file does not exist, so the cell reads as unset and a click asks for a
        // picture instead of clearing.
        e.settings.writeString("ChangeWall", "c3", e.folder.file("gone.jpg"));
        TFrmJXMisc& d = e.open();
        int asked = 0;
        d.setPictureChooser([&] {
            ++asked;
            return QString::fromStdString(e.folder.file("good.bmp"));
        });
        e.click('c', 3);
        QCOMPARE(asked, 1);
        // The replacement is stored relative to the program folder.
        QCOMPARE(e.settings.readString("ChangeWall", "c3", ""), std::string("good.bmp"));
    }

    void listFlagsNeedTheListAndTheButtonMakesIt()
    {
        Extras e;
        e.open();
        // Flag d for a level needs List/u<level>.txt. It is missing here, so the click is refused
        // with the no-list message and writes nothing.
        e.click('d', 1);
        QCOMPARE(fadingMessages(), QStringList {kNoList});
        QVERIFY(!e.settings.hasKey("ChangeList", "d1"));
        QCOMPARE(e.cell('d', 1)->state(), 0);

        // Opening list u1 creates List/u1.txt, after which the d1 flag can be set.
        e.click('u', 1);  // opening the list makes it, empty
        QCOMPARE(e.editorTitles, QStringList {QStringLiteral("编辑抽奖名单 u1.txt")});
        QVERIFY(fileExists(e.folder.file("List/u1.txt")));
        QCOMPARE(lotavo::test::readFile(e.folder.file("List/u1.txt")), std::string());
        e.click('d', 1);
        QVERIFY(e.flag("ChangeList", "d1"));
        QCOMPARE(e.cell('d', 1)->state(), 1);
        e.click('d', 1);
        // Turning a flag off keeps its key, set to false.
        QVERIFY(e.settings.hasKey("ChangeList", "d1"));
        QVERIFY(!e.flag("ChangeList", "d1"));

        // Flag e for level 2 needs List/o2.txt, so the file is made first.
        lotavo::test::writeFile(e.folder.file("List/o2.txt"), "x\r\n");
        e.click('e', 2);
        QVERIFY(e.flag("Exclude", "e2"));
        // Flag s needs no list file.
        e.click('s', 3);
        QVERIFY(e.flag("UpShot", "s3"));
        e.click('s', 3);
        QVERIFY(!e.flag("Upshot", "s3"));
    }

    void listButtonEditsTheLevelsOwnFile()
    {
        Extras e(12);
        lotavo::test::writeFile(e.folder.file("List/o12.txt"), G("王五\r\n"));
        TFrmJXMisc& d = e.open();
        // This runner stands in for a user: it checks that the list was read from o12.txt, adds a
        // line, and answers Ok to the save prompt on close.
        d.setEditorRunner([&](TfrmJXName& editor) {
            e.editorTitles.append(editor.windowTitle());
            QCOMPARE(editor.lines(), lotavo::test::gbkLines({"王五"}));
            QVERIFY(!editor.isModified());
            editor.appendLines(lotavo::test::gbkLines({"赵六"}));
            setNextMessageAnswers({MessageAnswer::Ok});
            QVERIFY(editor.close());
        });
        e.click('o', 12);
        QCOMPARE(e.editorTitles, QStringList {QStringLiteral("编辑抽奖名单 o12.txt")});
        // The edited list is saved back to the level's own file, with CRLF line ends.
        QCOMPARE(lotavo::test::readFile(e.folder.file("List/o12.txt")), G("王五\r\n赵六\r\n"));
        QVERIFY(!fileExists(e.folder.file("Text.txt")));
    }

    // Levels 100 and up: each cell is its own level, never the level of its first digits.
    void threeDigitLevelsUseTheirWholeNumber()
    {
        // 120 levels, so that three-digit levels exist.
        Extras e(120);
        lotavo::test::writeFile(e.folder.file("List/u100.txt"), "a\r\n");
        lotavo::test::writeFile(e.folder.file("List/o115.txt"), "a\r\n");
        e.open();
        e.click('d', 100);
        QVERIFY(e.flag("ChangeList", "d100"));
        QVERIFY(!e.settings.hasKey("ChangeList", "d10"));
        e.click('d', 10);  // u10.txt does not exist: u100.txt must not count for it
        QVERIFY(!e.settings.hasKey("ChangeList", "d10"));
        e.click('e', 115);
        QVERIFY(e.flag("Exclude", "e115"));
        QVERIFY(!e.settings.hasKey("Exclude", "e11"));
        e.click('s', 119);
        QVERIFY(e.flag("UpShot", "s119"));
        QVERIFY(!e.settings.hasKey("UpShot", "s11"));
        e.click('u', 104);
        QVERIFY(fileExists(e.folder.file("List/u104.txt")));
        QVERIFY(!fileExists(e.folder.file("List/u10.txt")));
    }

    // Bad input: a flag whose list was deleted can still be cleared; a list that cannot be made.
    void deletedListsAndAListFolderThatCannotBeMade()
    {
        Extras e;
        e.settings.writeBool("ChangeList", "d2", true);
        e.settings.writeBool("Exclude", "e3", true);
        e.open();
        // The cell's tooltip marks a flag whose list file no longer exists.
        QVERIFY(e.cell('d', 2)->toolTip().contains(QStringLiteral("名单文件不存在")));
        e.click('d', 2);
        QVERIFY(!e.flag("ChangeList", "d2"));
        e.click('e', 3);
        QVERIFY(!e.flag("Exclude", "e3"));
        // A flag whose list is gone can be cleared without any message.
        QVERIFY(fadingMessages().isEmpty());

        std::filesystem::remove_all(e.folder.file("List"));
        // A file now sits where the List folder should be, so u1.txt cannot be created. The editor
        // must not open, and one message reports the failure.
        lotavo::test::writeFile(e.folder.file("List"), "a file where the folder should be");
        e.click('u', 1);
        QVERIFY(e.editorTitles.isEmpty());
        QCOMPARE(fadingMessages().size(), 1);
    }
};

QTEST_MAIN(TFrmJXMiscTest)
#include "TFrmJXMiscTest.moc"
