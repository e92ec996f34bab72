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
#include "present/WinnerLabel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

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

// A program copy designed at 1920x1080 whose list has room for a press of 201. The names are
// as many different characters as a company's, so that a press draws glyphs it has not drawn.
std::string designedCopy(const char* data, int mode, int perPress)
{
    std::string folder = bench::scratchFolder() + "/mode" + std::to_string(mode);
    std::filesystem::copy(data, folder, std::filesystem::copy_options::recursive);
    {
        const QString family = QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾萧田董潘袁蔡蒋余于杜叶程魏苏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤");
        const QString given = QStringLiteral("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英华玉萍红娥玲芬芳燕彩春菊兰凤洁梅琳素云莲真环雪荣爱妹霞香月莺媛艳瑞凡佳嘉琼勤珍贞莉桂娣叶璧璐娅琦晶妍茜秋珊莎锦黛青倩婷姣婉娴瑾颖露瑶怡婵雁蓓纨仪荷丹蓉眉君琴蕊薇菁梦岚苑婕馨瑗琰韵融园艺咏卿聪澜纯毓悦昭冰爽琬茗羽希宁欣飘育滢馥筠柔竹霭凝晓欢霄枫芸菲寒伊亚宜可姬舒影荔枝思丽");
        std::ofstream list(folder + "/Text.txt", std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 300; ++i) {
            QString name = QString(family[i % family.size()]) + given[(i * 7) % given.size()] + given[(i * 13 + 5) % given.size()];
            list << 3000 + i << ' ' << gbk::fromUtf8(name.toStdString()) << ' ' << gbk::literal("国际市场发展部") << "\r\n";
        }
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

// A press shows mostly characters the screen has not drawn yet: the processor time to paint 201
// winners of characters never drawn before, with their shadows, at the size of a 4K pop-up.
void runColdNames()
{
    QImage page(QSize(3840, 2160), QImage::Format_ARGB32_Premultiplied);
    page.setDevicePixelRatio(2);
    page.fill(Qt::darkRed);
    QFont font = ui::storedFont(QStringLiteral("黑体"), 24);
    char32_t next = 0x5000;  // characters no other figure here draws
    std::vector<std::unique_ptr<ui::WinnerLabel>> labels;
    for (int i = 0; i < 201; ++i) {
        QString name = QString::number(3000 + i) + QLatin1Char(' ');
        for (int c = 0; c < 3; ++c)
            name += QString::fromUcs4(&++next, 1);
        labels.push_back(std::make_unique<ui::WinnerLabel>(name, font, nullptr));
        labels.back()->setColour(QColor(255, 215, 0));
    }
    double before = bench::cpuMilliseconds();
    QPainter painter(&page);
    for (size_t i = 0; i < labels.size(); ++i)
        labels[i]->render(&painter, QPoint(int(i % 6) * 300, int(i / 6) * 30), QRegion(), QWidget::DrawChildren);
    bench::report("  CPU to paint 201 winners of new characters at 4K", bench::cpuMilliseconds() - before, "ms", 50);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    const char* data = argc > 1 ? argv[1] : "data";
    runColdNames();
    runRoll(data);
    runPopupAndRelay(data);
    return 0;
}
