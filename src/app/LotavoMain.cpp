// lotavo: the draw program. Settings live in lotavo.bin in the program folder: beside the
// executable, or in the user's data folder when installed.
#include "app/FontConfigWarmUp.h"
#include "draw/Clock.h"
#include "draw/ProgramFolder.h"
#include "draw/ProgramFolderChoice.h"
#include "present/FontNames.h"
#include "present/OperatorLook.h"
#include "present/ScreenScale.h"
#include "main/InputMethodCheck.h"
#include "present/QtText.h"
#include "main/TFrmMain.h"
#include "main/TSplash.h"
#include "main/settings/IniStore.h"
#include "main/settings/SingleInstance.h"
#include "present/CommonDialogs.h"
#include "present/TextEffectRenderer.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

using namespace lotavo;

namespace {

// The signal handler writes to end 1 of the socket pair and the notifier reads end 0. Both stay -1
// when socketpair fails.
int g_signalPipe[2] = {-1, -1};

// Runs as a signal handler, so it only writes one byte with write(), which may be called there.
// The close itself happens later on the event loop when the notifier sees the byte. The write's
// result is deliberately ignored.
void onTerminate(int)
{
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

// The desktop ends programs with SIGTERM: that is a close request like any other, with the
// results saved and the operator asked, never a silent end.
void closeOnTerminate(QWidget& screen)
{
    // If the socket pair cannot be made, no handlers are installed and the three signals keep
    // their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &screen);
    // Reading the byte drains it so the notifier does not fire again for the same signal.
    // screen.close() then sends the same close request an operator's close would.
    QObject::connect(notifier, &QSocketNotifier::activated, &screen, [&screen] {
        char byte;
        [[maybe_unused]] ssize_t n = ::read(g_signalPipe[0], &byte, 1);
        screen.close();
    });
    // The handlers are set only after the notifier exists, so every byte a handler writes has a
    // reader.
    std::signal(SIGTERM, onTerminate);
    std::signal(SIGINT, onTerminate);
    std::signal(SIGHUP, onTerminate);
}

// Ends the program once the draw screen has painted: the start-up time measured by
// bench/gui-bench.sh. Use only for measuring.
class ExitAfterFirstPaint : public QObject {
public:
    explicit ExitAfterFirstPaint(QWidget& screen) : m_screen(screen) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == &m_screen)
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        return false;
    }

private:
    QWidget& m_screen;
};

}  // namespace

int main(int argc, char** argv)
{
    FontConfigWarmUp fontConfig;
    ui::ScreenScale screenScale;
    QApplication app(argc, argv);
    screenScale.release();
    QApplication::setApplicationName(QStringLiteral("Lotavo软件"));
    ui::installQtTranslation(app);
    fontConfig.wait();
    ui::installFontSubstitutions();
    ui::useOperatorFont();

    // A usable folder that comes with a message gets a warning, and start-up goes on. An unusable
    // one shows an error and the program exits with 1.
    FolderChoice place = chooseProgramFolder(StartPlace::of(QCoreApplication::applicationFilePath().toStdString()));
    if (!place.message.empty())
        ui::messageBox(nullptr, QString::fromStdString(place.message), place.usable ? QStringLiteral("警告") : QStringLiteral("错误"),
                       MessageButtons::Ok, place.usable ? MessageIcon::Exclamation : MessageIcon::Error);
    if (!place.usable)
        return 1;
    ProgramFolder folder(place.folder);
    // The lock covers one program folder and is held for the whole of main. A second program on
    // the same folder shows a notice and exits with 0.
    SingleInstance folderLock(SingleInstance::folderLockPath(folder.path()));
    if (!folderLock.acquire()) {
        ui::messageBox(nullptr, QStringLiteral("此程序目录中的抽奖程序已经在运行，请勿同时运行两个程序\r\r") + ui::fromPath(folder.path()),
                       QStringLiteral("提示"), MessageButtons::Ok, MessageIcon::Exclamation);
        return 0;
    }
    IniStore settings(place.settingsPath);
    ui::TextEffectRenderer::setProgramFolder(ui::fromPath(folder.path()));
    SystemClock clock;

    std::unique_ptr<ui::TSplash> splash;
    if (ui::splashWanted(QCoreApplication::arguments()))
        splash = ui::TSplash::run(ui::fromPath(folder.path()));

    ui::TFrmMain screen(settings, folder, clock);
    SingleInstance instance;
    // This is separate from the folder lock: only when OnlyExists is set is a second running
    // instance refused. The check runs after the screen is built but before FormCreate.
    if (settings.readBool("Option", "OnlyExists", false) && !instance.acquire()) {
        ui::messageBox(nullptr, QStringLiteral("程序已经运行，请勿重复同一时间运行多个程序"), QStringLiteral("提示"),
                       MessageButtons::Ok, MessageIcon::Exclamation);
        return 0;
    }
    screen.FormCreate();
    // The splash, when one was asked for, stays up until FormCreate has finished.
    splash.reset();
    if (ui::inputMethodActive())
        ui::messageBox(nullptr,
                       QStringLiteral("程序检测到您默认的输入法状态为中文状态，如果抽奖时，使用键盘或鼠标无反应 \r\r"
                                      "请将输入法调整为“中文(中国)”或纯英文输入状态"),
                       QStringLiteral("提示"), MessageButtons::Ok, MessageIcon::Information);
    // FormCreate can ask the program to end; it then exits with 1 before any window is shown.
    if (screen.terminateRequested())
        return 1;
    if (screen.fullScreen())
        screen.showFullScreen();
    else
        screen.showMaximized();
    screen.activateWindow();
    screen.setFocus();
    // The terminate handlers are installed only once the window is shown, so a signal that arrives
    // earlier keeps its default action.
    closeOnTerminate(screen);
    ExitAfterFirstPaint exitAfterPaint(screen);
    // The filter is always constructed but installed only when the variable is set, so normal runs
    // never exit early.
    if (qEnvironmentVariableIsSet("LOTAVO_EXIT_AFTER_FIRST_PAINT"))
        app.installEventFilter(&exitAfterPaint);
    return QApplication::exec();
}
