/*
 * Builds and configures the full-screen, frameless window that presents the winners. The
 * constructor creates the child widgets and menus, then FormCreate places the window on its
 * screen, settles and loads the background, places the prize picture and title from the settings
 * and applies translucency. Places are kept in design coordinates of a StageGeometry and mapped to
 * the window with toTarget and toDesign, so placeOnScreen can re-place the title and prize picture
 * when the screen changes. Once warmUp has set m_warm, later background loads and title changes
 * are pre-rendered at once. writeBack stores the title and prize picture bounds back into the keys
 * they were read from.
 */
#include "present/TFrmAniPop.h"

#include "present/DesignStatusLabel.h"
#include "present/FontNames.h"
#include "present/KeyMap.h"
#include "present/QtText.h"
#include "present/SmoothLabel.h"
#include "main/settings/IniStore.h"
#include "present/MoverSizer.h"
#include "present/Pictures.h"
#include "present/PopupEffect.h"
#include "present/SoundPlayer.h"
#include "present/WinnerLabel.h"

#include <QApplication>
#include <QBackingStore>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace lotavo::ui {

namespace {

// The pop-up must never show a blank window: without a usable picture it gets a festive
// deep red that darkens towards the edges.
QImage festiveBackground()
{
    // The fallback has a fixed 960x540 size; imgPopBG is set to stretch in createComponents, so
    // this size only sets the gradient's resolution.
    QImage image(960, 540, QImage::Format_RGB32);
    QPainter painter(&image);
    // The glow is centred above the middle at (480,170) with radius 720, going from bright red at
    // the centre to near black towards the radius.
    QRadialGradient glow(QPointF(480, 170), 720);
    glow.setColorAt(0.0, QColor(150, 16, 24));
    glow.setColorAt(0.45, QColor(92, 8, 16));
    glow.setColorAt(1.0, QColor(14, 2, 4));
    painter.fillRect(image.rect(), glow);
    // A second pass lays a faint warm band over only the top and bottom 2% of the height (about 11
    // pixels at 540), fully transparent in between.
    QLinearGradient band(0, 0, 0, 540);
    band.setColorAt(0.0, QColor(255, 200, 90, 40));
    band.setColorAt(0.02, QColor(255, 200, 90, 0));
    band.setColorAt(0.98, QColor(255, 200, 90, 0));
    band.setColorAt(1.0, QColor(255, 200, 90, 40));
    painter.fillRect(image.rect(), band);
    return image;
}

bool isDark(const QColor& colour)
{
    // Relative luminance with the Rec. 709 weights, dark below 0.35: pure blue gives 0.0722 and
    // counts as dark, pure green gives 0.7152 and counts as light.
    return 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF() < 0.35;
}

// The title keeps its readability on any picture with a shadow that contrasts its colour.
TextEffect titleEffect(const QColor& colour)
{
    TextEffect effect;
    effect.shadow = true;
    // A dark title gets a white shadow and a light one a black shadow; the white one is fainter
    // (alpha 120 against 170).
    effect.shadowColour = isDark(colour) ? QColor(255, 255, 255) : QColor(0, 0, 0);
    effect.shadowAlpha = isDark(colour) ? 120 : 170;
    effect.shadowOffsetX = 2;
    effect.shadowOffsetY = 2;
    return effect;
}

}  // namespace

// Qt::Window with the main window as parent gives a separate top-level window that the main window
// still owns and deletes.
TFrmAniPop::TFrmAniPop(IniStore& settings, ProgramFolder folder, SoundPlayer& sounds, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint), m_settings(settings), m_folder(std::move(folder)),
      m_sounds(sounds), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FrmAniPop"));
    // Borderless, so nobody reads it, but the desktop and its tools name the window by it.
    setWindowTitle(QStringLiteral("中奖人"));
    setFocusPolicy(Qt::StrongFocus);
    // Order matters: FormCreate reads and places imgPopBG, lblCaption and imgAward, so they must
    // exist first; hide keeps the window invisible until a press shows it.
    createComponents();
    createMenus();
    FormCreate();
    hide();
}

