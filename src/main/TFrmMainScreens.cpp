// The screen the draw is shown on, the operator's screen beside it, and the windows that stay
// in front of the draw screen.
#include "main/TFrmMain.h"

#include "present/ScreenRoles.h"
#include "present/TFrmAniPop.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QScreen>

namespace lotavo::ui {

void TFrmMain::createScreenRoles()
{
    m_screens = new ScreenRoles(m_settings, this);
    showOnStage(this);
    if (QScreen* stage = m_screens->drawScreen()) {
        setScreen(stage);
        setGeometry(stage->availableGeometry());
    } else
        setGeometry(0, 0, 1024, 768);
    connect(m_screens, &ScreenRoles::drawScreenChanged, this, &TFrmMain::drawScreenMoved);
}

void TFrmMain::addScreenMenu(QMenu* setup)
{
    QMenu* menu = setup->addMenu(QStringLiteral("抽奖显示屏幕"));
    menu->setObjectName(QStringLiteral("mnuDrawScreen"));
    // The screens connected when the menu opens.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillScreenMenu(menu); });
    fillScreenMenu(menu);
}

void TFrmMain::fillScreenMenu(QMenu* menu)
{
    menu->clear();
    auto* group = new QActionGroup(menu);
    QScreen* current = m_screens->drawScreen();
    const QList<QScreen*> screens = m_screens->screens();
    for (int i = 0; i < screens.size(); ++i) {
        QScreen* screen = screens[i];
        QAction* action = menu->addAction(
            QStringLiteral("屏幕%1: %2").arg(i + 1).arg(ScreenRoles::describe(screen, m_screens->isPrimary(screen))));
        action->setCheckable(true);
        action->setChecked(screen == current);
        action->setEnabled(!m_locked);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, screen = QPointer<QScreen>(screen)] {
            if (screen)
                m_screens->choose(screen);
            takeKeyboardBack();
        });
    }
}

// The draw goes on where it is now shown, in the mode it had: nothing of the draw stops.
void TFrmMain::drawScreenMoved(QScreen* screen)
{
    if (!isVisible())
        return;
    if (m_fullScreen) {
        setGeometry(screen->geometry());
        showFullScreen();
    } else {
        setGeometry(screen->availableGeometry());
        showMaximized();
    }
    // The pop-up waiting for its key stays in front, as does any window the operator has open.
    if (m_pop && m_pop->isVisible()) {
        m_pop->raise();
        m_pop->activateWindow();
        ScreenRoles::raiseAlwaysOnTop();
    } else
        takeKeyboardBack();
}

}  // namespace lotavo::ui
