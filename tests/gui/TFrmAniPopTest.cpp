// The winner pop-up driven offscreen: arrangement of the labels, keys and clicks that close
// it, the opening delay and automatic close, design mode with the position file, strike-out
// in confirmation mode, the menus and the effects.
#include "draw/Gbk.h"
#include "present/FontNames.h"
#include "present/SmoothLabel.h"
#include "main/settings/IniStore.h"
#include "present/PopupEffect.h"
#include "present/PositionFile.h"
#include "present/SoundPlayer.h"
#include "present/TFrmAniPop.h"
#include "present/WinnerArrangement.h"
#include "present/WinnerLabel.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <set>

#include <functional>
#include <memory>

using namespace lotavo;
using namespace lotavo::ui;

namespace {

// A pop-up on settings in a fresh folder; effects off unless a test turns them on.
struct Stage {
    // The temporary folder holds the settings file and any position or sound files a test makes,
    // and is passed to the pop-up as its program folder. It is declared first, so it is destroyed
    // last, after the pop-up and the settings that use it.
    QTemporaryDir dir;
    // Held by pointer so it can be made inside the constructor body before the pop-up, which takes
    // it by reference. Being declared before `pop`, it outlives the pop-up at destruction.
    std::unique_ptr<IniStore> settings;
    // Handed to the pop-up by reference; tests read `playing()` from it to see which file the
    // pop-up started.
    SoundPlayer sounds;
    std::unique_ptr<TFrmAniPop> pop;
    // The pop-up is given a pointer to this list rather than a copy, so it is a member that stays
    // alive for the whole modal show.
    EntryList lines;
    // Counted by the `onShown` and `onHidden` callbacks; a single show and close is expected to
    // give one of each.
    int shown = 0;
    int hidden = 0;
    // Set only by the guard timer in `show`. Every test checks it is still false, which proves its
    // own script closed the pop-up.
    bool timedOut = false;
    // Wall time of the last `showWinners` call, from entering it until the modal loop returned.
    qint64 elapsedMs = 0;

    explicit Stage(const std::function<void(IniStore&)>& configure = {}, QWidget* mainWindow = nullptr)
    {
        // The settings file lives in the temporary folder, so no test sees another test's
        // settings.
        settings = std::make_unique<IniStore>(file("lotavo.bin"));
        // First-run handling and both show/hide effects are turned off, so the pop-up appears and
        // disappears at once unless a test asks otherwise.
        settings->writeBool("Option", "FirstRun", false);
        settings->writeBool("Option", "frmAniPopAniMateOnShow", false);
        settings->writeBool("Option", "frmAniPopAniMateOnHide", false);
        // `configure` runs after the defaults above, so a test can override them. It also runs
        // before the pop-up is built, so the constructor reads the configured values.
        if (configure)
            configure(*settings);
        pop = std::make_unique<TFrmAniPop>(*settings, ProgramFolder(dir.path().toStdString()), sounds, mainWindow);
        // The callbacks capture `this`, so they count into this Stage for as long as the pop-up
        // lives.
        pop->onShown = [this] { ++shown; };
        pop->onHidden = [this] { ++hidden; };
    }

    std::string file(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }

