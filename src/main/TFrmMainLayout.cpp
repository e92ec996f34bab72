// The draw screen's elements: creation, the stored layout, and the sizes of the rolling labels.
#include "main/TFrmMain.h"

#include "draw/AtomicFile.h"
#include "draw/DisplayText.h"
#include "present/FontNames.h"
#include "present/HotKeys.h"
#include "setup/KeyNames.h"
#include "present/QtText.h"
#include "present/RollingLabel.h"
#include "present/RollingLabelBox.h"
#include "present/SmoothLabel.h"
#include "present/TextEffectKeys.h"
#include "main/settings/IniStore.h"
#include "main/settings/ScreenLayout.h"
#include "present/Pictures.h"
#include "present/TFrmAniPop.h"

#include <QLabel>

#include <climits>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

namespace lotavo::ui {

namespace {

const char* kLayout = "frmMainLabel";

// With no screen known, 1024×768 is assumed.
QSize screenSize(const QWidget* widget)
{
    QScreen* screen = widget->screen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

}  // namespace

void TFrmMain::createComponents()
{
    // The background picture covers the whole window (see resizeEvent). Its events and those of
    // every element go through this form's event filter.
    ImgBG = new PictureView(this);
    ImgBG->setObjectName(QStringLiteral("ImgBG"));
    ImgBG->setCentered(false);
    ImgBG->setBackgroundColour(QColor(120, 0, 0));
    ImgBG->setMouseTracking(true);
    ImgBG->installEventFilter(this);

    auto smooth = [this](SmoothLabel*& field, const char* name) {
        field = new SmoothLabel(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setMouseTracking(true);
        field->installEventFilter(this);
        // A click on a smoothed label is handled like a click on the background.
        connect(field, &SmoothLabel::clicked, this, &TFrmMain::ImgBGClick);
    };
    smooth(lblMainCaption, "lblMainCaption");
    smooth(lblMainCaption2, "lblMainCaption2");
    smooth(lblTipCaption, "lblTipCaption");
    smooth(lblLevel, "lblLevel");
    smooth(lblAward, "lblAward");
    smooth(lblHint, "lblHint");
    smooth(lblStat, "lblStat");
    smooth(lblPause, "lblPause");
    lblPause->hide();

    for (int i = 0; i < kRollingLabels; ++i) {
        auto* label = new RollingLabel(this);
        label->setObjectName(QStringLiteral("LblGdArea%1").arg(i + 1));
        label->setAutoFillBackground(true);
        label->setTextFormat(Qt::PlainText);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        // Only the first rolling label starts visible; the multi-line draw shows the others.
        label->setVisible(i == 0);
        LblGdArea[static_cast<size_t>(i)] = label;
    }

    imgAward = new PictureView(this);
    imgAward->setObjectName(QStringLiteral("imgAward"));
    imgAward->installEventFilter(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->hide();
    // The prize picture area lives inside Panel1, which stays hidden until the area is shown.
    imgGDPicArea = new PictureView(Panel1);
    imgGDPicArea->setObjectName(QStringLiteral("imgGDPicArea"));

    pnlBtm = new QWidget(this);
    pnlBtm->setObjectName(QStringLiteral("pnlBtm"));
    pnlBtm->setAutoFillBackground(true);
    pnlBtm->hide();
    lblBtmChar = new QLabel(pnlBtm);
    lblBtmChar->setObjectName(QStringLiteral("lblBtmChar"));
    lblBtmChar->setAutoFillBackground(true);

    // Must come after imgAward, Panel1 and imgGDPicArea exist, since it sets them up for design
    // mode.
    createDesignComponents();

    // Built-in places, for screens the program has no layout for.
    QSize s = screenSize(this);
    // Places are fractions of the screen. On 1024×768, lblMainCaption lands at (256, 38), and the
    // tenth rolling label at y = int(768 × 0.83) = 637.
    auto place = [&](QWidget* w, double x, double y) { w->move(int(s.width() * x), int(s.height() * y)); };
    place(lblMainCaption, 0.25, 0.05);
    place(lblMainCaption2, 0.40, 0.15);
    place(lblTipCaption, 0.05, 0.30);
    place(lblLevel, 0.05, 0.80);
    place(lblAward, 0.30, 0.80);
    place(lblStat, 0.55, 0.80);
    place(lblHint, 0.05, 0.90);
    place(lblPause, 0.45, 0.45);
    for (int i = 0; i < kRollingLabels; ++i)
        place(LblGdArea[static_cast<size_t>(i)], 0.25, 0.38 + 0.05 * i);
    place(imgAward, 0.75, 0.35);
}

QSize TFrmMain::stageTarget() const
{
    // In full screen the target is the screen's size even before the window's own geometry has
    // followed it.
    return m_fullScreen ? screenSize(this) : size();
}

void TFrmMain::resizeEvent(QResizeEvent* event)
{
    // The background fills the window and is lowered so every element stays above it.
    ImgBG->setGeometry(rect());
    ImgBG->lower();
    int panelHeight = 42;
    pnlBtm->setGeometry(0, height() - panelHeight, width(), panelHeight);
    if (ToolBar1)
        ToolBar1->setGeometry(0, 0, width(), ToolBar1->sizeHint().height());
    QWidget::resizeEvent(event);
    // The stage is laid out again only after the first layout is done, and only when the new
    // target differs from the current one.
    if (m_stageLaid && StageGeometry::of(m_settings, stageTarget()).target() != m_stage.target())
        relayStage();
}

void TFrmMain::LoadConfig()
{
    QSize screen = screenSize(this);
    // The size from the last run is read before the next lines overwrite it, since storeDesign
    // below may need it.
    const QSize lastScreen(m_settings.readInteger("Debug", "ScreenWidth", 0), m_settings.readInteger("Debug", "ScreenHeight", 0));
    m_settings.writeInteger("Debug", "ScreenWidth", screen.width());
    m_settings.writeInteger("Debug", "ScreenHeight", screen.height());
    // The winner pop-up is made after the first frame; its background is settled as it
    // will read it now, while the first run is still the first run.
    TFrmAniPop::settledBackground(m_settings, m_folder, screen.width());

    // WindowMode 2 selects full screen; any other value uses the window's own size.
    bool fullScreen = m_settings.readInteger("Option", "WindowMode", 1) == 2;
    QSize target = fullScreen ? screen : size();
    // On the first run, stretching is off only on exactly 1024×768. A bundled layout from the
    // Screen folder is then chosen for the screen size. FirstRun is cleared even when no layout
    // matched.
    if (m_settings.readBool("Option", "FirstRun", true)) {
        m_settings.writeBool("Option", "ImgStretch", !(screen.width() == 1024 && screen.height() == 768));
        std::string name =
            layout::nameForScreen(screen.width(), screen.height(), layout::layoutsIn(m_folder.file("Screen")));
        if (!name.empty()) {
            LoadScreenPixes(name, target);
            // After a bundled layout, the rolling labels take the first label's font, colours and
            // left edge.
            SetGdlbl();
        }
        m_settings.writeBool("Option", "FirstRun", false);
    }
    // A layout stored before its design size was: designed on the screen the settings last ran
    // on, which every start notes, or else on the first screen it meets.
    if (!StageGeometry::storedDesign(m_settings).isValid())
        StageGeometry::storeDesign(m_settings, StageGeometry::usableDesign(lastScreen) ? lastScreen : screen);
    // Without a bundled layout, the keys already in the settings are laid out as they are;
    // "Default" copies no file.
    if (!m_stageLaid)
        LoadScreenPixes("Default", target);
    ImgBG->setStretch(m_settings.readBool("Option", "ImgStretch", false));
    applyPrizePictureKeys();

    QColor bottom = toQColor(m_settings.readInteger(kLayout, "lblBtmCharBackColor", 43));
    for (QWidget* w : {pnlBtm, static_cast<QWidget*>(lblBtmChar)}) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, bottom);
        w->setPalette(palette);
    }
    setMarqueeInterval(m_settings.readInteger("Option", "frmMainBottomSpeed", 100));
    showMarquee(m_settings.readBool("Option", "frmMainBottom", false));

    WindowsState(m_settings.readInteger("Option", "WindowMode", 1));
    applyDecorationChecks();
    LoadAALabel();
    LoadAAPic();
}

void TFrmMain::LoadScreenPixes(const std::string& layoutName, QSize target)
{
    int width = 0, height = 0;
    // A layout file is copied into the settings only when the name is not "Default" and sizeOfName
    // reads a size from it.
    if (layoutName != "Default" && layout::sizeOfName(layoutName, width, height))
        layout::copyLayoutFile(m_settings, m_folder.file("Screen/" + layoutName + ".ini"), width, height);
    m_stage = StageGeometry::of(m_settings, target);
    ImgBG->setStageRect(m_stage.stage(), m_stage.scale());
    ReadScreenConfig();
    // From here on, resizeEvent may relay the stage.
    m_stageLaid = true;
}

// Where a stored position is shown. Off the design area means damage: the element comes back
// where it can be seen, at the left edge or `badTop` above the bottom.
QPoint TFrmMain::shownPosition(QPoint stored, int badTop) const
{
    // Example with a 1024×768 design and badTop 50: a stored (2000, 300) shows at design (5, 300),
    // and a stored top of 0 becomes 718. Values from 1 up to the design size are kept. The result
    // is converted to target pixels.
    QSize design = m_stage.design();
    QPoint shown(StageGeometry::clamped(stored.x()), StageGeometry::clamped(stored.y()));
    if (shown.x() > design.width() || shown.x() < 1)
        shown.setX(5);
    if (shown.y() > design.height() || shown.y() < 1)
        shown.setY(design.height() - badTop);
    return m_stage.toTarget(shown);
}

// The stored values stay what they were until the element is moved.
void TFrmMain::placeInScreen(QWidget* widget, int left, int top, int badTop)
{
    widget->move(shownPosition(QPoint(left, top), badTop));
    // The unclamped stored position is remembered, so saving an element that was never moved
    // writes back the same values.
    rememberDesign(widget, QPoint(left, top), m_stage.toDesign(widget->rect()).size());
}

void TFrmMain::followScreen()
{
    // Does nothing while the widget has no native window.
    QWindow* window = windowHandle();
    if (!window)
        return;
    auto watch = [this](QScreen* shown) {
        if (shown)
            connect(shown, &QScreen::geometryChanged, this, &TFrmMain::fillScreen, Qt::UniqueConnection);
    };
    watch(window->screen());
    connect(window, &QWindow::screenChanged, this, [this, watch](QScreen* shown) {
        watch(shown);
        fillScreen();
    });
}

void TFrmMain::fillScreen()
{
    // Acts only in full screen and only when the geometry differs, so repeated signals do not
    // resize again.
    if (m_fullScreen && screen() && geometry() != screen()->geometry())
        setGeometry(screen()->geometry());
}

void TFrmMain::relayStage()
{
    // The old geometry is kept so positions are read in the old design units before the new scale
    // applies.
    const StageGeometry before = m_stage;
    m_stage = StageGeometry::of(m_settings, stageTarget());
    ImgBG->setStageRect(m_stage.stage(), m_stage.scale());
    // Fonts scale by this ratio; for example, a scale going from 1.0 to 1.5 turns 20 pt into 30
    // pt, with 1 pt as the floor.
    const double ratio = m_stage.scale() / before.scale();
    std::vector<QWidget*> placed;
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && placedOnStage(widget))
            placed.push_back(widget);
    for (QWidget* widget : placed) {
        QPoint position = designPositionOf(widget, before);
        auto* smooth = qobject_cast<SmoothLabel*>(widget);
        if (smooth) {
            QFont font = smooth->font();
            font.setPointSizeF(std::max(1.0, font.pointSizeF() * ratio));
            smooth->setFont(font);
        }
        // Labels size themselves to their text; pictures take their stored size.
        if (smooth || qobject_cast<QLabel*>(widget)) {
            // Smoothed labels recover 100 above the bottom when damaged, plain labels 50, as in
            // ReadScreenConfig.
            placeInScreen(widget, position.x(), position.y(), smooth ? 100 : 50);
        } else {
            QRect design = designRectOf(widget, before);
            // Other elements keep their design rectangle, which keptOnScreen adjusts before it is
            // turned into target pixels.
            widget->setGeometry(m_stage.toTarget(keptOnScreen(design)));
            rememberDesign(widget, design);
        }
    }
    m_rollingFont.setPointSizeF(std::max(1.0, m_rollingFont.pointSizeF() * ratio));
    for (QLabel* label : LblGdArea)
        label->setFont(m_rollingFont);
    // The scaled base font is fitted again to the current list.
    refreshRollingLabels();
    // The picture area and the marquee are laid out again only when they are visible.
    if (Panel1->isVisible())
        setPictureAreaVisible(true);
    if (pnlBtm->isVisibleTo(this))
        centreMarqueeLabel();
}

void TFrmMain::applySmoothLabel(SmoothLabel* label, const std::string& name)
{
    const IniStore& s = m_settings;
    // Every key is the label's layout name plus a suffix under frmMainLabel, for example
    // "lblLevelSize". m_stage.font scales the stored font to the stage.
    label->setFont(m_stage.font(storedFont(fromGbk(s.readString(kLayout, name + "Name", gbk::literal("宋体"))),
                                           s.readInteger(kLayout, name + "Size", 10),
                                           fromGbk(s.readString(kLayout, name + "FontStyle", "[]")))));
    label->setColour(toQColor(s.readInteger(kLayout, name + "Color", 10)));
    label->setText(fromGbk(s.readString(kLayout, name + "Caption", "Caption")));

    // The label's current effect serves as the default for any effect key that is missing.
    label->setEffect(readTextEffect(s, name, label->effect()));

    placeInScreen(label, s.readInteger(kLayout, name + "Left", 1), s.readInteger(kLayout, name + "Top", 1), 100);
}

void TFrmMain::ReadScreenConfig()
{
    if (m_pop)
        m_pop->applyLayout();
    // This order must match layout::smoothLabels() index by index; SaveScreenToIni relies on the
    // same order.
    SmoothLabel* smooth[] = {lblMainCaption, lblMainCaption2, lblTipCaption, lblLevel, lblAward, lblHint, lblStat, lblPause};
    for (size_t i = 0; i < std::size(smooth); ++i)
        applySmoothLabel(smooth[i], layout::smoothLabels()[i]);
    // The hint text is given the name of the start/stop hot key.
    lblHint->setText(hintNamingDrawKey(lblHint->text(), hotKeyCode(m_settings, HotKey::StartStop)));

    const IniStore& s = m_settings;
    m_rollingFont = m_stage.font(storedFont(fromGbk(s.readString(kLayout, "LblGdArea1Name", gbk::literal("宋体"))),
                                            s.readInteger(kLayout, "LblGdArea1Size", 10),
                                            fromGbk(s.readString(kLayout, "LblGdArea1FontStyle", "[]"))));
    const QFont& font = m_rollingFont;
    QColor colour = toQColor(s.readInteger(kLayout, "LblGdArea1Color", 10));
    QColor back = toQColor(s.readInteger(kLayout, "LblGdArea1BackColor", 10));
    // Transparency only turns background filling off; a false value leaves the filling as it is.
    bool transparent = s.readBool("Option", "lblGdAreaTransParent", false);
    std::string alignment = s.readString("Option", "GdAreaAlignment", "agTopLeft");
    std::vector<QLabel*> plain(LblGdArea.begin(), LblGdArea.end());
    plain.push_back(lblBtmChar);
    for (size_t i = 0; i < plain.size(); ++i) {
        QLabel* label = plain[i];
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Window, back);
        label->setPalette(palette);
        if (transparent)
            label->setAutoFillBackground(false);
        // The "agTop" names map to vertical centring. Any other value leaves the alignment
        // unchanged.
        if (alignment == "agTopLeft")
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        else if (alignment == "agTopCenter")
            label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        else if (alignment == "agTopRight")
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The marquee takes the shared look but no stored place; centreMarqueeLabel positions it.
        if (label == lblBtmChar)
            continue;
        const std::string& name = layout::plainLabels()[i];
        placeInScreen(label, s.readInteger(kLayout, name + "Left", 1), s.readInteger(kLayout, name + "Top", 1), 50);
    }

