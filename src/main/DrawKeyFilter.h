#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace lotavo::ui {

// The keys of a presenter remote wherever the keyboard happens to be: over a menu left open
// on the draw screen or the winner pop-up, the draw key and the close key close the menu and
// act on the window as without it, and on the buttons of a message or confirmation the draw
// key does what Space does there. The remote has no other key to reach the laptop with.
//
// Held down, the draw key and the pop-up's close key make one press: the system repeats a
// held key as a release and a press at the same moment, which Qt does not always mark as a
// repeat; such a press is dropped here, for every window but those that take typed text.
class DrawKeyFilter : public QObject {
public:
    // `drawKey` and `closeKey` tell the assigned keys at the moment.
    DrawKeyFilter(QWidget& screen, std::function<int()> drawKey, std::function<int()> closeKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The draw screen or the pop-up when `watched` is one of their menus, else null.
    QWidget* menuOwner(QObject* watched) const;
    bool isRepeat(QObject* watched, const QKeyEvent& key);

    QWidget& m_screen;
    std::function<int()> m_drawKey;
    std::function<int()> m_closeKey;
    int m_releasedKey = 0;
    unsigned long m_releasedAt = 0;
};

}  // namespace lotavo::ui