    // Shows `count` winners and runs `script` inside the modal loop.
    std::vector<size_t> show(size_t count, const std::function<void()>& script, int level = 3, bool confirm = false,
                             int maxNumber = 200, int mode = 1)
    {
        // Cleared on each call, so repeated shows on one Stage do not pile up winners. Names run
        // from Winner1000, so `count` 3 gives Winner1000, Winner1001 and Winner1002.
        lines.clear();
        for (size_t i = 0; i < count; ++i)
            lines.push_back("Winner" + std::to_string(1000 + i));
        // `lines` is passed by address, which is why it has to be a member and not a local.
        WinnerPopup popup {level, &lines, confirm};
        PopupContext context;
        // The level title appears in the arrangement menu texts, for example "自动排列 三等奖".
        context.levelTitle = gbk::literal("三等奖");
        context.maxNumber = maxNumber;
        context.mode = mode;
        // A 10 second safety net: if a script never closes the pop-up, this closes it so the modal
        // call returns, and `timedOut` records the failure.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, pop.get(), [this] {
            timedOut = true;
            pop->close();
        });
        guard.start(10000);
        // A zero-delay timer runs `script` only once `showWinners` is spinning its own event loop,
        // that is, while the pop-up is up. The pop-up is the context object, so the timer is
        // dropped if the pop-up is destroyed first.
        QTimer::singleShot(0, pop.get(), script);
        QElapsedTimer clock;
        clock.start();
        // Blocks until the pop-up closes and returns the indexes of the winners struck out in
        // confirmation mode.
        std::vector<size_t> struck = pop->showWinners(popup, context);
        elapsedMs = clock.elapsed();
        return struck;
    }

    // Winner labels are named PC followed by the winner's index in the whole list, not the index
    // on the current page.
    WinnerLabel* label(int index) const { return pop->findChild<WinnerLabel*>(QStringLiteral("PC%1").arg(index)); }
    // Closed pop-ups are expected to hold no labels, so an empty result here means the labels were
    // removed on close.
    QList<WinnerLabel*> labels() const { return pop->findChildren<WinnerLabel*>(); }
    QWidget* part(const char* name) const { return pop->findChild<QWidget*>(QString::fromLatin1(name)); }
    QAction* action(const char* name) const { return pop->findChild<QAction*>(QString::fromLatin1(name)); }

    void press(Qt::Key key) { QTest::keyPress(pop.get(), key); }
    void release(Qt::Key key) { QTest::keyRelease(pop.get(), key); }
    // The release of the key whose press made the draw, then the close key, as often as the
    // press has pages.
    void closeNormally()
    {
        // Each press either turns to the next page or closes the last one. The release comes first
        // because a close key counts only after a key release. The cap of 100 pages stops a broken
        // pop-up from looping forever.
        for (int page = 0; page < 100 && pop->isVisible(); ++page) {
            release(Qt::Key_Space);
            press(Qt::Key_Space);
        }
    }
    // The winners on every page, each page checked by `eachPage` before the next is shown.
    std::set<QString> allPages(const std::function<void()>& eachPage = {})
    {
        // Object names are PC plus the global index, so the set size counts the distinct winners
        // shown across all pages.
        std::set<QString> seen;
        for (int page = 0; page < 100 && pop->isVisible(); ++page) {
            if (eachPage)
                eachPage();
            // Labels are collected before the page is turned, because the next press replaces
            // them.
            for (WinnerLabel* label : labels())
                seen.insert(label->objectName());
            release(Qt::Key_Space);
            press(Qt::Key_Space);
        }
        return seen;
    }
    // Mouse events as the window system delivers them, straight to the control.
    void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button)
    {
        // A button is held for presses and drags, but not after a release or on a plain hover. Qt
        // expects a move to carry NoButton as the changed button, so a drag with LeftButton gives
        // button NoButton and buttons LeftButton.
        bool down = type != QEvent::MouseButtonRelease && button != Qt::NoButton;
        Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), changed,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // Sent straight to the widget, without QTest's mouse helpers, so the label sees exactly
        // this hover, press, drag and release sequence.
        QApplication::sendEvent(widget, &event);
    }
    void click(QWidget* widget)
    {
        // Clicks the centre of the widget, so the click lands on that control and not on a
        // neighbour.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QTest::qWait(30);  // the posted close key arrives
    }
};

}  // namespace

class TFrmAniPopTest : public QObject {
    Q_OBJECT

private slots:
    // Readied ahead (background scaled on a worker, window and backing store made), the
    // pop-up must still show exactly what a cold one shows.
    void aWarmedUpPopupShowsWhatAColdOneShows()
    {
        // A fresh Stage is built for each call, so the warm and cold runs share no state.
        auto shownPicture = [](bool warm) {
            Stage stage;
            if (warm) {
                stage.pop->warmUp();
                QTest::qWait(300);  // the scaled background arrives from the worker
            }
            QImage shown;
            stage.show(3, [&] {
                // The picture is grabbed from inside the script, that is, while the pop-up is
                // showing.
                shown = stage.pop->grab().toImage();
                stage.closeNormally();
            });
            return shown;
        };
        QImage cold = shownPicture(false);
        QImage warm = shownPicture(true);
        QVERIFY(!cold.isNull());
        QCOMPARE(warm.size(), cold.size());
        // This is a pixel-for-pixel comparison, so warming up may not change even one pixel of the
        // result.
        QVERIFY(warm == cold);
    }

    void closeKeyClosesOnlyAfterAKeyRelease()
    {
        Stage stage;
        bool visibleAfterEarlyPress = false;
        auto struck = stage.show(3, [&] {
            QVERIFY(stage.pop->isVisible());
            QCOMPARE(stage.labels().size(), 3);
            // No key has been released yet, so this Space press counts as the press that started
            // the draw still being held, and the pop-up stays up.
            stage.press(Qt::Key_Space);
            visibleAfterEarlyPress = stage.pop->isVisible();
            // Releasing another key arms the close key. A itself is not a close key, so the A
            // press that follows closes nothing.
            stage.release(Qt::Key_A);
            stage.press(Qt::Key_A);
            QVERIFY(stage.pop->isVisible());
            stage.press(Qt::Key_Space);
        });
        QVERIFY(!stage.timedOut);
        QVERIFY(visibleAfterEarlyPress);
        // Not in confirmation mode, so nothing can be struck out and the result is empty.
        QVERIFY(struck.empty());
        QVERIFY(!stage.pop->isVisible());
        QVERIFY(stage.labels().isEmpty());
        QCOMPARE(stage.shown, 1);
        QCOMPARE(stage.hidden, 1);
    }