    lblBtmChar->setText(fromGbk(s.readString(kLayout, "lblBtmCharCaption", gbk::literal("欢迎使用"))));
    QFont marquee = lblBtmChar->font();
    // The marquee's size comes from its own key, at least 1 point, and its family only when one is
    // stored.
    marquee.setPointSize(std::max(1, s.readInteger(kLayout, "lblBtmCharSize", 11)));
    std::string marqueeFont = s.readString(kLayout, "lblBtmCharName", "");
    if (!marqueeFont.empty())
        marquee.setFamily(fromGbk(marqueeFont));
    // The marquee's own style, once one was chosen for it.
    std::string marqueeStyle = s.readString(kLayout, "lblBtmCharFontStyle", "");
    if (!marqueeStyle.empty())
        marquee = storedFont(marquee.family(), marquee.pointSize(), fromGbk(marqueeStyle));
    lblBtmChar->setFont(marquee);
    QPalette palette = lblBtmChar->palette();
    palette.setColor(QPalette::WindowText, toQColor(s.readInteger(kLayout, "lblBtmCharColor", 1)));
    lblBtmChar->setPalette(palette);
    // A hidden marquee is sized when it is shown: its font is not loaded for nothing.
    if (pnlBtm->isVisibleTo(this)) {
        lblBtmChar->adjustSize();
        centreMarqueeLabel();
    }

