/*
 * Decides which screen shows the draw and which screen the operator's windows use. The draw screen
 * is the stored name and size matched against the connected screens; the operator's screen is
 * chosen beside it, and both fall back to the primary. Screen signals are deferred to
 * screensChanged, which moves windows through follow and then recentres operator windows that are
 * on no screen. An application-wide event filter raises always-on-top windows and moves newly
 * shown dialogs to the operator's screen.
 */
#include "present/ScreenRoles.h"

#include "main/settings/IniStore.h"
#include "present/QtText.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace lotavo::ui {

namespace {

ScreenRoles* g_current = nullptr;

// Dynamic property names: a window with one of them set to true is treated as a stage window or an
// operator window.
constexpr const char* kStage = "lotavoStage";
constexpr const char* kOperators = "lotavoOperators";

QRect centredIn(const QRect& area, QSize size)
{
    // A window larger than the area is shrunk to it, so the result never starts before the area's
    // corner.
    size = size.boundedTo(area.size());
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
            size.width(), size.height()};
}

}  // namespace

void showOnStage(QWidget* window)
{
    window->setProperty(kStage, true);
}

bool isOnStage(const QWidget* window)
{
    return window->property(kStage).toBool();
}

void keepForOperator(QWidget* window)
{
    window->setProperty(kOperators, true);
}

ScreenRoles::ScreenRoles(IniStore& settings, QObject* parent) : QObject(parent), m_settings(settings)
{
    g_current = this;
    // Handled once Qt has settled the change: the screen pulled out is gone from the list then.
    auto later = [this] { QTimer::singleShot(0, this, &ScreenRoles::screensChanged); };
    connect(qApp, &QGuiApplication::screenAdded, this, later);
    connect(qApp, &QGuiApplication::screenRemoved, this, later);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, later);
    qApp->installEventFilter(this);
    // Remembered together with its geometry, so follow can tell a real change from a repeated
    // signal.
    m_drawScreen = drawScreen();
    if (m_drawScreen)
        m_drawGeometry = m_drawScreen->geometry();
}

ScreenRoles::~ScreenRoles()
{
    if (g_current == this)
        g_current = nullptr;
}

ScreenRoles* ScreenRoles::current()
{
    return g_current;
}

QList<QScreen*> ScreenRoles::screens() const
{
    return m_screensForTesting ? m_screensForTesting() : QGuiApplication::screens();
}

bool ScreenRoles::isPrimary(const QScreen* screen) const
{
    return screen && screen == QGuiApplication::primaryScreen();
}

std::vector<screens::Screen> ScreenRoles::facts(const QList<QScreen*>& list) const
{
    std::vector<screens::Screen> out;
    for (QScreen* screen : list)
        out.push_back({screen->name().toStdString(), screen->geometry().width(), screen->geometry().height(),
                       isPrimary(screen)});
    return out;
}

QScreen* ScreenRoles::drawScreen() const
{
    QList<QScreen*> list = screens();
    screens::Stored stored {fromGbk(m_settings.readString("Option", "DrawScreenName", "")).toStdString(),
                            m_settings.readInteger("Option", "DrawScreenWidth", 0),
                            m_settings.readInteger("Option", "DrawScreenHeight", 0)};
    int index = screens::drawScreen(facts(list), stored);
    // A negative index means no screen suits, and the primary is used then.
    return index < 0 ? QGuiApplication::primaryScreen() : list[index];
}

QScreen* ScreenRoles::operatorScreen() const
{
    return operatorScreenBeside(drawScreen());
}

QScreen* ScreenRoles::operatorScreenBeside(QScreen* drawScreen) const
{
    QList<QScreen*> list = screens();
    int draw = int(list.indexOf(drawScreen));
    int index = screens::operatorScreen(facts(list), draw);
    return index < 0 ? QGuiApplication::primaryScreen() : list[index];
}

QString ScreenRoles::describe(const QScreen* screen, bool primary)
{
    QSize size = screen->geometry().size();
    QString text = QStringLiteral("%1  %2×%3").arg(screen->name()).arg(size.width()).arg(size.height());
    return primary ? text + QStringLiteral(" (主屏幕)") : text;
}

void ScreenRoles::choose(QScreen* screen)
{
    if (!screen)
        return;
    // The audience sees the move first; the settings file is written after.
    follow(screen);
    m_settings.writeString("Option", "DrawScreenName", toGbk(screen->name()));
    m_settings.writeInteger("Option", "DrawScreenWidth", screen->geometry().width());
    m_settings.writeInteger("Option", "DrawScreenHeight", screen->geometry().height());
}

void ScreenRoles::setScreensForTesting(std::function<QList<QScreen*>()> screens)
{
    m_screensForTesting = std::move(screens);
    screensChanged();
}