    void closeKeyIsSpace2()
    {
        // Space2 is stored as 0x0D. With it, the Space presses in `closeNormally` leave the pop-up
        // open and only Return closes it.
        Stage stage([](IniStore& s) { s.writeInteger("DownKey", "Space2", 0x0D); });
        stage.show(2, [&] {
            stage.closeNormally();
            QVERIFY(stage.pop->isVisible());
            stage.press(Qt::Key_Return);
        });
        QVERIFY(!stage.timedOut);
        QVERIFY(!stage.pop->isVisible());
    }

    void firstClickArmsTheSecondCloses()
    {
        Stage stage;
        stage.show(2, [&] {
            // The first click on the background only arms the close. The second click, on a
            // different part (the caption), closes. So clicks on different parts count together.
            stage.click(stage.part("imgPopBG"));
            QVERIFY(stage.pop->isVisible());
            stage.click(stage.part("lblCaption"));
        });
        QVERIFY(!stage.timedOut);
        QVERIFY(!stage.pop->isVisible());

        // With MouseOnClick off, clicks do nothing at all, and the keyboard path still closes the
        // pop-up.
        Stage quiet([](IniStore& s) { s.writeBool("Option", "MouseOnClick", false); });
        quiet.show(2, [&] {
            quiet.click(quiet.part("imgPopBG"));
            quiet.click(quiet.part("imgPopBG"));
            QVERIFY(quiet.pop->isVisible());
            quiet.closeNormally();
        });
        QVERIFY(!quiet.timedOut);
    }

    void clickOnAWinnerClosesOutsideConfirmationMode()
    {
        Stage stage;
        stage.show(3, [&] {
            // Outside confirmation mode, clicks on winner labels act like clicks anywhere else:
            // the first arms and the second closes.
            stage.click(stage.label(0));
            stage.click(stage.label(2));
        });
        QVERIFY(!stage.timedOut);
        QVERIFY(!stage.pop->isVisible());
    }

    void struckOutWinnersComeBackByIndex()
    {
        // FontColor is stored with red in the low byte, so 0x0000FF shows as QColor(255, 0, 0).
        Stage stage([](IniStore& s) { s.writeInteger("AniPopFont", "FontColor", 0x0000FF); });
        auto struck = stage.show(5, [&] {
            // Winners 1 and 3 are struck out. Winner 4 is clicked twice, so it is struck out and
            // then released again.
            for (int index : {1, 3, 4, 4})
                stage.click(stage.label(index));
            QVERIFY(stage.pop->isVisible());
            QVERIFY(stage.label(1)->font().strikeOut());
            // A struck-out winner turns grey and gets a strike-out font. A released one gets its
            // normal colour back.
            QCOMPARE(stage.label(1)->colour(), QColor(0xC0, 0xC0, 0xC0));
            QVERIFY(!stage.label(4)->font().strikeOut());
            QCOMPARE(stage.label(4)->colour(), QColor(255, 0, 0));
            stage.closeNormally();
        }, 3, true);
        QVERIFY(!stage.timedOut);
        // Only the winners still struck out when the pop-up closes come back, in index order.
        QCOMPARE(struck, (std::vector<size_t> {1, 3}));
        QVERIFY(stage.labels().isEmpty());
    }

    void automaticArrangementFlowsCells()
    {
        Stage stage([](IniStore& s) {
            // The first cell is placed at (10, 10). Both gaps between cells are 15, as the
            // expected positions below show.
            s.writeInteger("frmMainLabel", "Sc_Left", 10);
            s.writeInteger("frmMainLabel", "Sc_Top", 10);
            s.writeInteger("frmMainLabel", "Sc_Le", 15);
            s.writeInteger("frmMainLabel", "Sc_Hang", 15);
            s.writeInteger("AniPopFont", "FontSize", 20);
        });
        QSize cell;
        stage.show(1, [&] { stage.closeNormally(); });
        stage.show(3, [&] {
            // The cell size is measured from an automatic show and used to predict the wrapped
            // positions.
            cell = stage.label(0)->size();
            stage.closeNormally();
        });
        QVERIFY(cell.width() > 20);
        // Room for two cells and a bit: the third wraps.
        stage.settings->writeInteger("frmMainLabel", "AllWidth", 10 + 2 * cell.width() + 15 + 5);
        stage.show(3, [&] {
            QCOMPARE(stage.label(0)->pos(), QPoint(10, 10));
            QCOMPARE(stage.label(1)->pos(), QPoint(10 + cell.width() + 15, 10));
            QCOMPARE(stage.label(2)->pos(), QPoint(10, 10 + cell.height() + 15));
            // Wrapping does not shrink the font; the stored size of 20 is kept.
            QCOMPARE(stage.label(2)->font().pointSize(), 20);
            stage.closeNormally();
        });
        // A row that ends before it starts leaves no room: the window less a margin holds them.
        stage.settings->writeInteger("frmMainLabel", "AllWidth", 20);
        stage.show(2, [&] {
            for (WinnerLabel* label : stage.labels())
                QVERIFY(stage.pop->rect().contains(label->geometry()));
            QCOMPARE(stage.label(1)->y(), stage.label(0)->y());
            stage.closeNormally();
        });
        QVERIFY(!stage.timedOut);
    }