    // This key replaces the caption that applySmoothLabel read for lblTipCaption.
    lblTipCaption->setText(fromGbk(s.readString(kLayout, "lblTipCaptionCaption1", gbk::literal("正在抽取"))));
}

void TFrmMain::SetGdlbl()
{
    QLabel* first = LblGdArea[0];
    // Only the horizontal place is copied; each label keeps its own row.
    for (int i = 1; i < kRollingLabels; ++i) {
        QLabel* label = LblGdArea[static_cast<size_t>(i)];
        label->setFont(first->font());
        label->setPalette(first->palette());
        label->move(first->x(), label->y());
    }
}

// The stored font where the labels hold the longest entry; smaller where the entry would run
// off the stage or, in the multi-line draw, into the next row of the column.
QFont TFrmMain::fittedRollingFont(const QString& longest) const
{
    QRect stage = m_stage.stage();
    // The multi-line draw may show all ten rows at any press; its rows fit the step between them.
    int rows = m_engine->options().mode == 2 ? kRollingLabels : 1;
    int rowStep = INT_MAX;
    for (int i = 0; i < rows; ++i)
        for (int j = i + 1; j < rows; ++j) {
            QLabel* a = LblGdArea[static_cast<size_t>(i)];
            QLabel* b = LblGdArea[static_cast<size_t>(j)];
            // Two labels count as one column when their lefts are closer than a label's width, at
            // least 1. For example, lefts 100 and 150 with width 200 and tops 300 and 340 give a
            // step of 40.
            if (std::abs(a->x() - b->x()) < std::max(a->width(), 1))
                rowStep = std::min(rowStep, std::abs(a->y() - b->y()));
        }
    const int room = rollingRoom();
    QFont font = m_rollingFont;
    const double smallest = m_stage.fontPoints(9);
    // For example, a 60-high box with a step of 40 gives fit 0.667, and a 30 pt font becomes 30 ×
    // 0.667 × 0.98 ≈ 19.6 pt. This repeats at most 12 times, never below the stage's equivalent of
    // 9 pt.
    for (int attempt = 0; attempt < 12; ++attempt) {
        QSize box = rollingLabelBox(font, longest, INT_MAX);
        double fit = 1.0;
        if (rowStep != INT_MAX && rowStep > 0 && box.height() > rowStep)
            fit = std::min(fit, double(rowStep) / box.height());
        if (box.width() > room && room > 0)
            fit = std::min(fit, double(room) / box.width());
        if (fit >= 1.0 || font.pointSizeF() <= smallest)
            break;
        // The extra 0.98 makes up for text measures that do not shrink exactly in proportion.
        font.setPointSizeF(std::max(smallest, font.pointSizeF() * fit * 0.98));
    }
    return font;
}

