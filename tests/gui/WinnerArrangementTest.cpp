// The computations behind the pop-up's winner labels: the automatic cell flow, how many
// winners are shown, the measured text, the position files, the grid snap and the length
// of the opening effect.
#include "draw/Gbk.h"
#include "main/settings/IniStore.h"
#include "present/EffectFrames.h"
#include "present/MoverSizer.h"
#include "present/PopupEffect.h"
#include "present/PositionFile.h"
#include "present/WinnerArrangement.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

using namespace lotavo;
using namespace lotavo::ui;

class WinnerArrangementTest : public QObject {
    Q_OBJECT

private slots:
    void flowWrapsBeforeTheCellThatWouldPassTheRowEnd()
    {
        // With the gaps at 15, cell 1 starts at 10+200+15=225 and ends at 425, within 460. Cell 2
        // would start at 440 and end at 640, so it wraps to x=10, one cell height plus 15 lower:
        // y=55.
        arrangement::CellGrid grid {10, 10, 15, 15, 460};
        auto cells = arrangement::flowPositions(3, QSize(200, 30), grid);
        QCOMPARE(cells.size(), size_t(3));
        QCOMPARE(cells[0], QPoint(10, 10));
        QCOMPARE(cells[1], QPoint(225, 10));
        QCOMPARE(cells[2], QPoint(10, 10 + 30 + 15));
    }

    void flowFillsARowExactlyToItsEnd()
    {
        // 10 + 200 + 15 + 200 = 425: a second cell ending at AllWidth still fits.
        arrangement::CellGrid grid {10, 10, 15, 15, 425};
        auto cells = arrangement::flowPositions(3, QSize(200, 30), grid);
        // Cell 1 ends at exactly 425, the AllWidth, so it stays on the first row. Only cell 2
        // wraps.
        QCOMPARE(cells[1], QPoint(225, 10));
        QCOMPARE(cells[2], QPoint(10, 55));
    }

    void cellWiderThanTheRowLeavesTheFirstRowEmpty()
    {
        arrangement::CellGrid grid {10, 20, 15, 5, 300};
        // The first cell would end at 10+295=305, past 300, so it already wraps. Every later cell
        // is just as wide, so each takes its own row, 45 px apart.
        auto cells = arrangement::flowPositions(3, QSize(295, 40), grid);
        QCOMPARE(cells[0], QPoint(10, 20 + 40 + 5));
        QCOMPARE(cells[1], QPoint(10, 20 + 2 * (40 + 5)));
        QCOMPARE(cells[2], QPoint(10, 20 + 3 * (40 + 5)));
    }

    void atMostMaxNumberPlusOneWinnersAreShown()
    {
        // The count is capped at the maximum plus one: 250 winners with a maximum of 200 show 201.
        // A maximum of 0 still shows one, and no winners show none.
        QCOMPARE(arrangement::shownCount(250, 200), size_t(201));
        QCOMPARE(arrangement::shownCount(201, 200), size_t(201));
        QCOMPARE(arrangement::shownCount(5, 200), size_t(5));
        QCOMPARE(arrangement::shownCount(5, 0), size_t(1));
        QCOMPARE(arrangement::shownCount(0, 200), size_t(0));
    }