void TFrmAniPop::createComponents()
{
    m_content = new QWidget(this);
    // The filter on the content and on each child sends their events through this window's
    // eventFilter.
    m_content->installEventFilter(this);

    imgPopBG = new PictureView(m_content);
    imgPopBG->setObjectName(QStringLiteral("imgPopBG"));
    imgPopBG->setStretch(true);
    imgPopBG->installEventFilter(this);

    lblDesignStatus = createDesignStatusLabel(m_content, QPoint(16, 16), QPalette::ButtonText, 140);

    lblCaption = new SmoothLabel(m_content);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setMouseTracking(true);
    lblCaption->installEventFilter(this);

    imgAward = new PictureView(m_content);
    imgAward->setObjectName(QStringLiteral("imgAward"));
    imgAward->setCentered(true);
    imgAward->setBackgroundColour(QColor());
    imgAward->setMouseTracking(true);
    imgAward->installEventFilter(this);

    lblPage = new QLabel(m_content);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    // The page number ignores the mouse, so clicks reach the winners and pictures beneath it.
    lblPage->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblPage->hide();

    Resizer1 = new MoverSizer(this);
    // Only a WinnerLabel the mover/sizer changed stops sizing itself to its text, so the size the
    // operator dragged stays; other controls pass unchanged.
    Resizer1->onChanged = [](QWidget* control) {
        if (auto* label = qobject_cast<WinnerLabel*>(control))
            label->setAutoSize(false);
    };
    m_effect = new PopupEffect(this);
}

void TFrmAniPop::FormCreate()
{
    // placeOnScreen runs first so that width() and size() are the screen's when the background is
    // chosen by width and scaled.
    placeOnScreen();
    m_firstRelease = true;
    loadBackground();
    applyPrizePictureKeys();
    applyTranslucency();
    applyLayout();
}

std::string TFrmAniPop::settledBackground(IniStore& settings, const ProgramFolder& folder, int screenWidth)
{
    // A missing FirstRun key counts as a first run, which erases the stored name so the default
    // for the width is chosen and stored.
    if (settings.readBool("Option", "FirstRun", true))
        settings.writeString("Option", "imgPopBG", "");
    std::string stored = settings.readString("Option", "imgPopBG", "");
    // A stored name wins only when its resolved path names an existing file.
    if (!stored.empty() && QFileInfo(fromPath(folder.resolve(stored))).isFile())
        return folder.resolve(stored);
    const char* byWidth = nullptr;
    // Only exact widths match: 1366 and 1920 both get back1680, while a width such as 1536 has no
    // case and falls to the default branch.
    switch (screenWidth) {
    case 640: byWidth = "Wallpaper\\back640.bmp"; break;
    case 800: byWidth = "Wallpaper\\back800.bmp"; break;
    case 1024: byWidth = "Wallpaper\\back1024.bmp"; break;
    case 1280: byWidth = "Wallpaper\\back1280.bmp"; break;
    case 1440: byWidth = "Wallpaper\\back1440.bmp"; break;
    case 1600: byWidth = "Wallpaper\\back1600.bmp"; break;
    case 1680: byWidth = "Wallpaper\\back1680.bmp"; break;
    // Today's projectors, which also have screen layouts: the widest picture, stretched.
    case 1366:
    case 1920:
    case 2560:
    case 3840: byWidth = "Wallpaper\\back1680.bmp"; break;
    default: break;
    }
    // With no default for the width, the stored name is returned resolved as it stands; if it does
    // not load, loadBackground shows the built-in picture.
    if (!byWidth)
        return folder.resolve(stored);
    // The default is written in stored form, so the next run finds it as the stored name and skips
    // the width lookup.
    stored = folder.toStored(folder.file(byWidth));
    settings.writeString("Option", "imgPopBG", stored);
    return folder.resolve(stored);
}