// A long name stays clear of the sides, inside the frames the bundled backgrounds draw 7% in.
int TFrmMain::rollingMargin() const
{
    // For example, a 1280-wide stage gives a margin of 102; the margin is never below 2.
    return std::max(2, m_stage.stage().width() * 8 / 100);
}

int TFrmMain::designedRollingLeft(int index) const
{
    // The shown left edge of the label's stored place, clamped as shownPosition clamps it.
    return shownPosition(designPositionOf(LblGdArea[static_cast<size_t>(index)], m_stage), 50).x();
}

// Whether the design puts the multi-line draw's labels in columns side by side.
bool TFrmMain::rollingColumnsSideBySide() const
{
    if (m_engine->options().mode != 2)
        return false;
    int first = INT_MAX;
    int last = INT_MIN;
    for (int i = 0; i < kRollingLabels; ++i) {
        first = std::min(first, designedRollingLeft(i));
        last = std::max(last, designedRollingLeft(i));
    }
    // For example, on a 1000-wide stage, lefts of 100 and 600 differ by 500, which is more than
    // 100, so the columns count as side by side.
    return last - first > m_stage.stage().width() / 10;
}

// The width a rolling name may take: the stage less its margins, or with columns side by side
// what the rightmost column leaves before the right margin.
int TFrmMain::rollingRoom() const
{
    const QRect stage = m_stage.stage();
    if (!rollingColumnsSideBySide())
        return stage.width() - 2 * rollingMargin();
    int rightmost = 0;
    for (int i = 0; i < kRollingLabels; ++i)
        rightmost = std::max(rightmost, designedRollingLeft(i));
    // For example, a stage from 0 to 1279 with margin 102 and rightmost left 700 leaves 1279 − 102
    // − 700 = 477. The result is at least 1.
    return std::max(1, stage.right() - rollingMargin() - rightmost);
}