    void aPressTooLargeForThePopupShrinksUntilEveryWinnerIsOnIt()
    {
        Stage stage([](IniStore& s) {
            s.writeInteger("frmMainLabel", "Sc_Left", 40);
            s.writeInteger("frmMainLabel", "Sc_Top", 120);
            s.writeInteger("frmMainLabel", "Sc_Le", 30);
            s.writeInteger("frmMainLabel", "Sc_Hang", 12);
            s.writeInteger("AniPopFont", "FontSize", 40);
        });
        int smallest = 1000;
        int readable = 0;
        std::set<QString> seen;
        stage.show(100, [&] {
            // The lower limit on font size is taken from the pop-up's own height while it is
            // showing.
            readable = arrangement::smallestReadablePixels(stage.pop->height());
            seen = stage.allPages([&] {
                for (WinnerLabel* label : stage.labels()) {
                    // The label is mapped into pop-up coordinates because it may sit inside a
                    // container and not directly on the pop-up.
                    QRect onPopup(label->mapTo(stage.pop.get(), QPoint(0, 0)), label->size());
                    QVERIFY2(stage.pop->rect().contains(onPopup), qPrintable(label->objectName()));
                    smallest = std::min(smallest, QFontInfo(label->font()).pixelSize());
                }
            });
        });
        // All 100 winners appeared across the pages, so shrinking dropped none of them.
        QCOMPARE(seen.size(), size_t(100));
        QVERIFY(smallest >= readable);
        // The font really was reduced below the stored 40-point size.
        QVERIFY(smallest < QFontInfo(storedFont(QStringLiteral("宋体"), 40)).pixelSize());

        // Even the smallest readable font leaves rows below the pop-up: pages at that size.
        stage.settings->writeInteger("frmMainLabel", "Sc_Hang", 400);
        int pages = 0;
        stage.show(40, [&] {
            seen = stage.allPages([&] {
                ++pages;
                for (WinnerLabel* label : stage.labels())
                    QCOMPARE(QFontInfo(label->font()).pixelSize(), readable);
                auto* number = stage.pop->findChild<QLabel*>(QStringLiteral("lblPage"));
                QVERIFY(number->isVisible() && stage.pop->rect().contains(number->geometry()));
                // Pages are counted from 1 in this loop, so the first page's number must begin
                // with "第1/".
                QVERIFY2(number->text().startsWith(QStringLiteral("第%1/").arg(pages)), qPrintable(number->text()));
            });
        });
        QCOMPARE(seen.size(), size_t(40));
        QVERIFY(pages > 1);
        QVERIFY(!stage.timedOut);
    }

    void aFittingPressKeepsTheStoredFont()
    {
        Stage stage([](IniStore& s) { s.writeInteger("AniPopFont", "FontSize", 40); });
        stage.show(2, [&] {
            QCOMPARE(stage.label(1)->font().pointSize(), 40);
            // With no stored Sc_Left or Sc_Top, the first cell still sits at (10, 10).
            QCOMPARE(stage.label(0)->pos(), QPoint(10, 10));
            stage.closeNormally();
        });
        QVERIFY(!stage.timedOut);
    }

    void oneWinnerUsesTheSingleFontAndPlace()
    {
        Stage stage([](IniStore& s) {
            s.writeInteger("AniPopFont", "SingleLeft", 123);
            s.writeInteger("AniPopFont", "SingleTop", 77);
            s.writeInteger("AniPopFont", "SingleFontSize", 30);
            s.writeInteger("AniPopFont", "SingleFontColor", 0x00FF00);
            // AllWidth 20 would leave no row width for an automatic arrangement; a single winner
            // ignores it and uses its own place.
            s.writeInteger("frmMainLabel", "AllWidth", 20);
        });
        stage.show(1, [&] {
            QCOMPARE(stage.labels().size(), 1);
            QCOMPARE(stage.label(0)->pos(), QPoint(123, 77));
            QCOMPARE(stage.label(0)->font().pointSize(), 30);
            QCOMPARE(stage.label(0)->colour(), QColor(0, 255, 0));
            QCOMPARE(stage.label(0)->text(), QStringLiteral("Winner1000"));
            stage.closeNormally();
        });
        QVERIFY(!stage.timedOut);
    }