void ScreenRoles::screensChanged()
{
    follow(drawScreen());
    // A window of the operator's left on a screen that is gone comes back where it can be used.
    QList<QScreen*> list = screens();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Popups are skipped, and stage windows have already been moved by follow.
        if (!window->isVisible() || isOnStage(window) || (window->windowType() & Qt::Popup) == Qt::Popup)
            continue;
        QPoint centre = window->frameGeometry().center();
        bool seen =
            std::any_of(list.begin(), list.end(), [&](QScreen* s) { return s->geometry().contains(centre); });
        if (!seen)
            placeOperatorWindow(window);
    }
}

void ScreenRoles::follow(QScreen* target)
{
    // The same screen with the same geometry means there is nothing to do. A resolution change on
    // the same screen still moves the stage.
    if (!target || (target == m_drawScreen && target->geometry() == m_drawGeometry))
        return;
    QScreen* own = operatorScreenBeside(target);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        // Stage windows are moved relative to the old draw geometry, which m_drawGeometry still
        // holds at this point.
        if (isOnStage(window))
            moveWindow(window, target, m_drawGeometry);
        else if (window->property(kOperators).toBool() && own != target &&
                 target->geometry().contains(window->frameGeometry().center()))
            moveWindow(window, own, target->geometry());
    }
    // Updated after the moves, which needed the old geometry, and before the signal, so listeners
    // see the new screen.
    m_drawScreen = target;
    m_drawGeometry = target->geometry();
    emit drawScreenChanged(target);
}

void ScreenRoles::moveWindow(QWidget* window, QScreen* screen, const QRect& from)
{
    // A maximised window takes the available area and leaves panels free; other windows take the
    // whole screen.
    const QRect area = window->isMaximized() ? screen->availableGeometry() : screen->geometry();
    // A window exactly the old screen's size counts as full-screen sized and is stretched to the
    // new screen.
    bool fills = window->isFullScreen() || window->isMaximized() || (from.isValid() && window->size() == from.size());
    if (window->screen() != screen)
        window->setScreen(screen);
    if (fills) {
        window->setGeometry(area);
        return;
    }
    // Where it was on the other screen, in proportion, and wholly on this one.
    QRect old = window->geometry();
    QRect source = from.isValid() ? from : old;
    // The offset is kept as a fraction of the old screen. At x 480 on a 1920-wide screen starting
    // at 0, fx is 0.25, so on a 1280-wide screen the window lands at 320.
    double fx = source.width() > 0 ? double(old.x() - source.x()) / source.width() : 0.0;
    double fy = source.height() > 0 ? double(old.y() - source.y()) / source.height() : 0.0;
    QSize size = old.size().boundedTo(area.size());
    // Clamped so the window, shrunk to fit, lies wholly inside the area.
    int left = std::clamp(area.x() + int(fx * area.width()), area.x(), area.x() + area.width() - size.width());
    int top = std::clamp(area.y() + int(fy * area.height()), area.y(), area.y() + area.height() - size.height());
    window->setGeometry(QRect(QPoint(left, top), size));
}

void ScreenRoles::placeOperatorWindow(QWidget* window)
{
    QScreen* screen = operatorScreen();
    if (!screen)
        return;
    if (window->screen() != screen)
        window->setScreen(screen);
    QRect frame = window->frameGeometry();
    QRect placed = centredIn(screen->availableGeometry(), frame.size());
    // The frame is centred, and the offset between the frame corner and the client corner is added
    // to get the position passed to move.
    window->move(placed.topLeft() + (window->geometry().topLeft() - frame.topLeft()));
}

void ScreenRoles::raiseAlwaysOnTop()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            window->raise();
}

bool ScreenRoles::eventFilter(QObject* watched, QEvent* event)
{
    bool shown = event->type() == QEvent::Show;
    // Only Show and WindowActivate events of top-level widgets matter. Every event is passed on
    // and never consumed.
    if (!(shown || event->type() == QEvent::WindowActivate) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow())
        return QObject::eventFilter(watched, event);
    if (isOnStage(window))
        QTimer::singleShot(0, this, &ScreenRoles::raiseAlwaysOnTop);
    // Dialogs and messages are the operator's: they open on the operator's screen, whoever
    // their parent is, unless they are part of the show.
    else if (shown && qobject_cast<QDialog*>(window) && twoScreens()) {
        QScreen* screen = operatorScreen();
        // Not placed yet, a dialog is centred on its parent after this: right when the parent
        // is one of the operator's windows.
        QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        // WA_Moved tells a dialog already positioned by code apart from one that Qt will centre on
        // its parent.
        bool placed = window->testAttribute(Qt::WA_Moved);
        QRect where = placed ? window->frameGeometry() : parent ? parent->frameGeometry() : QRect();
        bool besideTheOperator =
            screen->geometry().contains(where.center()) && (placed || (parent && !isOnStage(parent)));
        if (!besideTheOperator)
            placeOperatorWindow(window);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lotavo::ui