// A rolling label keeps the left edge the design gave it, as long as its entries fit there; a
// longer list centres a single column between the stage's margins (columns side by side stay
// where they are, their font made to fit). The move is not the operator's: the stored place stays.
void TFrmMain::keepRollingLabelOnStage(QLabel* label, bool sideBySide)
{
    QPoint design = designPositionOf(label, m_stage);
    QPoint designed = shownPosition(design, 50);
    const int left = m_stage.stage().left() + rollingMargin();
    const int right = m_stage.stage().right() - rollingMargin();
    int x = designed.x();
    // A single column that runs past the right margin is centred between the margins, or placed at
    // the left margin when it is wider than the room between them.
    if (!sideBySide && x + label->width() > right)
        x = left + std::max(0, right - left - label->width()) / 2;
    label->move(x, label->y());
    // The stored design position is remembered, not the shifted one, so a later save keeps the
    // operator's place.
    rememberDesign(label, design, m_stage.toDesign(label->rect()).size());
}

void TFrmMain::sizeRollingLabels(std::string_view longestEntry)
{
    const DisplayOptions& d = m_engine->options().display;
    // With showOnly set, the labels are sized for the part of the entry that display::select
    // keeps.
    std::string text = d.showOnly ? display::select(longestEntry, d.showStrP, d.showStrO) : std::string(longestEntry);
    QString longest = fromGbk(text);
    QFont font = fittedRollingFont(longest);
    QSize size = rollingLabelBox(font, longest, width());
    const bool sideBySide = rollingColumnsSideBySide();
    for (QLabel* label : LblGdArea) {
        // The font is set only when it differs.
        if (label->font() != font)
            label->setFont(font);
        label->resize(size);
        keepRollingLabelOnStage(label, sideBySide);
    }
    // The picture draw may show its pictures alone, without their names.
    if (m_engine->options().mode == 4) {
        bool hide = m_settings.readBool("Option", "PicGDlblhide", false);
        if (hide)
            LblGdArea[0]->clear();
        LblGdArea[0]->setVisible(!hide);
    }
}

