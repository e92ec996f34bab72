// The draw moved from one screen to the other (run it on a display with two screens, see
// bench/gui-bench.sh): the time from the operator's choice, or a screen pulled out, to the
// draw screen painted full screen on the other screen, while the names roll.
#include "BenchDrawScreen.h"
#include "BenchSupport.h"

#include "main/settings/IniStore.h"
#include "present/Pictures.h"
#include "present/ScreenRoles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <vector>

using namespace lotavo;

namespace {

// Notes the first paint of the background once the window fills `target`.
class PaintedOn : public QObject {
public:
    QWidget* window = nullptr;
    QRect target;
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && window->geometry() == target)
            painted = true;
        return false;
    }
};

double switchTo(ui::TFrmMain& screen, QWidget* background, const std::function<void()>& act, QScreen* target)
{
    PaintedOn watch;
    watch.window = &screen;
    watch.target = target->geometry();
    background->installEventFilter(&watch);
    QElapsedTimer clock;
    clock.start();
    act();
    while (!watch.painted && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    double ms = clock.nsecsElapsed() / 1e6;
    background->removeEventFilter(&watch);
    return watch.painted ? ms : -1;
}

// The median against the target; the worst too, as a machine shared with other work shows it.
void report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    double median = times[times.size() / 2];
    std::printf("  %s: median %.1f ms, 9 in 10 within %.1f ms, worst %.1f ms (%zu switches)\n", what, median,
                times[times.size() * 9 / 10], times.back(), times.size());
    bench::report(std::string(what) + ", median", median, "ms", 100);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (QGuiApplication::screens().size() < 2) {
        std::fprintf(stderr, "needs a display with two screens\n");
        return 1;
    }
    std::string folder = bench::programCopy(argc > 1 ? argv[1] : "data");
    IniStore settings(folder + "/lotavo.bin");
    bench::BenchDrawScreen draw(settings, folder);
    QTest::qWait(1500);
    ui::TFrmMain& screen = draw.screen;
    auto* roles = screen.findChild<ui::ScreenRoles*>();
    auto* background = screen.findChild<ui::PictureView*>(QStringLiteral("ImgBG"));
    QList<QScreen*> all = QGuiApplication::screens();

    std::vector<double> chosen, pulled;
    for (int i = 0; i < 20; ++i) {
        QScreen* to = roles->operatorScreen();
        chosen.push_back(switchTo(screen, background, [&] { roles->choose(to); }, to));
        QTest::qWait(200);
    }
    for (int i = 0; i < 20; ++i) {
        QScreen* stays = roles->operatorScreen();
        QScreen* gone = roles->drawScreen();
        pulled.push_back(switchTo(screen, background,
                                  [&] { roles->setScreensForTesting([stays] { return QList<QScreen*> {stays}; }); },
                                  stays));
        QTest::qWait(200);
        roles->setScreensForTesting([stays, gone] { return QList<QScreen*> {stays, gone}; });
        QTest::qWait(200);
    }
    QSize a = all[0]->geometry().size(), b = all[1]->geometry().size();
    std::printf("draw screen moved between %dx%d and %dx%d, full screen, names rolling:\n", a.width(), a.height(),
                b.width(), b.height());
    report("chosen in the menu to painted there", chosen);
    report("screen pulled out to painted on the other", pulled);
    return 0;
}
