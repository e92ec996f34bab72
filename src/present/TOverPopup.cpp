/*
 * Shows a frameless modal message window, laid out at 467 x 234 and scaled by the stage geometry
 * of the screen it opens on. A tiled picture fills the window, and a word-wrapped label covering
 * it carries the message. The label's event filter passes a left-button press, move and release to
 * PopupMemory to drag the window. A release after no movement counts as a click and accepts the
 * dialog. Keys become virtual keys in FormKeyDown, which accepts or calls the award-screen
 * callback. The font and colour come from PopupMemory at construction, can be changed from the
 * label's context menu and are saved back there.
 */
#include "present/TOverPopup.h"

#include "draw/DrawOptions.h"
#include "present/FontChooser.h"
#include "present/KeyMap.h"
#include "present/PopupBackground.h"
#include "present/QtText.h"
#include "present/ScreenRoles.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>

namespace lotavo::ui {

namespace {

// The window's size in the 1024 x 768 layout; each side goes through m_stage.toTarget before use.
constexpr int kWidth = 467;
constexpr int kHeight = 234;

// The window's picture, repeated over the window; without it a plain card, light under a dark
// message and dark under a light one, so the message still reads.
class TiledPicture : public PopupBackground {
public:
    TiledPicture(const QString& path, QWidget* parent) : PopupBackground(path, Fill::Tiled, parent) {}
    void setLightCard(bool light)
    {
        // Picks the card colours, and update() schedules a repaint so a font change shows on the
        // card at once.
        m_light = light;
        update();
    }

protected:
    // A vertical gradient, cream to tan for the light card or red to dark red for the dark one,
    // framed by a 3-pixel border in the contrasting colour.
    void paintCard(QPainter& p) override
    {
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0.0, m_light ? QColor(255, 248, 230) : QColor(190, 24, 28));
        g.setColorAt(1.0, m_light ? QColor(242, 214, 160) : QColor(110, 4, 8));
        p.fillRect(rect(), g);
        p.setPen(QPen(m_light ? QColor(176, 30, 24) : QColor(255, 204, 70), 3));
        // The pen's centre lies on half-pixel lines, so the 3-pixel border covers whole pixels
        // instead of being smeared over four.
        p.drawRect(QRectF(rect()).adjusted(4.5, 4.5, -5.5, -5.5));
    }

private:
    bool m_light = true;
};

}  // namespace

TOverPopup::TOverPopup(IniStore& settings, ProgramFolder folder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_memory(this, settings, "OverPopup"), m_folder(std::move(folder))
{
    setObjectName(QStringLiteral("TOverPopup"));
    showOnStage(this);
    setWindowTitle(QStringLiteral("抽取结束"));
    setModal(true);
    // Drawn for a 1024 x 768 screen, as large on a larger one as it is there.
    QScreen* shown = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // expandedTo keeps each side at least 1024 x 768: an 800 x 600 screen is laid out as 1024 x
    // 768, a 1920 x 1080 one as itself, and with no screen the empty size also becomes 1024 x 768.
    m_stage = StageGeometry::ofScreen((shown ? shown->geometry().size() : QSize()).expandedTo(QSize(1024, 768)));
    setFixedSize(m_stage.toTarget(kWidth), m_stage.toTarget(kHeight));

    // imgOverPopup is declared as a plain QWidget; the casts here and in applyFont rely on it
    // being this TiledPicture.
    imgOverPopup = new TiledPicture(fromPath(m_folder.file("Bmp/Background1.bmp")), this);
    static_cast<TiledPicture*>(imgOverPopup)->setPictureScale(m_stage.scale());
    imgOverPopup->setObjectName(QStringLiteral("imgOverPopup"));
    imgOverPopup->setGeometry(rect());

    AALabel1 = new QLabel(this);
    AALabel1->setObjectName(QStringLiteral("AALabel1"));
    // The label covers the whole window, so every press on the pop-up reaches it and its event
    // filter.
    AALabel1->setGeometry(rect());
    AALabel1->setAlignment(Qt::AlignCenter);
    AALabel1->setWordWrap(true);
    // Inside the picture's frame.
    AALabel1->setContentsMargins(m_stage.toTarget(26), m_stage.toTarget(20), m_stage.toTarget(26), m_stage.toTarget(20));
    AALabel1->setContextMenuPolicy(Qt::CustomContextMenu);
    AALabel1->installEventFilter(this);
    // A light text on the dark card, or a dark one on a light picture, stays sharp with it.
    auto* shadow = new QGraphicsDropShadowEffect(AALabel1);
    // At least 2 pixels each way, so the shadow stays visible when the stage is scaled below the
    // layout.
    shadow->setOffset(std::max(2, m_stage.toTarget(2)), std::max(2, m_stage.toTarget(2)));
    shadow->setBlurRadius(m_stage.toTarget(6));
    shadow->setColor(QColor(40, 0, 0, 200));
    AALabel1->setGraphicsEffect(shadow);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("设置字体"));
    N1->setObjectName(QStringLiteral("N1"));
    connect(N1, &QAction::triggered, this, &TOverPopup::N1Click);
    // The menu opens at the right-click point, mapped from label to screen coordinates.
    connect(AALabel1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(AALabel1->mapToGlobal(at)); });

    // Runs last, because applyFont needs the label and the tiled picture made above.
    FormCreate();
}