    void aSingleWinnerTooLongForTheFrameIsMadeSmallerAndKeptInIt()
    {
        Stage stage([](IniStore& s) {
            s.writeInteger("AniPopFont", "SingleLeft", 700);
            // SingleTop 5000 is far below the window and a 200-point font is too wide. The label
            // must be moved and shrunk to fit.
            s.writeInteger("AniPopFont", "SingleTop", 5000);
            s.writeInteger("AniPopFont", "SingleFontSize", 200);
            s.writeInteger("frmMainLabel", "Sc_Left", 150);
            s.writeInteger("frmMainLabel", "AllWidth", 650);
        });
        stage.show(1, [&] {
            WinnerLabel* one = stage.label(0);
            QVERIFY(stage.pop->rect().contains(one->geometry()));
            // The frame for a single winner runs horizontally from Sc_Left (150) to AllWidth
            // (650).
            QVERIFY2(one->x() >= 150 && one->geometry().right() < 650, qPrintable(QString::number(one->x())));
            QVERIFY(one->font().pointSizeF() < 200);
            stage.closeNormally();
        });
        QVERIFY(!stage.timedOut);
    }

    void atMostMaxNumberPlusOneLabels()
    {
        Stage stage;
        std::set<QString> seen;
        // 250 winners with maxNumber 200 give labels PC0 to PC200 only, which is 201 labels.
        stage.show(250, [&] { seen = stage.allPages(); }, 3, false, 200);
        QCOMPARE(seen.size(), size_t(201));
        QVERIFY(seen.count(QStringLiteral("PC200")));
        QVERIFY(!seen.count(QStringLiteral("PC201")));
        QVERIFY(!stage.timedOut);
    }

    void ctrlSavesThePositionsAndTheLevelTurnsManual()
    {
        Stage stage([](IniStore& s) { s.writeInteger("AniPopFont", "FontColor", 0x0000FF); });
        std::string path = stage.file("3Pos.Ini");
        QPoint moved;
        QSize first;
        stage.show(3, [&] {
            // Holding Ctrl enters design mode, which shows the status line and ignores the close
            // key.
            stage.press(Qt::Key_Control);
            QVERIFY(stage.part("lblDesignStatus")->isVisible());
            stage.press(Qt::Key_Space);  // ignored in design mode
            WinnerLabel* label = stage.label(1);
            QPoint grip = label->rect().center();
            // A hover comes first, as the window system sends one before a press.
            stage.mouse(label, QEvent::MouseMove, grip, Qt::NoButton);
            stage.mouse(label, QEvent::MouseButtonPress, grip, Qt::LeftButton);
            // A drag of (33, 21) pixels. The result is checked below to lie on a 5-pixel grid, so
            // the raw offset is not kept exactly.
            stage.mouse(label, QEvent::MouseMove, grip + QPoint(33, 21), Qt::LeftButton);
            stage.mouse(label, QEvent::MouseButtonRelease, grip + QPoint(33, 21), Qt::LeftButton);
            moved = label->pos();
            first = stage.label(0)->size();
            // Nothing has been written yet: the position file is saved only when Ctrl is released.
            QVERIFY(!QFile::exists(QString::fromStdString(path)));
            stage.release(Qt::Key_Control);
            QVERIFY(!stage.part("lblDesignStatus")->isVisible());
            QVERIFY(QFile::exists(QString::fromStdString(path)));
            // Saving positions switches the level to manual arrangement, which is action N5.
            QVERIFY(stage.action("N5")->isChecked());
            stage.press(Qt::Key_Space);
        });
        QVERIFY(!stage.timedOut);
        QVERIFY(!stage.pop->isVisible());
        QCOMPARE(moved.x() % 5, 0);
        QCOMPARE(moved.y() % 5, 0);
        // The label moved to the right of where it started.
        QVERIFY(moved.x() > 30);

        // The manual arrangement: stored places, one stored size for all, stored colour; a
        // released strike-out takes the automatic arrangement's colour again.
        IniStore(path).writeInteger("Font", "FontColor", 0x00FF00);
        stage.show(3, [&] {
            QCOMPARE(stage.label(1)->pos(), moved);
            // Label 2 gets label 0's size, because the manual arrangement stores one size for all
            // labels.
            QCOMPARE(stage.label(2)->size(), first);
            QCOMPARE(stage.label(0)->colour(), QColor(0, 255, 0));
            // In confirmation mode, two clicks strike label 0 out and then release it. The
            // released colour is the main settings' FontColor (0x0000FF, shown as red), not the
            // position file's green.
            stage.click(stage.label(0));
            stage.click(stage.label(0));
            QCOMPARE(stage.label(0)->colour(), QColor(255, 0, 0));
            QVERIFY(stage.action("N5")->isChecked());
            QVERIFY(!stage.action("N10")->isChecked());
            stage.closeNormally();
        }, 3, true);
        QVERIFY(!stage.timedOut);
    }

