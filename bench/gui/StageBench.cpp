// Figures of a stage designed at 1920x1080 and shown on the display it runs on (run it under
// Xvfb at 3840x2160, see bench/gui-bench.sh): the CPU time per roll tick of ten scaled rolling
// labels, the time from the start/stop key to the painted pop-up of 201 scaled winners, and
// the time the draw screen takes to lay its stage again for another screen size.
#include "BenchDrawScreen.h"
#include "BenchSupport.h"

#include "draw/Gbk.h"
#include "main/settings/ScreenLayout.h"
#include "present/FontNames.h"
#include "present/TFrmAniPop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace lotavo;

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A program copy designed at 1920x1080 whose list has room for a press of 201.
std::string designedCopy(const char* data, int mode, int perPress)
{
    std::string folder = bench::scratchFolder() + "/mode" + std::to_string(mode);
    std::filesystem::copy(data, folder, std::filesystem::copy_options::recursive);
    {
        std::ofstream list(folder + "/Text.txt", std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 300; ++i)
            list << 3000 + i << ' ' << gbk::literal("欧阳建国") << ' ' << gbk::literal("国际市场发展部") << "\r\n";
    }
    IniStore settings(folder + "/lotavo.bin");
    layout::copyLayoutFile(settings, folder + "/Screen/1920x1080.ini", 1920, 1080);
    settings.writeBool("Option", "FirstRun", false);
    settings.writeInteger("Option", "ModeSelect", mode);
    settings.writeInteger("Option", "Time1Interval", 20);
    settings.writeInteger("JxNumber", "RzSpinEdit3", 250);
    settings.writeInteger("JxNumberAAT", "r3", perPress);
    settings.writeBool("Option", "frmAniPopAniMateOnShow", false);
    settings.writeBool("Option", "frmAniPopAniMateOnHide", false);
    settings.writeInteger("Option", "WindowMode", 2);
    return folder;
}

void runRoll(const char* data)
{
    std::string folder = designedCopy(data, 2, 10);
    IniStore settings(folder + "/lotavo.bin");
    bench::BenchDrawScreen draw(settings, folder);
    QTest::qWait(500);
    auto* label = draw.screen.findChild<QLabel*>(QStringLiteral("LblGdArea10"));
    PaintCounter ticks;
    label->installEventFilter(&ticks);
    double before = bench::cpuMilliseconds();
    QTest::qWait(5000);
    double cpu = bench::cpuMilliseconds() - before;
    label->removeEventFilter(&ticks);
    QSize size = draw.screen.size();
    std::printf("stage designed at 1920x1080 on %dx%d:\n", size.width(), size.height());
    std::printf("  %-56s %10.1f\n", "roll ticks per second, ten scaled labels", ticks.paints / 5.0);
    bench::report("  CPU per roll tick", ticks.paints ? cpu / ticks.paints : -1, "ms", 4);
}

// The end of the paint pass in which the first winner label is painted.
class WinnerPaintClock : public QObject {
public:
    QElapsedTimer clock;
    double painted = -1;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->inherits("lotavo::ui::WinnerLabel") && painted < 0 && !m_waiting) {
            m_waiting = true;
            QTimer::singleShot(0, this, [this] { painted = clock.nsecsElapsed() / 1e6; });
        }
        return false;
    }

private:
    bool m_waiting = false;
};

void runPopupAndRelay(const char* data)
{
    std::string folder = designedCopy(data, 1, 201);
    IniStore settings(folder + "/lotavo.bin");
    bench::BenchDrawScreen draw(settings, folder);
    ui::TFrmMain& screen = draw.screen;
    QTest::qWait(800);

    std::vector<double> latencies;
    for (int press = 0; press < 3; ++press) {
        WinnerPaintClock clock;
        qApp->installEventFilter(&clock);
        // Every page is turned, so that the pop-up closes.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QTest::keyRelease(&screen.popup(), Qt::Key_Space);
            QTest::keyClick(&screen.popup(), Qt::Key_Space);
        });
        QTimer::singleShot(400, [&] { closer.start(100); });
        clock.clock.start();
        QTest::keyClick(&screen, Qt::Key_Space);
        closer.stop();
        qApp->removeEventFilter(&clock);
        latencies.push_back(clock.painted);
        // A new level list for the next press: the first took nearly all of this one.
        QTest::qWait(300);
        if (screen.engine().state().currentLevel != 3)
            break;
    }
    std::printf("  %-56s", "key press to painted pop-up of 201 winners");
    for (double ms : latencies)
        std::printf(" %.1f", ms);
    std::printf(" ms\n");
    bench::report("  key press to painted pop-up of 201 scaled winners", latencies.front(), "ms", 50);

    // Another screen size: the window is given the other size, as when it moves to a screen
    // of another resolution, and the time runs until the stage is laid and painted.
    QSize full = screen.size();
    double worst = 0;
    for (QSize other : {QSize(1920, 1080), QSize(1366, 768), full}) {
        QElapsedTimer clock;
        clock.start();
        screen.setGeometry(QRect(QPoint(0, 0), other));
        if (!QTest::qWaitFor([&] { return screen.size() == other; }, 2000))
            std::printf("  the window did not take %dx%d\n", other.width(), other.height());
        screen.repaint();
        double ms = clock.nsecsElapsed() / 1e6;
        std::printf("  %-56s %10.1f ms\n", qPrintable(QStringLiteral("lay the stage again for %1x%2").arg(other.width()).arg(other.height())), ms);
        worst = std::max(worst, ms);
    }
    bench::report("  lay the stage again for another screen, worst", worst, "ms", 100);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    const char* data = argc > 1 ? argv[1] : "data";
    runRoll(data);
    runPopupAndRelay(data);
    return 0;
}
