// A window with Chinese captions started with and without the operator's look (the scale
// chosen for the screen, Qt's Chinese translation, the CJK UI face), ending at its first
// paint: bench/gui-bench.sh times both to give what the look adds to the start-up.
//   OperatorLookStart [--plain]
#include "present/OperatorLook.h"
#include "present/ScreenScale.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdlib>
#include <cstring>
#include <optional>

class PaintOnce : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QTimer::singleShot(0, [] { std::_Exit(0); }); }
};

int main(int argc, char** argv)
{
    const bool plain = argc > 1 && std::strcmp(argv[1], "--plain") == 0;
    std::optional<lotavo::ui::ScreenScale> scale;
    if (!plain)
        scale.emplace();
    QApplication app(argc, argv);
    scale.reset();
    if (!plain) {
        lotavo::ui::installQtTranslation(app);
        lotavo::ui::useOperatorFont();
    }
    PaintOnce window;
    window.setWindowTitle(QStringLiteral("look"));
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QToolBar(&window);
    for (const char* caption : {"界面", "设定", "工具", "帮助"})
        bar->addAction(QString::fromUtf8(caption));
    layout->addWidget(bar);
    layout->addWidget(new QLabel(QStringLiteral("您的抽奖名单为空白,请录入名单后进入本功能 Lotavo 2026"), &window));
    window.showFullScreen();
    return QApplication::exec();
}