    void winnersFillTheFrameAtTheLargestSizeOrTurnPages()
    {
        // Cells 10 px per pixel of font wide and 1.5 times as high.
        auto cellAt = [](int pixels) { return QSize(10 * pixels, pixels * 3 / 2); };
        arrangement::CellGrid grid {100, 100, 20, 10, 900};
        // The frame runs from (scLeft, scTop) to AllWidth-1 on the right, 899. Its bottom leaves
        // the same 100 px as the top: 800-100-1=699.
        QRect frame = arrangement::winnersFrame(grid, QSize(1000, 800));
        QCOMPARE(frame, QRect(QPoint(100, 100), QPoint(899, 699)));

        // Few winners are shown at the wanted size, from the frame's top left.
        arrangement::Flow few = arrangement::fitFlow(2, grid, frame, {30, 30, 14}, cellAt);
        QCOMPARE(few.pixelSize, 30);
        // Both winners fit on one page, so perPage equals the count.
        QCOMPARE(few.perPage, size_t(2));
        QCOMPARE(few.positions[0], frame.topLeft());

        // Many are made smaller until all fit; the gaps shrink with them.
        arrangement::Flow many = arrangement::fitFlow(60, grid, frame, {30, 30, 14}, cellAt);
        // The shrunken size lies between the wanted size and the floor, and all 60 cells fit in
        // the frame.
        QVERIFY(many.pixelSize < 30 && many.pixelSize >= 14);
        QCOMPARE(many.positions.size(), size_t(60));
        QVERIFY(arrangement::fitsIn(many.positions, many.cell, frame));

        // Too many for the smallest size: pages of as many as it holds, none left unseen.
        arrangement::Flow paged = arrangement::fitFlow(500, grid, frame, {30, 30, 14}, cellAt);
        // At the floor, 500 do not fit, so only one page of positions is returned.
        QCOMPARE(paged.pixelSize, 14);
        QVERIFY(paged.perPage > 1 && paged.perPage < 500);
        QCOMPARE(paged.positions.size(), paged.perPage);
        QVERIFY(arrangement::fitsIn(paged.positions, paged.cell, frame));
    }

    void damagedGridValuesNeitherOverflowNorPile()
    {
        QTemporaryDir dir;
        IniStore settings(dir.filePath(QStringLiteral("a.bin")).toStdString());
        for (const char* key : {"Sc_Left", "Sc_Top", "Sc_Le", "Sc_Hang", "AllWidth"})
            settings.writeInteger("frmMainLabel", key, 2147483647);
        auto grid = arrangement::readCellGrid(settings, 1920);
        auto cells = arrangement::flowPositions(201, QSize(300, 40), grid);
        QCOMPARE(cells.size(), size_t(201));
        // A very negative gap and a negative width have to come back as a gap of zero or more and
        // a frame inside the screen.
        settings.writeInteger("frmMainLabel", "Sc_Le", -2147483647);
        settings.writeInteger("frmMainLabel", "AllWidth", -5);
        grid = arrangement::readCellGrid(settings, 1920);
        QVERIFY(grid.scLe >= 0);
        QRect frame = arrangement::winnersFrame(grid, QSize(1920, 1080));
        QVERIFY(QRect(0, 0, 1920, 1080).contains(frame));
        // Only needs to return; no result is checked.
        arrangement::fitFlow(201, grid, frame, {40, 40, 20}, [](int p) { return QSize(8 * p, p); });
    }

    void cellGridDefaultsFollowTheScreen()
    {
        QTemporaryDir dir;
        IniStore settings(dir.filePath(QStringLiteral("a.bin")).toStdString());
        auto grid = arrangement::readCellGrid(settings, 1024);
        // With nothing stored the grid values are 10, 10, 15, 15.
        QCOMPARE(grid.scLeft, 10);
        QCOMPARE(grid.scTop, 10);
        QCOMPARE(grid.scLe, 15);
        QCOMPARE(grid.scHang, 15);
        // For a 1024 px screen the default width is 20 px less, 1004.
        QCOMPARE(grid.allWidth, 1004);
        settings.writeInteger("frmMainLabel", "AllWidth", 700);
        // A stored AllWidth replaces the screen default.
        QCOMPARE(arrangement::readCellGrid(settings, 1024).allWidth, 700);
    }

    void positionFileIsNamedAfterTheLevel()
    {
        // The level number followed by Pos.Ini; level 0 is named the same way.
        QCOMPARE(arrangement::positionFileName(3), std::string("3Pos.Ini"));
        QCOMPARE(arrangement::positionFileName(0), std::string("0Pos.Ini"));
    }

