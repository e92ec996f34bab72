#pragma once

#include "main/settings/DrawScreenChoice.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QScreen;
class QWidget;

namespace lotavo {
class IniStore;
}

namespace lotavo::ui {

// The screen the audience sees the draw on and the one the operator's windows open on, as
// the operator chose them (`Option` `DrawScreenName`, `DrawScreenWidth`, `DrawScreenHeight`)
// among the screens connected now. Windows marked with showOnStage() follow the draw's screen;
// dialogs and messages open on the operator's. A screen plugged in or pulled out moves what is
// shown to where it belongs, without stopping anything. A window of the show coming up leaves
// the always-on-top windows in front.
class ScreenRoles : public QObject {
    Q_OBJECT
public:
    explicit ScreenRoles(IniStore& settings, QObject* parent = nullptr);
    ~ScreenRoles() override;

    // The draw screen's roles, for windows that have no draw screen at hand; null before it exists.
    static ScreenRoles* current();

    QList<QScreen*> screens() const;
    QScreen* drawScreen() const;
    QScreen* operatorScreen() const;
    bool twoScreens() const { return operatorScreen() != drawScreen(); }
    // "HDMI-1  1366×768", with "(主屏幕)" for the primary one.
    static QString describe(const QScreen* screen, bool primary);
    bool isPrimary(const QScreen* screen) const;

    // The operator chose the screen of the draw: stored, and everything on stage moves there.
    void choose(QScreen* screen);

    // The windows that keep above every other one (the floating window, the fading messages)
    // brought in front again: without a window manager nobody else does it.
    static void raiseAlwaysOnTop();

    // Use only for testing: the screens as if these were connected; called again, the
    // change is handled as a screen plugged in or pulled out.
    void setScreensForTesting(std::function<QList<QScreen*>()> screens);

signals:
    // The draw moved to another screen; the stage's windows are already there.
    void drawScreenChanged(QScreen* screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<screens::Screen> facts(const QList<QScreen*>& list) const;
    QScreen* operatorScreenBeside(QScreen* drawScreen) const;
    void screensChanged();
    void follow(QScreen* target);
    void placeOperatorWindow(QWidget* window);
    // Moves a window onto `screen`: full-screen-sized windows fill it, others keep their place
    // relative to the screen they were on.
    static void moveWindow(QWidget* window, QScreen* screen, const QRect& from);

    IniStore& m_settings;
    std::function<QList<QScreen*>()> m_screensForTesting;
    QPointer<QScreen> m_drawScreen;
    QRect m_drawGeometry;
};

// Marks a top-level window as part of what the audience sees: it opens on, and follows, the
// draw's screen.
void showOnStage(QWidget* window);
bool isOnStage(const QWidget* window);

// Marks a window that stays open beside the draw for the operator (the floating winners
// window): the draw coming onto its screen moves it to the operator's.
void keepForOperator(QWidget* window);

}  // namespace lotavo::ui
