// A laptop and a projector, offscreen: the draw on the chosen screen, the operator's windows
// on the other, and a screen pulled out while the names roll or the pop-up is up.
#include "DrawScreenProgram.h"

#include "present/CommonDialogs.h"
#include "present/ScreenRoles.h"
#include "present/TFrmAniPop.h"
#include "present/TfrmFDWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>

using namespace lotavo;

namespace {

struct Program : lotavo::test::DrawScreenProgram {
    Program()
    {
        numberedList(30);
        withoutPopupAnimation();
        settings->writeBool("Option", "FirstRun", false);
    }
    ui::ScreenRoles& roles() { return *screen->findChild<ui::ScreenRoles*>(); }
};

QScreen* primary()
{
    return QGuiApplication::primaryScreen();
}

QScreen* projector()
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary())
            return screen;
    return nullptr;
}

bool shownOn(const QWidget* window, const QScreen* screen)
{
    return screen->geometry().contains(window->frameGeometry().center());
}

// The rectangle the message box had when it came up, after the answer closed it.
QRect messageShownAt(QWidget* parent)
{
    QRect shown;
    QTimer::singleShot(20, [&shown] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown = box->frameGeometry();
            box->close();
        }
    });
    ui::messageBox(parent, QStringLiteral("提示文字"), QStringLiteral("提示"), MessageButtons::Ok,
                   MessageIcon::Information);
    return shown;
}

}  // namespace

class ScreenRolesTest : public QObject {
    Q_OBJECT
private slots:
    void drawOnTheProjectorAndTheOperatorsWindowsOnTheLaptop();
    void theChosenScreenAndAStoredScreenThatIsGone();
    void screensComeAndGoWhileRollingAndWithThePopupUp();
    void takingTheKeyboardBackLeavesAnOpenWindowInFront();
};

void ScreenRolesTest::drawOnTheProjectorAndTheOperatorsWindowsOnTheLaptop()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    Program p;
    ui::TFrmMain& screen = p.start();
    QVERIFY(shownOn(&screen, projector()));
    QVERIFY(shownOn(&screen.popup(), projector()) || !screen.popup().isVisible());
    QRect message = messageShownAt(&screen);
    QVERIFY(message.isValid());
    QVERIFY(primary()->geometry().contains(message.center()));

    // The floating window stored on the projector opens on the laptop, at the same place.
    p.settings->writeInteger("FDWindow", "FormLeft", projector()->geometry().x() + 40);
    p.settings->writeInteger("FDWindow", "FormTop", 30);
    screen.findChild<QAction*>(QStringLiteral("N43"))->trigger();
    QVERIFY(screen.floatingWindow());
    QVERIFY(shownOn(screen.floatingWindow(), primary()));
    QCOMPARE(screen.floatingWindow()->pos(), primary()->availableGeometry().topLeft() + QPoint(40, 30));
}

void ScreenRolesTest::theChosenScreenAndAStoredScreenThatIsGone()
{
    Program p;
    p.settings->writeString("Option", "DrawScreenName", "VGA-9");
    p.settings->writeInteger("Option", "DrawScreenWidth", 640);
    p.settings->writeInteger("Option", "DrawScreenHeight", 480);
    ui::TFrmMain& screen = p.start();
    QVERIFY(shownOn(&screen, projector()));
    screen.findChild<QAction*>(QStringLiteral("N43"))->trigger();
    QVERIFY(shownOn(screen.floatingWindow(), primary()));

    // Chosen from the menu: stored by name and size, and the draw is there at once; the
    // floating window makes way to the other screen.
    auto* menu = screen.findChild<QMenu*>(QStringLiteral("mnuDrawScreen"));
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 2);
    for (QAction* action : menu->actions())
        if (action->text().contains(primary()->name()))
            action->trigger();
    QVERIFY(shownOn(&screen, primary()));
    QVERIFY(shownOn(screen.floatingWindow(), projector()));
    QCOMPARE(QString::fromStdString(p.settings->readString("Option", "DrawScreenName", "")), primary()->name());
    QCOMPARE(p.settings->readInteger("Option", "DrawScreenWidth", 0), primary()->geometry().width());
    QVERIFY(projector()->geometry().contains(messageShownAt(&screen).center()));

    // The next start finds it again.
    ui::TFrmMain& again = p.restart();
    QVERIFY(shownOn(&again, primary()));
}

void ScreenRolesTest::screensComeAndGoWhileRollingAndWithThePopupUp()
{
    Program p;
    ui::TFrmMain& screen = p.start();
    ui::ScreenRoles& roles = p.roles();
    QVERIFY(!p.state().stopped);
    QScreen* laptop = primary();
    QScreen* beamer = projector();

    roles.setScreensForTesting([laptop] { return QList<QScreen*> {laptop}; });
    QVERIFY(shownOn(&screen, laptop));
    QVERIFY(!p.state().stopped);
    roles.setScreensForTesting([laptop, beamer] { return QList<QScreen*> {laptop, beamer}; });
    QVERIFY(shownOn(&screen, beamer));
    QVERIFY(!p.state().stopped);

    // With the winners up, the pop-up goes along and still waits for its key.
    bool checked = false;
    QTimer::singleShot(50, [&] {
        ui::TFrmAniPop& popup = screen.popup();
        QVERIFY(popup.isVisible());
        roles.setScreensForTesting([laptop] { return QList<QScreen*> {laptop}; });
        QVERIFY(popup.isVisible());
        QVERIFY(shownOn(&popup, laptop));
        QVERIFY(shownOn(&screen, laptop));
        roles.setScreensForTesting([] { return QList<QScreen*> {}; });  // nothing left: stays
        QVERIFY(shownOn(&popup, laptop));
        checked = true;
        QTest::keyRelease(&popup, Qt::Key_Space);
        QTest::keyClick(&popup, Qt::Key_Space);
    });
    QTest::keyClick(&screen, Qt::Key_Space);
    QVERIFY(checked);
    QCOMPARE(p.state().results.size(), size_t(5));
    QVERIFY(!screen.popup().isVisible());
}

void ScreenRolesTest::takingTheKeyboardBackLeavesAnOpenWindowInFront()
{
    Program p;
    p.settings->writeBool("Option", "AllBeginPicEnable", false);
    ui::TFrmMain& screen = p.start();
    bool pictureShown = false;
    bool messageInFront = false;
    QTimer::singleShot(20, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        // A full-screen picture shown and closed while the message waits.
        QTimer::singleShot(20, [&pictureShown] {
            if (QWidget* picture = QApplication::activeModalWidget()) {
                // Where the audience looks, and the whole of it once it has opened.
                QTest::qWait(400);
                pictureShown = picture->isVisible() && picture->geometry() == projector()->geometry();
                picture->close();
            }
        });
        screen.showFullScreenPicture(p.folder.file("Wallpaper/1024.jpg"));
        QApplication::processEvents();
        messageInFront = QApplication::activeWindow() == box;
        box->close();
    });
    ui::messageBox(&screen, QStringLiteral("还在等待回答"), QStringLiteral("询问"), MessageButtons::Ok,
                   MessageIcon::Question);
    QVERIFY(pictureShown);
    QVERIFY(messageInFront);
}

// A laptop with a projector beside it.
int main(int argc, char** argv)
{
    QTemporaryFile config;
    config.open();
    config.write(R"({"screens": [
        {"name": "eDP-1", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "HDMI-1", "x": 1920, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    QApplication app(argc, argv);
    ScreenRolesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScreenRolesTest.moc"
