/*
 * A full-screen frameless white dialog that shows one picture. showPicture builds it on the stack,
 * loads the file and runs it modally, doing nothing when the file does not load. exec grows the
 * window from a point at its centre to the full screen before the modal loop starts. The
 * start/stop key closes it; a left click posts that key when the caller asks for it; the
 * right-click menu closes the window or switches automatic scaling.
 */
#include "present/TfrmPicView.h"

#include "present/KeyMap.h"
#include "present/Pictures.h"
#include "present/ScreenRoles.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>

namespace lotavo::ui {

TfrmPicView::TfrmPicView(int startStopVirtualKey, bool mouseOnClick, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      m_startStopKey(startStopVirtualKey),
      m_mouseOnClick(mouseOnClick)
{
    showOnStage(this);
    setObjectName(QStringLiteral("frmPicView"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    // Opens on the screen of the window that asked for it, or else on the primary screen; with no
    // screen at all it falls back to 800 by 600.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setScreen(screen);
    setGeometry(screen ? screen->geometry() : QRect(0, 0, 800, 600));

    Image1 = new PictureView(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("关闭窗口"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("图片自动缩放"));
    N2->setObjectName(QStringLiteral("N2"));
    N2->setCheckable(true);
    connect(N1, &QAction::triggered, this, &TfrmPicView::N1Click);
    connect(N2, &QAction::triggered, this, &TfrmPicView::N2Click);
}

void TfrmPicView::showPicture(const QString& path, int startStopVirtualKey, bool mouseOnClick, QWidget* parent)
{
    TfrmPicView view(startStopVirtualKey, mouseOnClick, parent);
    // A picture that fails to load shows nothing and leaves no window.
    if (!view.loadPicture(path))
        return;
    view.exec();
}

bool TfrmPicView::loadPicture(const QString& path)
{
    return Image1->load(path);
}

int TfrmPicView::exec()
{
    QRect full = geometry();
    QRect start(full.center(), QSize(1, 1));
    setGeometry(start);
    // The animation belongs to the dialog and deletes itself when it ends after 300 ms, so it runs
    // while QDialog::exec below blocks.
    auto* opening = new QPropertyAnimation(this, "geometry", this);
    opening->setDuration(300);
    opening->setStartValue(start);
    opening->setEndValue(full);
    opening->start(QAbstractAnimation::DeleteWhenStopped);
    return QDialog::exec();
}

void TfrmPicView::N1Click()
{
    close();
}

void TfrmPicView::N2Click()
{
    Image1->setStretch(N2->isChecked());
}

void TfrmPicView::Image1Click()
{
    // The click posts the start/stop key to this dialog, so it goes through keyPressEvent like a
    // real press.
    if (m_mouseOnClick)
        postKeyPress(this, m_startStopKey);
}

void TfrmPicView::keyPressEvent(QKeyEvent* event)
{
    // A key still held from the press that opened the picture must not close it at once.
    if (!event->isAutoRepeat() && matchesVirtualKey(*event, m_startStopKey)) {
        accept();
        return;
    }
    // Not QDialog's handling: Esc and Enter are draw keys here, not dialog buttons.
    event->ignore();
}

void TfrmPicView::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release inside the window counts, so a press dragged out and released elsewhere does
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Image1Click();
}

void TfrmPicView::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu1->exec(event->globalPos());
}

void TfrmPicView::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The picture view is kept the size of the whole dialog, as the opening animation resizes it.
    Image1->setGeometry(rect());
}

}  // namespace lotavo::ui