void TFrmAniPop::loadBackground()
{
    // width() here is the window's width, which placeOnScreen made the screen's width.
    QString path = fromPath(settledBackground(m_settings, m_folder, width()));
    // When the file fails to load, the view gets a one-frame picture with a zero delay built from
    // the festive gradient.
    if (!imgPopBG->load(path)) {
        DecodedPicture picture;
        picture.frames.push_back(festiveBackground());
        picture.delaysMs.push_back(0);
        imgPopBG->setPicture(std::move(picture));
    }
    // After warmUp, a reloaded background is scaled to the window at once instead of at the next
    // show.
    if (m_warm)
        imgPopBG->prepare(size());
}

void TFrmAniPop::warmUp()
{
    // Runs its work only once; later calls return at once.
    if (m_warm)
        return;
    m_warm = true;
    imgPopBG->prepare(size());
    // A full-screen window's fresh backing store is 33 MB at 3840x2160: faulting it in on the
    // first show cost more than the whole paint of the winners.
    create();
    if (QBackingStore* store = backingStore()) {
        const QRect all(QPoint(0, 0), size());
        store->resize(all.size());
        store->beginPaint(all);
        if (QPaintDevice* device = store->paintDevice()) {
            QPainter painter(device);
            painter.fillRect(all, Qt::black);
        }
        store->endPaint();
    }
    // Both the multi-winner and the single-winner font keys, so either kind of press finds its
    // font ready.
    const std::pair<const char*, const char*> winnerFonts[] = {{"FontName", "FontSize"},
                                                               {"SingleFontName", "SingleFontSize"}};
    // At the size the stage shows them, drawn once: the font's engine is made now, not at
    // the press.
    QImage sample(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sample);
    // Each font is scaled by the stage as CreateLabel and createSingleLabel scale it, with the
    // same defaults for missing keys.
    for (auto [name, size] : winnerFonts) {
        QFont font = m_stage.font(storedFont(fromGbk(m_settings.readString("AniPopFont", name, gbk::literal("宋体"))),
                                             m_settings.readInteger("AniPopFont", size, 10)));
        for (QFont shown : {font, QFont(font)}) {
            painter.setFont(shown);
            painter.drawText(0, 32, QStringLiteral("0123456789 部"));
            // The second size matches the largest size CreateLabel offers: the stored pixel size
            // or 3% of the window height, whichever is more, e.g. 32 pixels on a 1080-high screen.
            shown.setPixelSize(std::max(QFontInfo(font).pixelSize(), height() * 3 / 100));
            painter.setFont(shown);
            painter.drawText(0, 32, QStringLiteral("0123456789 部"));
        }
    }
    warmCaption();
}

