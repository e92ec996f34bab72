/*
 * Runs the full-screen award screen, where winners scroll under two title lines and a logo.
 * showLines builds the dialog, fills and starts the credits and runs it modally. The constructor
 * creates widgets and menus, then FormCreate reads the AwardScreen settings and places everything
 * through a StageGeometry sized to the parent's screen. Holding Control enters a design mode in
 * which the MoverSizer attaches to whichever control the pointer enters; releasing Control stores
 * the credits' rectangle. Every close ends in done() and FormClose, which writes fonts, colours,
 * captions and positions, storing untouched values unchanged through designPositionOf and
 * pointsToStore.
 */
#include "present/TAwardShow.h"

#include "draw/DrawOptions.h"
#include "draw/AtomicFile.h"
#include "main/settings/IniStore.h"
#include "present/DesignStatusLabel.h"
#include "present/FontNames.h"
#include "present/KeyMap.h"
#include "present/MoverSizer.h"
#include "present/Pictures.h"
#include "present/QtText.h"
#include "present/ReadableColour.h"
#include "present/ScrollText.h"
#include "present/SmoothLabel.h"
#include "present/SoundPlayer.h"
#include "present/TextEffectKeys.h"
#include "present/ScreenRoles.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>

namespace lotavo::ui {

namespace {

constexpr const char* kSection = "AwardScreen";
// Key codes compared with what virtualKeyOf returns, to change the scroll step.
constexpr int kPageUp = 0x21;
constexpr int kPageDown = 0x22;

}  // namespace

TAwardShow::TAwardShow(AwardScreenContext context, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint), m_context(std::move(context))
{
    setObjectName(QStringLiteral("AwardShow"));
    showOnStage(this);
    setWindowTitle(QStringLiteral("抽奖名单"));
    setModal(true);
    // Keys go to the window first; the credits never take them.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // FormCreate uses the widgets made just before it, and the menus must exist before the first
    // context-menu event reaches eventFilter.
    createComponents();
    createMenus();
    FormCreate();
}

void TAwardShow::showLines(AwardScreenContext context, const QStringList& lines, QWidget* parent)
{
    // A local dialog: exec blocks until it closes, and the window is destroyed on return.
    TAwardShow screen(std::move(context), parent);
    screen.setLines(lines);
    screen.startScrolling();
    screen.showFullScreen();
    screen.raise();
    screen.activateWindow();
    screen.exec();
}

void TAwardShow::createComponents()
{
    setAutoFillBackground(true);

    AAScrollText1 = new ScrollText(this);
    AAScrollText1->setObjectName(QStringLiteral("AAScrollText1"));

    Image1 = new PictureView(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setBackgroundColour(QColor());
    Image1->setCentered(true);

    AALabel1 = new SmoothLabel(this);
    AALabel1->setObjectName(QStringLiteral("AALabel1"));
    AALabel2 = new SmoothLabel(this);
    AALabel2->setObjectName(QStringLiteral("AALabel2"));

    // Mouse moves and enters on each control reach eventFilter, so design mode can attach the
    // resizer to the control under the pointer.
    for (QWidget* control : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(AAScrollText1),
                             static_cast<QWidget*>(AALabel1), static_cast<QWidget*>(AALabel2)}) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }

    // The shadow is stronger here: the credits' backgrounds are dark.
    lblDesignStatus = createDesignStatusLabel(this, QPoint(8, 16), QPalette::WindowText, 200);

    Resizer1 = new MoverSizer(this);
}

