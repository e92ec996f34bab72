#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace lotavo::ui {

// The draw key of a presenter remote wherever the keyboard happens to be: over a menu left
// open on the draw screen it closes the menu and makes the press, and on the buttons of a
// message or confirmation it does what Space does there. The remote has no other key to
// reach the laptop with.
//
// Held down, the draw key and the pop-up's close key make one press: the system repeats a
// held key as a release and a press at the same moment, which Qt does not always mark as a
// repeat; such a press is dropped here, for every window but those that take typed text.
class DrawKeyFilter : public QObject {
public:
    // `drawKey` and `closeKey` tell the assigned keys at the moment; `press` hands the draw
    // key to the draw screen.
    DrawKeyFilter(QWidget& screen, std::function<int()> drawKey, std::function<int()> closeKey,
                  std::function<void(int)> press);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isScreenMenu(QObject* watched) const;
    bool isRepeat(QObject* watched, const QKeyEvent& key);

    QWidget& m_screen;
    std::function<int()> m_drawKey;
    std::function<int()> m_closeKey;
    std::function<void(int)> m_press;
    int m_releasedKey = 0;
    unsigned long m_releasedAt = 0;
};

}  // namespace lotavo::ui