// The title with its effects is drawn once for each text, and that at the press would keep the
// winners waiting: it is drawn when the text is set.
void TFrmAniPop::warmCaption()
{
    QImage sample(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Rendering into a 1x1 image makes the label go through a full paint of its text and effect
    // without being shown.
    lblCaption->render(&sample);
}

bool TFrmAniPop::reloadBackground()
{
    loadBackground();
    // Success is judged by the view reporting a non-empty file name, not by the result of load.
    return !imgPopBG->fileName().isEmpty();
}

void TFrmAniPop::applyPrizePictureKeys()
{
    // With AwardPicS the prize picture stretches to the stored width and height; otherwise it
    // keeps the picture's own size.
    bool custom = m_settings.readBool("Option", "AwardPicS", false);
    imgAward->setStretch(custom);
    QSize design = m_stage.design();
    int left = StageGeometry::clamped(m_settings.readInteger("Option", "imgPopAwardLeft", 50));
    int top = StageGeometry::clamped(m_settings.readInteger("Option", "imgPopAwardTop", 50));
    // Places read in design coordinates that lie outside the design become 0, e.g. a left of 5000
    // on a 1024-wide design.
    if (left < 0 || left > design.width())
        left = 0;
    if (top < 0 || top > design.height())
        top = 0;
    // Without a picture the box is 100x100, and stored sizes of zero or below also become 100.
    QSize size = imgAward->isEmpty() ? QSize(100, 100) : imgAward->pictureSize();
    if (custom) {
        int w = StageGeometry::clamped(m_settings.readInteger("Option", "imgPopAwardWidth", 100));
        int h = StageGeometry::clamped(m_settings.readInteger("Option", "imgPopAwardHeight", 100));
        size = QSize(w > 0 ? w : 100, h > 0 ? h : 100);
    }
    placeOnStage(imgAward, m_stage, QRect(QPoint(left, top), size));
}

void TFrmAniPop::setBackgroundTransparent(bool transparent)
{
    // A transparent background lets the draw screen show through the translucent window.
    imgPopBG->setVisible(!transparent);
}

void TFrmAniPop::placeOnScreen()
{
    // The screen the main window is on, falling back to the primary screen; the geometry is set
    // only when it differs, to avoid a needless resize.
    QScreen* screen = m_mainWindow ? m_mainWindow->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen && geometry() != screen->geometry())
        setGeometry(screen->geometry());
    // The stage is worked out again from the settings and the new size; if it is unchanged there
    // is nothing to re-place.
    StageGeometry stage = StageGeometry::of(m_settings, size());
    if (stage == m_stage)
        return;
    // Another screen: the title and the prize picture keep their places on the stage.
    QPoint caption = designPositionOf(lblCaption, m_stage);
    QRect award = designRectOf(imgAward, m_stage);
    QFont font = lblCaption->font();
    // The title's point size follows the ratio of the scales, at least 1: 24 pt going from scale
    // 1.0 to 1.5 becomes 36 pt.
    font.setPointSizeF(std::max(1.0, font.pointSizeF() * stage.scale() / m_stage.scale()));
    m_stage = stage;
    imgPopBG->setStageRect(m_stage.stage());
    lblCaption->setFont(font);
    placeCaption(caption);
    placeOnStage(imgAward, m_stage, award);
}

void TFrmAniPop::placeCaption(QPoint stored)
{
    QSize design = m_stage.design();
    // Only the shown place is clamped into the design area, e.g. (5000,-20) on a 1024x768 design
    // shows at (1023,0), while rememberDesign keeps the unclamped stored point with the label's
    // design size.
    QPoint shown(std::clamp(stored.x(), 0, design.width() - 1), std::clamp(stored.y(), 0, design.height() - 1));
    lblCaption->move(m_stage.toTarget(shown));
    rememberDesign(lblCaption, stored, m_stage.toDesign(lblCaption->rect()).size());
}

void TFrmAniPop::applyTranslucency()
{
    m_transparent = m_settings.readBool("Option", "FrmAniPopTrans", false);
    // The attributes change only when the setting differs from the window's current state.
    if (testAttribute(Qt::WA_TranslucentBackground) != m_transparent) {
        setAttribute(Qt::WA_TranslucentBackground, m_transparent);
        setAttribute(Qt::WA_NoSystemBackground, m_transparent);
        // The native window takes the new surface format only when it is made again.
        if (windowHandle())
            setWindowFlags(windowFlags());
    }
    // The background picture is hidden while the window is translucent and shown otherwise.
    setBackgroundTransparent(m_transparent);
}