void TAwardShow::FormCreate()
{
    IniStore& s = m_context.settings;
    // Uses the parent's screen, otherwise the primary one, and a 1024×768 area if there is
    // neither.
    QScreen* shown = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QApplication::primaryScreen();
    // The screen the draw runs on: with a projector beside the desktop, that is where the
    // audience looks.
    const QRect screenArea = shown ? shown->geometry() : QRect(0, 0, 1024, 768);
    const int w = screenArea.width(), h = screenArea.height();
    setGeometry(screenArea);
    // The stored design size, or the screen itself when there is none.
    m_stage = StageGeometry::of(s, screenArea.size());

    // HandMove marks a credits rectangle saved from design mode. Its defaults are in design units;
    // with 1024×768 that means top 153, width 1024 and height 640, with width and height at least
    // 1.
    if (s.readBool(kSection, "HandMove", false)) {
        const QSize design = m_stage.design();
        auto read = [&](const char* key, int fallback) { return StageGeometry::clamped(s.readInteger(kSection, key, fallback)); };
        placeOnStage(AAScrollText1, m_stage,
                     QRect(read("HandLeft", 1), read("HandTop", design.height() / 5), std::max(1, read("HandWidth", design.width())),
                           std::max(1, read("HandHeight", design.height() - design.height() / 6))));
    } else {
        // Without a saved rectangle, screen pixels are used directly. For example, 1920×1080 gives
        // (24, 216, 1920×900), converted to design units only when it is stored.
        AAScrollText1->setGeometry(24, h / 5, w, h - h / 6);
    }

    TextEffect creditsEffect = readTextEffect(s, "ScrollText1");
    // The credits' and the titles' own look until an effect is chosen: a shadow that stays
    // visible on a large screen.
    TextEffect ownLook;
    ownLook.shadow = true;
    // The offset grows with the screen: 1080 lines give 2 px and 2160 give 4.
    ownLook.shadowOffsetX = ownLook.shadowOffsetY = std::max(2, h / 540);
    // A missing Shadow key means no effect was ever stored, so the own look is used.
    if (!s.hasKey("ScrollText1", "Shadow"))
        creditsEffect = ownLook;
    AAScrollText1->setItemEffect(creditsEffect);
    // The stored step, default 1; PageUp and PageDown change it later.
    AAScrollText1->setStep(s.readInteger(kSection, "ScrollDelay", 1));

    QFont credits = AAScrollText1->itemFont();
    QString creditsName = fromGbk(s.readString(kSection, "Fontname", ""));
    credits.setFamily(creditsName.isEmpty() ? QStringLiteral("黑体") : creditsName);
    int creditsSize = s.readInteger(kSection, "Fontsize", 20);
    // Non-positive sizes become 20 and larger ones are capped at 1000 before scaling.
    credits.setPointSizeF(m_stage.fontPoints(creditsSize > 0 ? std::min(creditsSize, 1000) : 20));
    AAScrollText1->setItemFont(credits);

    QColor back = toQColor(s.readInteger(kSection, "BackColor", 33));
    AAScrollText1->setBackColour(back);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, back);
    setPalette(palette);
    AAScrollText1->setItemColour(readableOn(toQColor(s.readInteger(kSection, "FontColor", 33)), back));

    TextEffect titleEffect = readTextEffect(s, kSection);
    if (!s.hasKey(kSection, "Shadow"))
        titleEffect = ownLook;
    AALabel1->setEffect(titleEffect);
    AALabel2->setEffect(titleEffect);
    AALabel1->setText(fromGbk(s.readString(kSection, "LabelCaption1", toGbk(m_context.mainCaption))));
    AALabel2->setText(fromGbk(s.readString(kSection, "LabelCaption2", gbk::literal("抽 奖 名 单"))));
    int titleSize = s.readInteger(kSection, "LabelFontSize", 22);
    QFont title = storedFont(fromGbk(s.readString(kSection, "LabelFontname", "")),
                             titleSize > 0 ? std::min(titleSize, 1000) : 22);
    AALabel1->setFont(m_stage.font(title));
    AALabel2->setFont(m_stage.font(title));
    QColor titleColour = readableOn(toQColor(s.readInteger(kSection, "LabelFontColor", 22)), back);
    AALabel1->setColour(titleColour);
    AALabel2->setColour(titleColour);
    // Reads a stored design position with both coordinates clamped.
    auto at = [&](const char* left, const char* top, QPoint fallback) {
        return QPoint(StageGeometry::clamped(s.readInteger(kSection, left, fallback.x())),
                      StageGeometry::clamped(s.readInteger(kSection, top, fallback.y())));
    };
    placeOnStage(AALabel1, m_stage, at("Label1Left", "Label1Top", QPoint(23, 43)));
    placeOnStage(AALabel2, m_stage, at("Label2Left", "Label2Top", QPoint(23, 43)));

    std::string logo = m_context.folder.resolve(s.readString(kSection, "Image", ""));
    // The logo is sized by scaling its picture size. Without one it gets zero size, but it is
    // still placed so its position is kept for storing.
    if (!logo.empty() && fileExists(logo) && Image1->load(fromPath(logo)))
        Image1->resize(m_stage.toTarget(QRect(QPoint(), Image1->pictureSize())).size());
    else
        Image1->resize(0, 0);
    placeOnStage(Image1, m_stage, at("ImageLeft", "ImageTop", QPoint(1, 1)));

    // Values 1, 2 and 3 mean left, centre and right; any other value keeps the credits' default
    // alignment.
    switch (s.readInteger("Option", "AwardScreen", 2)) {
    case 1: AAScrollText1->setAlignment(Qt::AlignLeft); break;
    case 2: AAScrollText1->setAlignment(Qt::AlignHCenter); break;
    case 3: AAScrollText1->setAlignment(Qt::AlignRight); break;
    default: break;
    }

    m_context.musicPath = fromPath(m_context.folder.resolve(s.readString(kSection, "Sound", "")));
    // Plays the stored sound only when its file exists; the shared musicPath keeps the resolved
    // path either way.
    if (!m_context.musicPath.isEmpty() && fileExists(toPath(m_context.musicPath)))
        m_context.sounds.play(m_context.musicPath, true);

    // The titles stay above the credits whatever their places.
    AALabel1->raise();
    AALabel2->raise();
    Image1->raise();
    // The design status label is raised last so nothing covers it.
    lblDesignStatus->raise();
}

