// One stage for every screen: a layout designed for one screen size shown on others, scaled
// and centred, stored back unchanged unless the operator moved something, and damaged values
// clamped instead of crashing or spreading.
#include "DrawScreenProgram.h"

#include "draw/Gbk.h"
#include "main/settings/ScreenLayout.h"
#include "present/FontNames.h"
#include "present/SmoothLabel.h"
#include "present/StageGeometry.h"
#include "present/TFrmAniPop.h"

#include <QLabel>

#include <set>
#include <QtTest>

using namespace lotavo;
using namespace lotavo::ui;

namespace {

// The text of the layout section of a settings file, as stored.
std::string layoutSection(const std::string& file)
{
    std::string text = test::readFile(file);
    size_t start = text.find("[frmMainLabel]");
    if (start == std::string::npos)
        return {};
    size_t end = text.find("\n[", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

class StageGeometryTest : public QObject {
    Q_OBJECT

    // The bundled program with its 1920x1080 layout copied in, as a first start there does.
    static void designedAt1920(test::DrawScreenProgram& program)
    {
        layout::copyLayoutFile(*program.settings, program.folder.file("Screen/1920x1080.ini"), 1920, 1080);
        program.settings->writeBool("Option", "FirstRun", false);
        program.withoutPopupAnimation();
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void stageIsScaledUniformlyAndCentred()
    {
        StageGeometry small(QSize(1920, 1080), QSize(640, 480));
        QCOMPARE(small.scale(), 1.0 / 3);
        QCOMPARE(small.stage(), QRect(0, 60, 640, 360));
        QCOMPARE(small.toTarget(QPoint(960, 540)), QPoint(320, 240));
        QCOMPARE(small.toDesign(QPoint(320, 240)), QPoint(960, 540));
        QCOMPARE(small.fontPoints(36), 12.0);

        StageGeometry wide(QSize(1920, 1080), QSize(2560, 1080));
        QCOMPARE(wide.stage(), QRect(320, 0, 1920, 1080));
        StageGeometry huge(QSize(1920, 1080), QSize(7680, 4320));
        QCOMPARE(huge.toTarget(QRect(10, 20, 30, 40)), QRect(40, 80, 120, 160));
        QCOMPARE(huge.designPoints(huge.fontPoints(27)), 27);
    }

    void unusableDesignSizesAreTakenAsTheWindow()
    {
        test::TempFolder folder;
        IniStore settings(folder.file("a.bin"));
        for (int side : {0, -1920, 100000, 2147483647}) {
            settings.writeInteger("frmMainLabel", "DesignWidth", side);
            settings.writeInteger("frmMainLabel", "DesignHeight", 1080);
            QVERIFY(!StageGeometry::storedDesign(settings).isValid());
            StageGeometry stage = StageGeometry::of(settings, QSize(1366, 768));
            QCOMPARE(stage.scale(), 1.0);
            QCOMPARE(stage.toTarget(QPoint(5, 5)), QPoint(5, 5));
        }
        // Far-off values stay far off without wrapping round into the window.
        StageGeometry stage(QSize(1920, 1080), QSize(7680, 4320));
        QVERIFY(stage.toTarget(QPoint(2147483647, -2147483647)).x() > 7680);
        QVERIFY(stage.toTarget(QPoint(2147483647, -2147483647)).y() < 0);
    }

    void layoutIsChosenByShapeThenSize()
    {
        std::vector<std::string> bundled = layout::layoutsIn(qEnvironmentVariable("LOTAVO_DATA").toStdString() + "/Screen");
        auto chosen = [&](int w, int h) { return layout::nameForScreen(w, h, bundled); };
        QCOMPARE(chosen(1280, 800), std::string("1280x800"));
        QCOMPARE(chosen(1600, 900), std::string("1600x900"));
        QCOMPARE(chosen(1360, 768), std::string("1366x768"));
        QCOMPARE(chosen(1024, 600), std::string("1280x720"));
        QCOMPARE(chosen(3440, 1440), std::string("2560x1080"));
        QCOMPARE(chosen(7680, 4320), std::string("3840x2160"));
        QCOMPARE(chosen(0, 0), std::string());
    }

    // The audience's trip: prepared at 1920x1080, shown on small and huge screens, then back.
    void aTripToOtherScreensLeavesTheStoredLayoutUnchanged()
    {
        test::DrawScreenProgram program;
        designedAt1920(program);
        // The multi-line draw of a list with far longer entries than the layout was made for.
        program.settings->writeInteger("Option", "ModeSelect", 2);
        test::writeFile(program.folder.file("Text.txt"),
                        gbk::literal("2000 欧阳建国峰 国际市场发展部 华东大区\r\n2001 李娜 人事部\r\n"));
        const std::string before = layoutSection(program.folder.file("lotavo.bin"));
        TFrmMain& screen = program.start();
        for (QSize size : {QSize(640, 480), QSize(1366, 768), QSize(7680, 4320), QSize(1920, 1080)}) {
            screen.resize(size);
            QApplication::processEvents();
            QRect window(QPoint(0, 0), size);
            for (const char* name : {"lblMainCaption", "lblLevel", "lblStat", "lblHint", "LblGdArea1"}) {
                QWidget* element = program.find(name);
                QVERIFY2(window.contains(element->geometry()), name);
            }
            // The column stays about the middle of the frame, where the design put it.
            QLabel* row = program.find<QLabel>("LblGdArea10");
            int stageWidth = std::min(size.width(), size.height() * 16 / 9);
            QVERIFY2(std::abs(row->geometry().center().x() - size.width() / 2) < stageWidth / 10,
                     qPrintable(QStringLiteral("%1 at %2").arg(row->x()).arg(size.width())));
            // The title keeps its share of the screen's height wherever it is shown.
            double share = double(program.find<SmoothLabel>("lblMainCaption")->height()) / std::min(size.height(), size.width() * 9 / 16);
            QVERIFY2(share > 0.03 && share < 0.2, qPrintable(QString::number(share)));
        }
        screen.resize(1366, 768);
        QApplication::processEvents();
        program.restart().saveLayout();
        QCOMPARE(layoutSection(program.folder.file("lotavo.bin")), before);
    }

    // Two columns of five in the multi-line draw: long names make their font smaller, and the
    // columns stay side by side where the design put them.
    void columnsSideBySideKeepTheirPlaces()
    {
        test::DrawScreenProgram program;
        designedAt1920(program);
        program.settings->writeInteger("Option", "ModeSelect", 2);
        for (int i = 0; i < 10; ++i) {
            std::string name = "LblGdArea" + std::to_string(i + 1);
            program.settings->writeInteger("frmMainLabel", name + "Left", i < 5 ? 200 : 1000);
            program.settings->writeInteger("frmMainLabel", name + "Top", 400 + (i % 5) * 80);
        }
        test::writeFile(program.folder.file("Text.txt"),
                        gbk::literal("2000 欧阳建国峰 国际市场发展部 华东大区 上海分公司\r\n2001 李娜 人事部\r\n"));
        TFrmMain& screen = program.start();
        screen.resize(1920, 1080);
        QApplication::processEvents();
        QLabel* left = program.find<QLabel>("LblGdArea1");
        QLabel* right = program.find<QLabel>("LblGdArea6");
        QCOMPARE(right->x(), 1000);
        QVERIFY(!left->geometry().intersects(right->geometry()));
        QVERIFY(right->geometry().right() < 1920);
    }

    // A settings file from before the design size was stored: designed where it last ran.
    void anOldLayoutIsTakenAsDesignedOnTheScreenItLastRanOn()
    {
        test::DrawScreenProgram program;
        program.settings->writeBool("Option", "FirstRun", false);
        program.settings->deleteKey("frmMainLabel", "DesignWidth");
        program.settings->writeInteger("Debug", "ScreenWidth", 1366);
        program.settings->writeInteger("Debug", "ScreenHeight", 768);
        program.start();
        QCOMPARE(StageGeometry::storedDesign(*program.settings), QSize(1366, 768));
    }

    void designMovesAreStoredAsDesigned()
    {
        test::DrawScreenProgram program;
        designedAt1920(program);
        TFrmMain& screen = program.start();
        screen.resize(960, 540);
        QApplication::processEvents();
        const int left = program.settings->readInteger("frmMainLabel", "lblHintLeft", 0);
        QWidget* hint = program.find("lblHint");
        hint->move(hint->pos() + QPoint(50, 0));
        screen.saveLayout();
        QCOMPARE(program.settings->readInteger("frmMainLabel", "lblHintLeft", 0), left + 100);
        // At home again the moved line is where it was put.
        screen.resize(1920, 1080);
        QApplication::processEvents();
        QCOMPARE(hint->x(), left + 100);
    }

    void garbageLayoutValuesAreClampedAndLeftAsStored()
    {
        test::DrawScreenProgram program;
        designedAt1920(program);
        IniStore& s = *program.settings;
        for (const char* key : {"Sc_Left", "Sc_Top", "Sc_Le", "Sc_Hang", "AllWidth", "lblMainCaptionLeft", "lblHintTop",
                                "LblGdArea3Left", "frmaniPoplblCaptionLeft", "frmaniPoplblCaptionFontSize", "LblGdArea1Size"})
            s.writeInteger("frmMainLabel", key, 2147483647);
        s.writeInteger("frmMainLabel", "lblStatTop", -2147483647);
        s.writeInteger("frmMainLabel", "lblLevelLeft", 90000);
        s.writeString("frmMainLabel", "lblAwardSize", "garbage");
        s.writeInteger("AniPopFont", "SingleLeft", -2147483647);
        const std::string before = layoutSection(program.folder.file("lotavo.bin"));
        TFrmMain& screen = program.start();
        for (QSize size : {QSize(640, 480), QSize(7680, 4320)}) {
            screen.resize(size);
            QApplication::processEvents();
            QRect window(QPoint(0, 0), size);
            for (const char* name : {"lblMainCaption", "lblHint", "lblStat", "lblLevel", "LblGdArea3"})
                QVERIFY2(window.contains(program.find(name)->pos()), name);
        }
        // A press of five winners shows every one of them on the window, page by page if it
        // must, however damaged its grid.
        program.settings->writeInteger("JxNumberAAT", "r3", 5);
        std::set<QString> seen;
        QTimer pages;
        QObject::connect(&pages, &QTimer::timeout, [&] {
            TFrmAniPop& pop = screen.popup();
            if (!pop.isVisible())
                return;
            for (QWidget* label : pop.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^PC\\d+$")))) {
                QVERIFY(QRect(QPoint(0, 0), pop.size()).contains(label->geometry()));
                seen.insert(label->objectName());
            }
            QTest::keyRelease(&pop, Qt::Key_Space);
            QTest::keyClick(&pop, Qt::Key_Space);
        });
        pages.start(200);
        QTest::keyClick(&screen, Qt::Key_Space);
        pages.stop();
        QCOMPARE(seen.size(), size_t(5));
        screen.saveLayout();
        QCOMPARE(layoutSection(program.folder.file("lotavo.bin")), before);
    }
};

QTEST_MAIN(StageGeometryTest)
#include "StageGeometryTest.moc"