void TOverPopup::FormCreate()
{
    // Puts the window where PopupMemory remembers it, with {500, 300} passed as the fallback.
    m_memory.placeWindow({500, 300});
    // The stored font is scaled to the stage before use, and the card is chosen from the stored
    // colour.
    applyFont(m_stage.font(m_memory.font(28)), m_memory.colour(33));
}

void TOverPopup::applyFont(const QFont& font, const QColor& colour)
{
    AALabel1->setFont(font);
    QPalette palette = AALabel1->palette();
    palette.setColor(QPalette::WindowText, colour);
    AALabel1->setPalette(palette);
    // Dark text gets the light card: black (lightness 0) gives the light card, white (lightness
    // 255) the dark red one.
    static_cast<TiledPicture*>(imgOverPopup)->setLightCard(colour.lightness() < 128);
}

void TOverPopup::setMessage(const QString& text)
{
    AALabel1->setText(text);
}

QString TOverPopup::message() const
{
    return AALabel1->text();
}

void TOverPopup::setAwardScreen(int awardScreenKey, std::function<void(bool all)> open)
{
    m_awardScreenKey = awardScreenKey;
    m_openAwardScreen = std::move(open);
}

void TOverPopup::keyPressEvent(QKeyEvent* event)
{
    // The key that made the level's last press may still be held: only a new press counts.
    if (event->isAutoRepeat())
        return;
    // Keys that map to virtual key 0 are dropped; every other key goes through FormKeyDown.
    if (int vk = virtualKeyOf(*event))
        FormKeyDown(vk);
    // Only Escape is passed on to QDialog, which rejects the dialog on it; other keys never reach
    // QDialog.
    if (event->key() == Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

void TOverPopup::FormKeyDown(int virtualKey)
{
    // The three checks are independent: a key equal to both the draw key and the award-screen key
    // closes the window and also opens the screen.
    if (virtualKey == vk::Space || virtualKey == m_drawKey)
        accept();
    if (virtualKey == m_awardScreenKey && m_openAwardScreen)
        m_openAwardScreen(true);
    if (virtualKey == vk::End && m_openAwardScreen)
        m_openAwardScreen(false);
}

void TOverPopup::AALabel1Click()
{
    accept();
}

bool TOverPopup::eventFilter(QObject* watched, QEvent* event)
{
    // A null result means the event is not a mouse event for PopupMemory to handle on the label,
    // so it goes to QDialog as usual.
    QMouseEvent* mouse = PopupMemory::dragEvent(watched, AALabel1, event);
    if (!mouse)
        return QDialog::eventFilter(watched, event);
    switch (mouse->type()) {
    case QEvent::MouseButtonPress:
        // Other buttons are not consumed, so a right click still reaches the label for its context
        // menu.
        if (mouse->button() != Qt::LeftButton)
            return false;
        AALabel1MouseDown(*mouse);
        return true;
    case QEvent::MouseMove:
        AALabel1MouseMove(*mouse);
        // A move is consumed only while a drag is under way.
        return m_memory.dragging();
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton && m_memory.dragging()) {
            // The click is decided before AALabel1MouseUp sets m_clickAttached back to true, and
            // the release must also lie inside the label.
            bool click = m_clickAttached && AALabel1->rect().contains(mouse->position().toPoint());
            AALabel1MouseUp();
            if (click)
                AALabel1Click();
            return true;
        }
        // A release of another button, or one with no drag in progress, is left to the label.
        return false;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TOverPopup::AALabel1MouseDown(const QMouseEvent& event)
{
    m_memory.press(event);
}

void TOverPopup::AALabel1MouseMove(const QMouseEvent& event)
{
    // Once the window has moved, letting the button go must not close it.
    if (m_memory.move(event))
        m_clickAttached = false;
}

void TOverPopup::AALabel1MouseUp()
{
    m_memory.release();
    // Re-arms the click for the next press.
    m_clickAttached = true;
}

void TOverPopup::N1Click()
{
    QFont font = AALabel1->font();
    QColor colour = AALabel1->palette().color(QPalette::WindowText);
    // A cancelled choice leaves the font, the colour and the settings unchanged.
    if (!chooseFontAndColour(this, font, colour))
        return;
    applyFont(font, colour);
    // The name goes under the spelling the key has always been written with.
    m_memory.saveFont(font, colour, "Fontname", m_stage.scale());
}

void TOverPopup::keepClearOf(const QRect& area)
{
    // Forwards to PopupMemory, which holds the window's placement.
    m_memory.keepClearOf(area);
}

}  // namespace lotavo::ui