void TAwardShow::setLines(const QStringList& lines)
{
    AAScrollText1->setLines(lines);
}

// The first page of winners is up at once; the audience does not wait for it to climb in.
void TAwardShow::startScrolling()
{
    // Jumps straight to the first page's position before scrolling starts.
    AAScrollText1->setPosition(AAScrollText1->firstPagePosition());
    AAScrollText1->start();
}

void TAwardShow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Keeps the status label above everything after a resize.
    lblDesignStatus->raise();
}

void TAwardShow::keyPressEvent(QKeyEvent* event)
{
    // The Qt key is mapped to a virtual-key code, so all comparisons below use those codes.
    int virtualKey = virtualKeyOf(*event);
    // The key that opened the screen, held a moment too long, must not close it again.
    if (!(event->isAutoRepeat() && isCloseKey(virtualKey)))
        FormKeyDown(virtualKey);
    event->accept();
}

// Escape, End, or the key configured by the draw screen.
bool TAwardShow::isCloseKey(int virtualKey) const
{
    return virtualKey == vk::Escape || virtualKey == vk::End || virtualKey == m_context.closeKey;
}

void TAwardShow::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeated releases are skipped, so only the real release of Control stores the layout.
    if (!event->isAutoRepeat())
        FormKeyUp(virtualKeyOf(*event));
    event->accept();
}

void TAwardShow::FormKeyDown(int virtualKey)
{
    // Zero is a key with no mapping.
    if (virtualKey == 0)
        return;
    // Repeated Control presses while held pass through here, but m_design keeps this from running
    // twice.
    if (virtualKey == vk::Control && !m_design) {
        m_design = true;
        Resizer1->setActive(true);
        lblDesignStatus->show();
        lblDesignStatus->raise();
    }
    if (isCloseKey(virtualKey)) {
        // accept ends in done(), so the settings are written.
        accept();
        return;
    }
    if (virtualKey == kPageUp)
        changeStep(+1);
    if (virtualKey == kPageDown)
        changeStep(-1);
}