    void openingDelayIgnoresTheCloseKey()
    {
        Stage stage([](IniStore& s) {
            s.writeBool("Option", "AniPopDelayTime", true);
            s.writeInteger("Option", "AniPopDelayTimeVal", 600);
        });
        bool visibleAfterEarlyPress = false;
        // Fires 200 ms after the show starts, inside the 600 ms opening delay, so this Space press
        // is ignored.
        QTimer::singleShot(200, stage.pop.get(), [&] {
            stage.press(Qt::Key_Space);
            visibleAfterEarlyPress = stage.pop->isVisible();
        });
        // Both timers are started before the show, so their delays count from roughly the moment
        // the pop-up opens. 800 ms is past the delay, so this press closes the pop-up.
        QTimer::singleShot(800, stage.pop.get(), [&] { stage.press(Qt::Key_Space); });
        // The script only releases Space to arm the close key. The timers do the pressing.
        stage.show(2, [&] { stage.release(Qt::Key_Space); });
        QVERIFY(!stage.timedOut);
        QVERIFY(visibleAfterEarlyPress);
        // Allows 20 ms of timer slack against the 800 ms close press.
        QVERIFY(stage.elapsedMs >= 780);
        QVERIFY(!stage.pop->isVisible());
    }

    void automaticCloseAfterTheStartKeyRelease()
    {
        Stage stage([](IniStore& s) {
            s.writeBool("Option", "AniPopDelayClose", true);
            s.writeInteger("Option", "AniPopDelayCloseVal", 500);
        });
        // Releasing the start key begins the 500 ms automatic close, so no press is needed.
        stage.show(2, [&] { stage.release(Qt::Key_Space); });
        QVERIFY(!stage.timedOut);
        QVERIFY(stage.elapsedMs >= 500);
        QVERIFY(stage.elapsedMs < 3000);

        // Another key's release arms the close key but closes nothing by itself.
        bool stillUp = false;
        // At 800 ms the 500 ms automatic close would already have fired had it been started, so a
        // pop-up still up shows that releasing A did not start it.
        QTimer::singleShot(800, stage.pop.get(), [&] {
            stillUp = stage.pop->isVisible();
            stage.press(Qt::Key_Space);
        });
        stage.show(2, [&] { stage.release(Qt::Key_A); });
        QVERIFY(!stage.timedOut);
        QVERIFY(stillUp);
    }

    void keysPostedToTheDrawScreenReachThePopup()
    {
        // The automatic press posts its key release to the draw screen; it must arm the close.
        QWidget drawScreen;
        // The draw screen is shown and passed as the pop-up's main window.
        drawScreen.show();
        {
            Stage stage([](IniStore& s) {
                s.writeBool("Option", "AniPopDelayClose", true);
                s.writeInteger("Option", "AniPopDelayCloseVal", 300);
            }, &drawScreen);
            stage.show(2, [&] {
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                // The key release goes to the draw screen, not to the pop-up. It must still arm
                // the close and start the 300 ms automatic close.
                QApplication::sendEvent(&drawScreen, &release);
            });
            QVERIFY(!stage.timedOut);
            QVERIFY(!stage.pop->isVisible());
            QVERIFY(stage.elapsedMs >= 300);
        }
        // The inner block destroyed the Stage and its pop-up; closing the pop-up must not hide the
        // draw screen.
        QVERIFY(drawScreen.isVisible());
    }

    void autoArrangeCommandDeletesTheCurrentLevelsFileOnly()
    {
        Stage stage;
        PositionFile temporary(stage.file("0Pos.Ini"));
        PositionFile third(stage.file("3Pos.Ini"));
        // Empty position files are enough to mark levels 0 and 3 as manually arranged.
        temporary.write({}, {});
        third.write({}, {});
        stage.show(2, [&] {
            QCOMPARE(stage.action("N10")->text(), QStringLiteral("自动排列 三等奖"));
            QCOMPARE(stage.action("N5")->text(), QStringLiteral("手工排列 三等奖"));
            // The 0Pos.Ini file exists, so level 0 opens with manual arrangement checked.
            QVERIFY(stage.action("N5")->isChecked());
            // Choosing automatic arrangement deletes the position file of the level being shown
            // (level 0) and leaves other levels' files alone.
            stage.action("N10")->trigger();
            QVERIFY(stage.action("N10")->isChecked());
            stage.closeNormally();
        }, 0);
        QVERIFY(!stage.timedOut);
        QVERIFY(!temporary.exists());
        QVERIFY(third.exists());
    }

