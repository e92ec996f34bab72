/*
 * Sees every key event of the application before its widget, as TFrmMain installs it on qApp.
 * eventFilter first asks isRepeat, which stores the last real release of the draw or close key and
 * swallows a press of that key stamped with the same moment. It then closes menus of the draw
 * screen or pop-up and resends the key to their window, and finally turns the draw key on message
 * buttons into Space. The assigned keys are asked for on each event, so a new assignment applies
 * at once.
 */
#include "main/DrawKeyFilter.h"

#include "draw/DrawOptions.h"
#include "present/KeyMap.h"
#include "present/TFrmAniPop.h"
#include "present/TfrmHintValid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

namespace lotavo::ui {

// Parented to the screen, so it is destroyed with it.
DrawKeyFilter::DrawKeyFilter(QWidget& screen, std::function<int()> drawKey, std::function<int()> closeKey)
    : QObject(&screen), m_screen(screen), m_drawKey(std::move(drawKey)), m_closeKey(std::move(closeKey))
{
}

bool DrawKeyFilter::isRepeat(QObject* watched, const QKeyEvent& key)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Text-taking widgets, synthesized events and events without a timestamp are never repeats:
    // the same-moment test needs a real timestamp.
    if (!widget || widget->testAttribute(Qt::WA_InputMethodEnabled) || isSynthesized(key) || key.timestamp() == 0)
        return false;
    if (!matchesVirtualKey(key, m_drawKey()) && !matchesVirtualKey(key, m_closeKey()))
        return false;
    // Releases are only recorded, never swallowed.
    if (key.type() == QEvent::KeyRelease) {
        if (!key.isAutoRepeat()) {
            m_releasedKey = key.key();
            m_releasedAt = key.timestamp();
        }
        return false;
    }
    return key.isAutoRepeat() || (key.key() == m_releasedKey && key.timestamp() == m_releasedAt);
}

QWidget* DrawKeyFilter::menuOwner(QObject* watched) const
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu)
        return nullptr;
    QWidget* owner = menu->parentWidget();
    // Climbs past submenus and child widgets to the window owning the top menu.
    while (owner && (!owner->isWindow() || qobject_cast<QMenu*>(owner)))
        owner = owner->parentWidget();
    // The other windows keep their menus' keys: there the keys have no part in the draw.
    return owner == &m_screen || dynamic_cast<TFrmAniPop*>(owner) ? owner : nullptr;
}

bool DrawKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (isRepeat(watched, *key))
        return true;
    const int drawKey = m_drawKey();
    QWidget* owner = menuOwner(watched);
    if (owner && event->type() == QEvent::KeyPress &&
        (matchesVirtualKey(*key, drawKey) || matchesVirtualKey(*key, m_closeKey()))) {
        // Closes each open popup, submenus included, until none is active.
        while (QWidget* open = QApplication::activePopupWidget())
            open->close();
        if (!key->isAutoRepeat())
            QCoreApplication::sendEvent(owner, key);
        return true;
    }
    if (!matchesVirtualKey(*key, drawKey))
        return false;

    auto* button = qobject_cast<QAbstractButton*>(watched);
    QWidget* window = button ? button->window() : nullptr;
    // Space already works on buttons, so a draw key assigned to Space needs no translation.
    if (drawKey == vk::Space || !window || !(qobject_cast<QMessageBox*>(window) || dynamic_cast<TfrmHintValid*>(window)))
        return false;
    // A held key answers nothing: only a new press does.
    if (key->isAutoRepeat())
        return true;
    // Sent with the event's own type, so the button gets both press and release of Space and
    // clicks as for a real Space key.
    QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(button, &space);
    return true;
}

}  // namespace lotavo::ui