    void positionFileRoundTrip()
    {
        QTemporaryDir dir;
        PositionFile file(dir.filePath(QStringLiteral("3Pos.Ini")).toStdString());
        QVERIFY(!file.exists());
        PositionFile::Font font;
        font.name = QStringLiteral("黑体");
        font.size = 28;
        font.colour = QColor(0x12, 0x34, 0x56);
        font.width = 180;
        font.height = 40;
        font.lcr = 3;
        // write reports success with an empty string. Each place stores a section name and its
        // left and top.
        QCOMPARE(file.write(font, {{QStringLiteral("PC0"), 15, 25}, {QStringLiteral("PC1"), 215, 25}}), std::string());
        QVERIFY(file.exists());
        PositionFile::Font read = file.readFont();
        QCOMPARE(read.name, font.name);
        QCOMPARE(read.size, 28);
        QCOMPARE(read.colour, font.colour);
        QCOMPARE(read.width, 180);
        QCOMPARE(read.height, 40);
        QCOMPARE(read.lcr, 3);
        QCOMPARE(file.readPlace(1).left, 215);
        QCOMPARE(file.readPlace(1).name, QStringLiteral("PC1"));
        // Colours are stored 0x00BBGGRR; the font name is GBK text.
        IniStore raw(file.path());
        // Red 0x12 lands in the lowest byte and blue 0x56 in the highest.
        QCOMPARE(raw.readInteger("Font", "FontColor", 0), 0x563412);
        QCOMPARE(raw.readString("Font", "FontName", ""), gbk::literal("黑体"));

        // A later save with fewer labels leaves the extra sections; a missing one reads as 5,5.
        QCOMPARE(file.write(font, {{QStringLiteral("PC0"), 50, 60}}), std::string());
        // Place 1 survives from the earlier save because write does not remove sections.
        QCOMPARE(file.readPlace(1).left, 215);
        // A place with no section is named PC plus its index.
        PositionFile::Place missing = file.readPlace(7);
        QCOMPARE(missing.name, QStringLiteral("PC7"));
        QCOMPARE(missing.left, 5);
        QCOMPARE(missing.top, 5);
        QVERIFY(file.remove());
        QVERIFY(!file.exists());
    }

    void positionFileKeysIgnoreCaseAndMissingKeysReadAsDefaults()
    {
        QTemporaryDir dir;
        std::string path = dir.filePath(QStringLiteral("1Pos.Ini")).toStdString();
        // Lower-case sections and mixed-case keys; only the size, the name and the left are given.
        std::ofstream(path) << "[font]\r\nfontsize=14\r\n[pc0]\r\nNAME=Alpha\r\nLEFT=30\r\n";
        PositionFile file(path);
        PositionFile::Font font = file.readFont();
        QCOMPARE(font.size, 14);
        // Absent keys read as 宋体, 20 by 20, alignment 1, and a top of 5.
        QCOMPARE(font.name, QStringLiteral("宋体"));
        QCOMPARE(font.width, 20);
        QCOMPARE(font.height, 20);
        QCOMPARE(font.lcr, 1);
        QCOMPARE(file.readPlace(0).name, QStringLiteral("Alpha"));
        QCOMPARE(file.readPlace(0).left, 30);
        QCOMPARE(file.readPlace(0).top, 5);
    }

    void savingNothingStillCreatesTheFile()
    {
        QTemporaryDir dir;
        PositionFile file(dir.filePath(QStringLiteral("2Pos.Ini")).toStdString());
        // An empty font and no places still create the file, without a FontSize key.
        QCOMPARE(file.write({}, {}), std::string());
        QVERIFY(file.exists());
        QVERIFY(!IniStore(file.path()).hasKey("Font", "FontSize"));
    }