void TFrmMain::settingChanged(const std::string& section, const std::string& key)
{
    // Names compare without regard to case. Only the first branch that matches runs.
    auto is = [](const std::string& a, const char* b) { return gbk::equalNoCase(a, b); };
    bool effectSection = std::any_of(layout::smoothLabels().begin(), layout::smoothLabels().end(),
                                     [&](const std::string& label) { return is(section, label.c_str()); });
    if (is(section, "frmMainLabel") || effectSection || is(key, "lblGdAreaTransParent") || is(key, "GdAreaAlignment") ||
        is(key, "Space1")) {
        ReadScreenConfig();
        // The level texts belong to the draw, not to the layout.
        lblLevel->setText(fromGbk(m_engine->state().levelCaption));
        lblAward->setText(fromGbk(m_engine->state().awardCaption));
    } else if (is(key, "Time1Interval")) {
        // The interval comes from the engine's options, not from the key itself.
        setRollTimerInterval(m_engine->options().time1Interval);
    } else if (is(key, "MainImgBG")) {
        setBackground(m_folder.resolve(m_settings.readString("Option", "MainImgBG", "")));
    } else if (is(key, "ImgStretch")) {
        ImgBG->setStretch(m_settings.readBool("Option", "ImgStretch", false));
    } else if (is(key, "AwardPicS") || is(key, "AwardPicTrans")) {
        applyPrizePictureKeys();
    } else if (is(key, "AwardPicinPop")) {
        // The picture is emptied first, then set again with an empty name before the keys are
        // reapplied.
        imgAward->clear();
        setPrizePicture(std::string(), true);
        applyPrizePictureKeys();
    } else if (is(section, "JXPic")) {
        int level = m_engine->state().currentLevel;
        std::string picture = m_folder.resolve(m_settings.readString("JXPic", "SpeedButton" + std::to_string(level), ""));
        // The current level's picture comes from "SpeedButton" plus the level number; a missing
        // file gives an empty name.
        setPrizePicture(fileExists(picture) ? picture : std::string(), m_engine->options().awardPicinPop);
    } else if (is(key, "StartRun")) {
        m_engine->setStoppedFlag(m_settings.readBool("Option", "StartRun", false));
    } else if (is(key, "AllKeyOpen")) {
        m_engine->setKeyboardLock(m_settings.readBool("Option", "AllKeyOpen", false));
    } else if (is(key, "AniPopCaption")) {
        bool levelTitle = m_settings.readBool("Option", "AniPopCaption", false);
        setPopupCaption(levelTitle ? std::string_view(m_engine->state().levelCaption)
                                   : m_settings.readString("frmMainLabel", "frmAniPoplblCaption", gbk::literal("中奖人")));
    } else if (is(key, "Time3Interval")) {
        // The interval is at least 1 ms.
        Timer3->setInterval(std::max(1, m_settings.readInteger("Option", "Time3Interval", 3000)));
    } else if (is(key, "frmMainBottom")) {
        showMarquee(m_settings.readBool("Option", "frmMainBottom", false));
    } else if (is(key, "ModeSelect")) {
        // Only the multi-line draw rolls more than one label; the new session fills them.
        if (m_engine->options().mode != 2)
            for (int i = 1; i < kRollingLabels; ++i)
                LblGdArea[static_cast<size_t>(i)]->hide();
    } else if (is(key, "AutoDown")) {
        if (m_settings.readBool("Option", "AutoDown", false)) {
            // Turning it on presses start/stop once right away, then leaves further presses to the
            // timer.
            postStartStopPress();
            setAutoPressTimer(true, m_settings.readInteger("Option", "Time3Interval", 3000));
        } else {
            setAutoPressTimer(false, 0);
        }
    }
}