void TFrmAniPop::resizeEvent(QResizeEvent* event)
{
    // Content and background follow the window's full rectangle, so snapshots and the stretched
    // background cover every pixel.
    m_content->setGeometry(rect());
    imgPopBG->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void TFrmAniPop::setPrizePicture(const QString& path)
{
    // An empty path or a failed load leaves the prize picture empty.
    if (path.isEmpty() || !imgAward->load(path))
        imgAward->clear();
    // Without stretching, the view takes the picture's size mapped through the stage as a
    // design-sized rectangle.
    if (!imgAward->stretch() && !imgAward->isEmpty())
        imgAward->resize(m_stage.toTarget(QRect(QPoint(), imgAward->pictureSize())).size());
}

void TFrmAniPop::setCaptionText(const QString& text)
{
    lblCaption->setText(text);
    // After warmUp each new title is pre-rendered at once, so the next show does not pay for it.
    if (m_warm)
        warmCaption();
}

void TFrmAniPop::applyLayout()
{
    // Missing keys fall back to the built-in title, a font size of 24, the place (200,200) and
    // colour value 200.
    lblCaption->setText(fromGbk(m_settings.readString("frmMainLabel", "frmAniPoplblCaption", gbk::literal("中奖人"))));
    std::string stored = m_settings.readString("frmMainLabel", "frmaniPoplblCaptionFontName", gbk::literal("楷体_GB2312"));
    QString name = fromGbk(stored);
    lblCaption->setFont(
        m_stage.font(storedFont(name, m_settings.readInteger("frmMainLabel", "frmaniPoplblCaptionFontSize", 24))));
    placeCaption(QPoint(m_settings.readInteger("frmMainLabel", "frmaniPoplblCaptionLeft", 200),
                        m_settings.readInteger("frmMainLabel", "frmaniPoplblCaptionTop", 200)));
    QColor colour = toQColor(m_settings.readInteger("frmMainLabel", "frmaniPoplblCaptionFontColor", 200));
    lblCaption->setColour(colour);
    // The shadow is chosen from this colour, so it is worked out again whenever the layout is
    // applied.
    lblCaption->setEffect(titleEffect(colour));
}

void TFrmAniPop::writeBack()
{
    // The title's text is written back only while AniPopCaption is false; otherwise the stored
    // text is left alone.
    if (!m_settings.readBool("Option", "AniPopCaption", false))
        m_settings.writeString("frmMainLabel", "frmAniPoplblCaption", toGbk(lblCaption->text()));
    QPoint caption = designPositionOf(lblCaption, m_stage);
    m_settings.writeInteger("frmMainLabel", "frmaniPoplblCaptionLeft", caption.x());
    m_settings.writeInteger("frmMainLabel", "frmaniPoplblCaptionTop", caption.y());
    m_settings.writeString("frmMainLabel", "frmaniPoplblCaptionFontName", toGbk(lblCaption->font().family()));
    const char* size = "frmaniPoplblCaptionFontSize";
    // pointsToStore is given both the stored size and the label's current point size.
    m_settings.writeInteger("frmMainLabel", size,
                            m_stage.pointsToStore(m_settings.readInteger("frmMainLabel", size, 24), lblCaption->font().pointSizeF()));
    m_settings.writeInteger("frmMainLabel", "frmaniPoplblCaptionFontColor", fromQColor(lblCaption->colour()));
    QRect award = designRectOf(imgAward, m_stage);
    m_settings.writeInteger("Option", "imgPopAwardLeft", award.x());
    m_settings.writeInteger("Option", "imgPopAwardTop", award.y());
    // Width and height are stored only in stretch mode, matching applyPrizePictureKeys, which
    // reads them only then.
    if (m_settings.readBool("Option", "AwardPicS", false)) {
        m_settings.writeInteger("Option", "imgPopAwardWidth", award.width());
        m_settings.writeInteger("Option", "imgPopAwardHeight", award.height());
    }
}

void TFrmAniPop::setSettingsLocked(bool locked)
{
    m_locked = locked;
    // Ten actions are hidden and shown here; N12, N13, N14 and N3 stay visible whatever the lock.
    for (QAction* item : {N6, N7, N10, N11, N1, N2, N5, N8, N9, N4})
        item->setVisible(!locked);
}

}  // namespace lotavo::ui