    void alignmentCommandSavesTheLevelManually()
    {
        Stage stage;
        stage.show(3, [&] {
            // Centre alignment makes the level manual and writes its position file when the pop-up
            // closes.
            stage.action("N13")->trigger();
            QVERIFY(stage.label(2)->alignment() & Qt::AlignHCenter);
            stage.closeNormally();
        });
        QVERIFY(!stage.timedOut);
        IniStore file(stage.file("3Pos.Ini"));
        // In the position file, LCR 2 goes with centre alignment, and each label has a section
        // named after it.
        QCOMPARE(file.readInteger("Font", "LCR", 0), 2);
        QCOMPARE(file.readString("PC2", "Name", ""), std::string("PC2"));

        // With settings locked, automatic arrangement and at least one alignment command are
        // hidden, while N3 stays visible.
        stage.pop->setSettingsLocked(true);
        QVERIFY(!stage.action("N13")->isVisible() || !stage.action("N4")->isVisible());
        QVERIFY(!stage.action("N10")->isVisible());
        QVERIFY(stage.action("N3")->isVisible());
    }

    void effectsPlayOnShowAndHide()
    {
        Stage stage([](IniStore& s) {
            s.writeBool("Option", "frmAniPopAniMateOnShow", true);
            s.writeBool("Option", "frmAniPopAniMateOnHide", true);
            // AniPopDelay 5 and AniMateStep 10 feed `PopupEffect::durationMs`, which the waits
            // below use.
            s.writeInteger("Option", "AniPopDelay", 5);
            s.writeInteger("Option", "AniMateStep", 10);
            s.writeString("Option", "AniMateDelay", "etVortex");
        });
        auto* effect = stage.pop->findChild<PopupEffect*>();
        QVERIFY(effect);
        bool runningAtStart = false;
        bool doneLater = false;
        bool runningWhileClosing = false;
        qint64 closingStarted = 0;
        QElapsedTimer clock;
        stage.show(2, [&] {
            runningAtStart = stage.pop->isVisible() && effect->isRunning();
            // Waits one full effect plus 100 ms of slack before checking that it finished and the
            // labels are visible.
            QTest::qWait(PopupEffect::durationMs(5, 10) + 100);
            doneLater = !effect->isRunning() && stage.label(0)->isVisible();
            clock.start();
            stage.closeNormally();
            // The closing effect runs while the pop-up is still visible, so the close is not
            // immediate.
            runningWhileClosing = effect->isRunning() && stage.pop->isVisible();
            closingStarted = clock.elapsed();
        });
        QVERIFY(!stage.timedOut);
        QVERIFY(runningAtStart);
        QVERIFY(doneLater);
        QVERIFY(runningWhileClosing);
        // Measures from the moment the close was started to the return of the modal call. It must
        // take at least the effect's length, less 20 ms of slack.
        QVERIFY(clock.elapsed() - closingStarted >= PopupEffect::durationMs(5, 10) - 20);
        QVERIFY(!stage.pop->isVisible());
        QVERIFY(!effect->isRunning());
    }

    void keysCutTheOpeningEffectShort()
    {
        Stage stage([](IniStore& s) {
            s.writeBool("Option", "frmAniPopAniMateOnShow", true);
            // A long opening effect; only the show effect is on, since the Stage turns the hide
            // effect off.
            s.writeInteger("Option", "AniPopDelay", 200);
            s.writeInteger("Option", "AniMateStep", 200);
            s.writeString("Option", "AniMateDelay", "etRandom");
        });
        auto* effect = stage.pop->findChild<PopupEffect*>();
        stage.show(2, [&] {
            QVERIFY(effect->isRunning());
            stage.closeNormally();
        });
        QVERIFY(!stage.timedOut);
        // The close key cuts the opening effect short, so the whole show takes less than one
        // effect.
        QVERIFY(stage.elapsedMs < PopupEffect::durationMs(200, 200));
        QVERIFY(!effect->isRunning());
    }

