// The winner auto-position dialog offscreen: the preview's scales on common screens, what OK,
// the spin boxes and the close box store, dragging the area, and the pop-up arranging its
// winners from what the dialog stored.
#include "draw/Gbk.h"
#include "main/settings/IniStore.h"
#include "present/SoundPlayer.h"
#include "present/TFrmAniPop.h"
#include "present/TMsgForm.h"
#include "present/TZJRAutoPos.h"
#include "present/WinnerLabel.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace lotavo;
using namespace lotavo::ui;

namespace {

// Each test gets its own settings file and program folder in a fresh temporary directory, which is
// removed when the Folder goes. `dir` must stay declared first, because the two members after it
// are built from its path. `value` reads the dialog's section, where -1 means the key was never
// written.
struct Folder {
    QTemporaryDir dir;
    IniStore settings {dir.filePath(QStringLiteral("lotavo.bin")).toStdString()};
    ProgramFolder folder {dir.path().toStdString()};
    Folder() { settings.writeBool("Option", "FirstRun", false); }
    int value(const char* key) { return settings.readInteger("frmMainLabel", key, -1); }
};

// Looks up a child by object name, which gives null if no child has that name; the tests use the
// result directly.
template <class T> T* part(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// Mouse events as the window system delivers them, straight to the control.
void mouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    // The left button is reported for a press and a release and none for a move; the held set is
    // empty only after the release, as in a real drag.
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// One move carries the whole offset, so each drag below moves or widens by exactly `by` unless the
// dialog stops it at an edge.
void drag(QWidget* widget, QPoint from, QPoint by)
{
    mouse(widget, QEvent::MouseButtonPress, from);
    mouse(widget, QEvent::MouseMove, from + by);
    mouse(widget, QEvent::MouseButtonRelease, from + by);
}

// Gathers the texts of the visible TMsgForm windows, which are the fading messages a test counts.
QStringList fadingTexts()
{
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TMsgForm*>(widget); form && form->isVisible())
            texts.append(form->findChild<QLabel*>(QStringLiteral("lblMsg"))->text());
    return texts;
}

}  // namespace

class TZJRAutoPosTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test and closes any message forms left open, so the next test's fadingTexts
    // sees only its own messages.
    void cleanup()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (dynamic_cast<TMsgForm*>(widget))
                widget->close();
    }

    // At 1024 × 768 the preview is a third of the screen (341 × 256). Places are stored times 3
    // and the width times 4, so Label1 at (3, 3), 251 wide, stores 9, 9 and 1004.
    void previewScalesOnA1024Screen()
    {
        Folder f;
        TZJRAutoPos dialog(f.settings, f.folder, QSize(1024, 768), nullptr);
        // The title ends with a space, and it is compared exactly.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("自动排列位置设定 "));
        QCOMPARE(dialog.size(), QSize(501, 401));
        QCOMPARE(part<QWidget>(&dialog, "Panel1")->geometry(), QRect(80, 58, 341, 256));
        QCOMPARE(part<QLabel>(&dialog, "Label1")->geometry(), QRect(3, 3, 251, 97));
        QCOMPARE(part<QSpinBox>(&dialog, "SpinEdit3")->value(), 15);
        QCOMPARE(part<QSpinBox>(&dialog, "SpinEdit4")->value(), 15);
        // OK untouched stores the rounded values; 1004 is a multiple of 4 already.
        dialog.Button1Click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.value("Sc_Left"), 9);
        QCOMPARE(f.value("Sc_Top"), 9);
        QCOMPARE(f.value("AllWidth"), 1004);
    }

    void largerScreensRoundTheLimitAndKeepTheControlsFree()
    {
        Folder f;
        {
            // This block is scoped so the first dialog is gone before the second one reads what it
            // stored. That is why the 1920 dialog's Label1 is 1344 / 4 = 336 wide.
            TZJRAutoPos dialog(f.settings, f.folder, QSize(1366, 768), nullptr);
            dialog.Button1Click();
            QCOMPARE(f.value("AllWidth"), 1344);
        }
        // A 1920 preview (640 × 360) would hang past the 501 × 401 dialog over its button.
        TZJRAutoPos dialog(f.settings, f.folder, QSize(1920, 1080), nullptr);
        QRect panel = part<QWidget>(&dialog, "Panel1")->geometry();
        QCOMPARE(panel.size(), QSize(640, 360));
        QVERIFY(dialog.rect().contains(panel));
        // Each control must sit inside the dialog and clear of the preview.
        for (const char* control : {"lbltipLabel5", "SpinEdit3", "SpinEdit4", "Button1"}) {
            QRect r = part<QWidget>(&dialog, control)->geometry();
            QVERIFY2(!r.intersects(panel) && dialog.rect().contains(r), control);
        }
        QCOMPARE(part<QLabel>(&dialog, "Label1")->geometry(), QRect(3, 3, 1344 / 4, 97));
    }

    void spacingIsStoredAtOnceAndTheCloseBoxDiscardsTheArea()
    {
        Folder f;
        // The stored 300, 150 and 800 become (100, 50) and a width of 200 in the preview, divided
        // by 3, 3 and 4.
        f.settings.writeInteger("frmMainLabel", "Sc_Left", 300);
        f.settings.writeInteger("frmMainLabel", "Sc_Top", 150);
        f.settings.writeInteger("frmMainLabel", "AllWidth", 800);
        TZJRAutoPos dialog(f.settings, f.folder, QSize(1024, 768), nullptr);
        QCOMPARE(part<QLabel>(&dialog, "Label1")->geometry(), QRect(100, 50, 200, 97));
        QVERIFY(!f.settings.hasKey("frmMainLabel", "Sc_Hang"));
        // The spin boxes write at once, without OK; Sc_Hang was absent until this change.
        part<QSpinBox>(&dialog, "SpinEdit3")->setValue(30);
        QCOMPARE(f.value("Sc_Hang"), 30);
        part<QSpinBox>(&dialog, "SpinEdit4")->setValue(4);
        QCOMPARE(f.value("Sc_Le"), 4);
        part<QLabel>(&dialog, "Label1")->move(10, 10);
        dialog.show();
        // The close box gives Rejected, and the moved area is not written back, so the three
        // stored values stay as they were.
        dialog.close();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(f.value("Sc_Left"), 300);
        QCOMPARE(f.value("Sc_Top"), 150);
        QCOMPARE(f.value("AllWidth"), 800);
    }

    void theAreaIsDraggedAndSizedInsideThePreview()
    {
        Folder f;
        TZJRAutoPos dialog(f.settings, f.folder, QSize(1024, 768), nullptr);
        dialog.show();
        auto* area = part<QLabel>(&dialog, "Label1");
        // Label1 starts at (3, 3); moved by (40, 30) it lands at (43, 33), with its size
        // unchanged.
        drag(area, QPoint(60, 50), QPoint(40, 30));
        QCOMPARE(area->geometry(), QRect(43, 33, 251, 97));
        // The right edge widens it, one pixel at a time.
        drag(area, QPoint(area->width() - 2, 50), QPoint(7, 0));
        QCOMPARE(area->width(), 258);
        // Dragged far off, it stops at the preview's edges.
        drag(area, QPoint(60, 50), QPoint(1000, 1000));
        // The preview is 341 × 256, so its last pixel is (340, 255).
        QCOMPARE(area->geometry().bottomRight(), QPoint(340, 255));
        drag(area, QPoint(60, 50), QPoint(-1000, -1000));
        QCOMPARE(area->pos(), QPoint(0, 0));
        // Moved from (0, 0) by (20, 12), the area is stored as 60 and 36, and its width of 258 as
        // 1032.
        drag(area, QPoint(60, 50), QPoint(20, 12));
        dialog.Button1Click();
        QCOMPARE(f.value("Sc_Left"), 60);
        QCOMPARE(f.value("Sc_Top"), 36);
        QCOMPARE(f.value("AllWidth"), 258 * 4);
    }

    void aMissingPreviewPictureIsReportedAndTheAreaStillMoves()
    {
        Folder f;
        // This picture path does not exist under the temporary folder.
        f.settings.writeString("Option", "imgPopBG", "Wallpaper\\gone.bmp");
        TZJRAutoPos dialog(f.settings, f.folder, QSize(1024, 768), nullptr);
        // The report comes while the dialog is being built, before it is shown.
        QStringList texts = fadingTexts();
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts.front().contains(QStringLiteral("gone.bmp")));
        dialog.show();
        auto* area = part<QLabel>(&dialog, "Label1");
        drag(area, QPoint(60, 50), QPoint(30, 0));
        // 3 + 30: the area still moves from its default place.
        QCOMPARE(area->x(), 33);
    }

    // What the dialog stores is where the pop-up puts its winners at the next showing.
    void thePopupArrangesItsWinnersInTheStoredArea()
    {
        Folder f;
        f.settings.writeBool("Option", "frmAniPopAniMateOnShow", false);
        f.settings.writeBool("Option", "frmAniPopAniMateOnHide", false);
        SoundPlayer sounds;
        TFrmAniPop pop(f.settings, f.folder, sounds, nullptr);
        EntryList lines {"Winner1000", "Winner1001", "Winner1002"};
        WinnerPopup popup {3, &lines, false};
        PopupContext context;
        context.levelTitle = gbk::literal("三等奖");

        QString caption;
        // showWinners waits until the pop-up closes, and these timers run during that wait. The
        // inner timer is queued before the menu item opens the dialog modally, so it fires inside
        // the dialog's loop, sets the area and the spacing and presses OK. Space, released first
        // so that it is a fresh press, then closes the pop-up.
        QTimer::singleShot(0, &pop, [&] {
            // The pop-up's "自动排列-范围设置" opens the dialog with the hint in its caption.
            QTimer::singleShot(0, [&] {
                auto* dialog = dynamic_cast<TZJRAutoPos*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                caption = dialog->windowTitle();
                auto* area = part<QLabel>(dialog, "Label1");
                area->move(40, 20);
                part<QSpinBox>(dialog, "SpinEdit4")->setValue(21);
                part<QPushButton>(dialog, "Button1")->click();
            });
            pop.findChild<QAction*>(QStringLiteral("N11"))->trigger();
            QTest::keyRelease(&pop, Qt::Key_Space);
            QTest::keyPress(&pop, Qt::Key_Space);
        });
        pop.showWinners(popup, context);
        QCOMPARE(caption, QStringLiteral("自动排列位置设定  设定完成,重新抽取方可显示您的设定位置"));
        // The area at (40, 20) is stored times 3, and the spacing 21 is stored as Sc_Le.
        QCOMPARE(f.value("Sc_Left"), 120);
        QCOMPARE(f.value("Sc_Top"), 60);
        QCOMPARE(f.value("Sc_Le"), 21);

        // The second showing reads the stored values: the first winner label sits at the stored
        // corner, and the next sits on the same row, one cell width plus the Sc_Le spacing further
        // right.
        QPoint first, second;
        int cellWidth = 0;
        QTimer::singleShot(0, &pop, [&] {
            first = pop.findChild<WinnerLabel*>(QStringLiteral("PC0"))->pos();
            cellWidth = pop.findChild<WinnerLabel*>(QStringLiteral("PC0"))->width();
            second = pop.findChild<WinnerLabel*>(QStringLiteral("PC1"))->pos();
            QTest::keyRelease(&pop, Qt::Key_Space);
            QTest::keyPress(&pop, Qt::Key_Space);
        });
        pop.showWinners(popup, context);
        QCOMPARE(first, QPoint(120, 60));
        QCOMPARE(second.y(), 60);
        QCOMPARE(second.x(), 120 + cellWidth + 21);
    }

    // Pictures of the dialog for a person to look at: LOTAVO_SCREENSHOTS=<folder>.
    void screenshots()
    {
        // The test is skipped unless the variable names a folder. LOTAVO_DATA gives the folder
        // that holds the background picture, and the files saved are autopos-1024.png and
        // autopos-1920.png.
        QString folder = qEnvironmentVariable("LOTAVO_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("set LOTAVO_SCREENSHOTS to a folder to get pictures of the dialog");
        QString data = qEnvironmentVariable("LOTAVO_DATA");
        Folder f;
        f.settings.writeString("Option", "imgPopBG", (data + QStringLiteral("/Wallpaper/back1024.bmp")).toStdString());
        for (QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
            TZJRAutoPos dialog(f.settings, f.folder, screen, nullptr);
            dialog.show();
            QApplication::processEvents();
            QVERIFY(dialog.grab().save(folder + QStringLiteral("/autopos-%1.png").arg(screen.width())));
        }
    }
};

// QTEST_MAIN creates the application and runs each private slot; the moc include builds the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TZJRAutoPosTest)
#include "TZJRAutoPosTest.moc"