void TAwardShow::FormKeyUp(int virtualKey)
{
    // Every real Control release writes the credits' rectangle, moved or not; designRectOf gives
    // back the stored values when nothing changed.
    if (virtualKey != vk::Control)
        return;
    IniStore& s = m_context.settings;
    const QRect area = designRectOf(AAScrollText1, m_stage);
    s.writeBool(kSection, "HandMove", true);
    s.writeInteger(kSection, "HandTop", area.top());
    s.writeInteger(kSection, "HandLeft", area.left());
    s.writeInteger(kSection, "HandHeight", area.height());
    s.writeInteger(kSection, "HandWidth", area.width());
    m_design = false;
    Resizer1->setActive(false);
    update();
    lblDesignStatus->hide();
}

// Stores the new step at once, unlike most settings, which wait for close.
void TAwardShow::changeStep(int delta)
{
    AAScrollText1->setStep(AAScrollText1->step() + delta);
    m_context.settings.writeInteger(kSection, "ScrollDelay", AAScrollText1->step());
}

void TAwardShow::AAScrollText1MouseMove(QWidget* control)
{
    // Outside design mode the pointer has no effect.
    if (m_design)
        Resizer1->attach(control);
}

// A right click on a title line remembers that line for PopupMenu2 and consumes the event.
// Everything else goes on to the base filter.
bool TAwardShow::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        AAScrollText1MouseMove(control);
    } else if (event->type() == QEvent::ContextMenu && (watched == AALabel1 || watched == AALabel2)) {
        m_menuLine = static_cast<SmoothLabel*>(watched);
        PopupMenu2->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAwardShow::contextMenuEvent(QContextMenuEvent* event)
{
    // Right clicks anywhere else open the window menu.
    PopupMenu1->exec(event->globalPos());
}

// Accept, reject and the menu's exit all end here, so FormClose runs on every way out.
void TAwardShow::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// The music goes on: the draw's resume replaces or stops it.
void TAwardShow::FormClose()
{
    AAScrollText1->stop();
    IniStore& s = m_context.settings;
    const QFont& credits = AAScrollText1->itemFont();
    s.writeString(kSection, "Fontname", toGbk(credits.family()));
    // The target-point size goes back to design points, or to the stored value when it is
    // unchanged.
    s.writeInteger(kSection, "FontSize", m_stage.pointsToStore(s.readInteger(kSection, "FontSize", 20), credits.pointSizeF()));
    s.writeInteger(kSection, "FontColor", fromQColor(AAScrollText1->itemColour()));
    s.writeInteger(kSection, "BackColor", fromQColor(AAScrollText1->backColour()));
    s.writeString(kSection, "LabelCaption1", toGbk(AALabel1->text()));
    s.writeString(kSection, "LabelCaption2", toGbk(AALabel2->text()));
    // Only the first line's effect is written, because both title lines share one.
    writeTextEffect(s, kSection, AALabel1->effect());
    // Positions come back as stored while the titles have not moved.
    const QPoint label1 = designPositionOf(AALabel1, m_stage);
    const QPoint label2 = designPositionOf(AALabel2, m_stage);
    s.writeInteger(kSection, "Label1Left", label1.x());
    s.writeInteger(kSection, "Label1Top", label1.y());
    s.writeInteger(kSection, "Label2Left", label2.x());
    s.writeInteger(kSection, "Label2Top", label2.y());
    s.writeString(kSection, "LabelFontname", toGbk(AALabel1->font().family()));
    s.writeInteger(kSection, "LabelFontSize",
                   m_stage.pointsToStore(s.readInteger(kSection, "LabelFontSize", 22), AALabel1->font().pointSizeF()));
    s.writeInteger(kSection, "LabelFontColor", fromQColor(AALabel1->colour()));
    const QPoint image = designPositionOf(Image1, m_stage);
    s.writeInteger(kSection, "ImageLeft", image.x());
    s.writeInteger(kSection, "ImageTop", image.y());
}

}  // namespace lotavo::ui