    void creationPicksTheBackgroundAndTitle()
    {
        Stage stage([](IniStore& s) {
            s.writeString("frmMainLabel", "frmAniPoplblCaption", gbk::literal("恭喜"));
            s.writeInteger("frmMainLabel", "frmaniPoplblCaptionLeft", 40);
            s.writeInteger("frmMainLabel", "frmaniPoplblCaptionTop", 60);
            s.writeInteger("frmMainLabel", "frmaniPoplblCaptionFontSize", 36);
        });
        // The offscreen screen is 800 pixels wide.
        std::string background = stage.settings->readString("Option", "imgPopBG", "");
        QCOMPARE(background, std::string("Wallpaper\\back800.bmp"));
        auto* caption = stage.pop->findChild<SmoothLabel*>(QStringLiteral("lblCaption"));
        QCOMPARE(caption->text(), QStringLiteral("恭喜"));
        QCOMPARE(caption->pos(), QPoint(40, 60));
        QCOMPARE(caption->font().pointSize(), 36);
        // With no stored caption colour, the caption is QColor(200, 0, 0); writeBack stores that
        // colour as 200, with red in the low byte.
        QCOMPARE(caption->colour(), QColor(200, 0, 0));

        caption->move(75, 85);
        stage.pop->setCaptionText(QStringLiteral("一等奖"));
        // writeBack stores the caption's current text, position and colour, along with the award
        // position.
        stage.pop->writeBack();
        QCOMPARE(stage.settings->readString("frmMainLabel", "frmAniPoplblCaption", ""), gbk::literal("一等奖"));
        QCOMPARE(stage.settings->readInteger("frmMainLabel", "frmaniPoplblCaptionLeft", 0), 75);
        QCOMPARE(stage.settings->readInteger("frmMainLabel", "frmaniPoplblCaptionFontColor", 0), 200);
        QCOMPARE(stage.settings->readInteger("Option", "imgPopAwardLeft", 0), 50);

        // With the level name as title, the level name is not stored as the title.
        stage.settings->writeBool("Option", "AniPopCaption", true);
        stage.pop->setCaptionText(QStringLiteral("二等奖"));
        stage.pop->writeBack();
        QCOMPARE(stage.settings->readString("frmMainLabel", "frmAniPoplblCaption", ""), gbk::literal("一等奖"));
        // applyLayout puts the stored title back on the caption.
        stage.pop->applyLayout();
        QCOMPARE(caption->text(), QStringLiteral("一等奖"));
    }

    void transparentBackgroundShowsOnlyInDesignMode()
    {
        Stage stage;
        stage.show(1, [&] {
            QVERIFY(!stage.pop->testAttribute(Qt::WA_TranslucentBackground));
            QVERIFY(stage.part("imgPopBG")->isVisible());
            stage.closeNormally();
        });
        // A transparent pop-up hides its background picture, except while Ctrl holds it in design
        // mode.
        stage.settings->writeBool("Option", "FrmAniPopTrans", true);
        stage.show(1, [&] {
            QVERIFY(stage.pop->testAttribute(Qt::WA_TranslucentBackground));
            QVERIFY(!stage.part("imgPopBG")->isVisible());
            stage.press(Qt::Key_Control);
            QVERIFY(stage.part("imgPopBG")->isVisible());
            stage.release(Qt::Key_Control);
            QVERIFY(!stage.part("imgPopBG")->isVisible());
            stage.press(Qt::Key_Space);
        });
        QVERIFY(!stage.timedOut);
        QVERIFY(!stage.pop->isVisible());
    }

    void winnerSoundPlaysOnShow()
    {
        Stage stage;
        QDir(stage.dir.path()).mkpath(QStringLiteral("Sound"));
        QFile wav(stage.dir.filePath(QStringLiteral("Sound/sha.wav")));
        QVERIFY(wav.open(QIODevice::WriteOnly));
        // Four bytes are enough for the file to exist; the test checks only which file the player
        // was given.
        wav.write("RIFF");
        wav.close();
        QString playing;
        stage.show(2, [&] {
            playing = stage.sounds.playing();
            stage.closeNormally();
        });
        QCOMPARE(playing, wav.fileName());

        // The prize draw plays the sound stored for the prize, when there is one.
        QFile prize(stage.dir.filePath(QStringLiteral("Sound/prize.wav")));
        QVERIFY(prize.open(QIODevice::WriteOnly));
        prize.close();
        // The key is the first winner's name plus WAV. The path is relative to the program folder,
        // and `playing()` reports the resolved full path.
        stage.settings->writeString("CreateAw", "Winner1000WAV", "Sound\\prize.wav");
        stage.show(1, [&] {
            playing = stage.sounds.playing();
            stage.closeNormally();
        }, 3, false, 200, 3);
        QCOMPARE(playing, prize.fileName());
    }
};

QTEST_MAIN(TFrmAniPopTest)
#include "TFrmAniPopTest.moc"