    void gridSnapGoesToTheNearestStep()
    {
        // Rounds to the nearest multiple: 12 goes to 10, 13 to 15, and -7 to -5, which is 2 away
        // against 3. A step of 1 or 0 leaves the value unchanged.
        QCOMPARE(MoverSizer::snap(12, 5), 10);
        QCOMPARE(MoverSizer::snap(13, 5), 15);
        QCOMPARE(MoverSizer::snap(-7, 5), -5);
        QCOMPARE(MoverSizer::snap(17, 1), 17);
        QCOMPARE(MoverSizer::snap(17, 0), 17);
    }

    void effectLengthStaysWithinAStageBeat()
    {
        // Durations are kept between 300 and 1200 ms. Tiny and zero inputs give 300, huge ones
        // give 1200.
        QCOMPARE(PopupEffect::durationMs(5, 2), 300);
        QCOMPARE(PopupEffect::durationMs(200, 200), 1200);
        QCOMPARE(PopupEffect::durationMs(0, 0), 300);
        QCOMPARE(PopupEffect::durationMs(100000, 100000), 1200);
        // A middle case lies strictly inside the range, and raising either argument lengthens the
        // effect.
        int standard = PopupEffect::durationMs(80, 50);
        QVERIFY(standard > 300 && standard < 1200);
        QVERIFY(PopupEffect::durationMs(40, 50) < standard);
        QVERIFY(PopupEffect::durationMs(80, 100) > standard);
        QVERIFY(PopupEffect::frameIntervalMs(80, 50) >= 16);
        // Frames are at least 16 ms apart. For (200, 2) the interval is exactly half the duration.
        QCOMPARE(PopupEffect::frameIntervalMs(200, 2), PopupEffect::durationMs(200, 2) / 2);
    }

    void effectNames()
    {
        // Set beforehand to show that a known name clears it. etRandom gives no kind and sets it.
        // Names are case-sensitive, so etspike is unknown and leaves it false.
        bool random = true;
        QCOMPARE(effects::kindNamed("etSpike", random), std::optional(effects::Kind::Spike));
        QVERIFY(!random);
        QCOMPARE(effects::kindNamed("etFireworks", random), std::optional(effects::Kind::Fireworks));
        QCOMPARE(effects::kindNamed("etScatterGather", random), std::optional(effects::Kind::ScatterGather));
        QVERIFY(!effects::kindNamed("etRandom", random));
        QVERIFY(random);
        QVERIFY(!effects::kindNamed("etspike", random));
        QVERIFY(!random);
    }

    void everyEffectEndsOnTheExactWindowAndStartsEmpty()
    {
        // A solid colour, so any pixel the effect leaves black or blends shows as a difference.
        QImage content(64, 48, QImage::Format_ARGB32_Premultiplied);
        content.fill(QColor(200, 30, 40));
        for (int kind = 0; kind < effects::kKindCount; ++kind) {
            QImage end(content.size(), QImage::Format_ARGB32_Premultiplied);
            end.fill(Qt::black);
            QPainter painter(&end);
            // At progress 1.0 every kind must paint the window exactly over black. Seed 42 makes
            // the randomised kinds repeatable.
            effects::paintFrame(painter, effects::Kind(kind), content, 1.0, 42);
            painter.end();
            QCOMPARE(end, content);

            QImage start(content.size(), QImage::Format_ARGB32_Premultiplied);
            start.fill(Qt::black);
            QPainter first(&start);
            effects::paintFrame(first, effects::Kind(kind), content, 0.0, 42);
            first.end();
            // At progress 0.0 the centre pixel (32, 24) stays black.
            QCOMPARE(start.pixelColor(32, 24), QColor(Qt::black));

            // Half way something of the window shows, but not all of it.
            QImage middle(content.size(), QImage::Format_ARGB32_Premultiplied);
            middle.fill(Qt::black);
            QPainter half(&middle);
            effects::paintFrame(half, effects::Kind(kind), content, 0.5, 42);
            half.end();
            QVERIFY2(middle != content && middle != start, qPrintable(QString::number(kind)));
        }
    }
};

QTEST_MAIN(WinnerArrangementTest)
#include "WinnerArrangementTest.moc"