void TFrmMain::refreshRollingLabels()
{
    // A level drawing from its own list keeps the size its list gave the labels.
    const SessionState& st = m_engine->state();
    // Without a level list of its own, the labels keep their sizes.
    if (!st.drawList.empty() && !st.multiList)
        sizeRollingLabels(display::longestEntry(st.drawList));
}

void TFrmMain::SaveScreenToIni()
{
    auto store = [this](const std::string& name, QWidget* element) {
        QPoint design = designPositionOf(element, m_stage);
        m_settings.writeInteger(kLayout, name + "Left", design.x());
        m_settings.writeInteger(kLayout, name + "Top", design.y());
        // Remembered right after being written, so the stored and remembered places match.
        rememberDesign(element, design, m_stage.toDesign(element->rect()).size());
    };
    SmoothLabel* smooth[] = {lblMainCaption, lblMainCaption2, lblTipCaption, lblLevel, lblAward, lblHint, lblStat, lblPause};
    for (size_t i = 0; i < std::size(smooth); ++i)
        store(layout::smoothLabels()[i], smooth[i]);
    for (int i = 0; i < kRollingLabels; ++i)
        store(layout::plainLabels()[static_cast<size_t>(i)], LblGdArea[static_cast<size_t>(i)]);
}

void TFrmMain::applyPrizePictureKeys()
{
    const char* o = "Option";
    bool custom = m_settings.readBool(o, "AwardPicS", false);
    // In custom size, a zero in any of the four sizes resets all four to 100.
    if (custom && (m_settings.readInteger(o, "imgAwardWidth", 100) == 0 || m_settings.readInteger(o, "imgAwardHeight", 100) == 0 ||
                   m_settings.readInteger(o, "imgPopAwardWidth", 100) == 0 || m_settings.readInteger(o, "imgPopAwardHeight", 100) == 0)) {
        for (const char* key : {"imgAwardWidth", "imgAwardHeight", "imgPopAwardWidth", "imgPopAwardHeight"})
            m_settings.writeInteger(o, key, 100);
    }
    imgAward->setStretch(custom);
    // Transparency gives an empty QColor; otherwise the background is white.
    imgAward->setBackgroundColour(m_settings.readBool(o, "AwardPicTrans", true) ? QColor() : QColor(Qt::white));
    QSize size = custom ? QSize(StageGeometry::clamped(m_settings.readInteger(o, "imgAwardWidth", 100)),
                                StageGeometry::clamped(m_settings.readInteger(o, "imgAwardHeight", 100)))
                        : imgAward->pictureSize();
    QSize design = m_stage.design();
    int left = StageGeometry::clamped(m_settings.readInteger(o, "imgAwardLeft", 20));
    int top = StageGeometry::clamped(m_settings.readInteger(o, "imgAwardTop", 20));
    // A left or top outside the design falls back to 0. The size is at least 1×1 and at most twice
    // the design size.
    placeOnStage(imgAward, m_stage, QRect(QPoint(left < 0 || left > design.width() ? 0 : left,
                                                 top < 0 || top > design.height() ? 0 : top),
                                          size.expandedTo(QSize(1, 1)).boundedTo(design * 2)));
    // An empty picture hides the element.
    imgAward->setVisible(!imgAward->isEmpty());
}

void TFrmMain::writePrizePictureKeys()
{
    QRect design = designRectOf(imgAward, m_stage);
    m_settings.writeInteger("Option", "imgAwardLeft", design.x());
    m_settings.writeInteger("Option", "imgAwardTop", design.y());
    // The size is written only in custom mode; otherwise it comes from the picture itself.
    if (m_settings.readBool("Option", "AwardPicS", false)) {
        m_settings.writeInteger("Option", "imgAwardWidth", design.width());
        m_settings.writeInteger("Option", "imgAwardHeight", design.height());
    }
    rememberDesign(imgAward, design);
}

}  // namespace lotavo::ui
