// The operator's own decorations on the draw screen: inserted texts (kept in UserLabel.Ini)
// and pictures such as a company logo (kept in the settings file), with their menu.
#include "main/TFrmMain.h"

#include "draw/AtomicFile.h"
#include "draw/Gbk.h"
#include "main/settings/IniStore.h"
#include "present/CommonDialogs.h"
#include "present/FontNames.h"
#include "present/Pictures.h"
#include "present/QtText.h"
#include "present/SmoothLabel.h"
#include "present/TextEffectKeys.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

#include <algorithm>

namespace lotavo::ui {

namespace {

// Section of the settings file that holds the decoration counts and the two picture switches.
const char* kOption = "Option";
// The "tag" property marks the widgets saveDecorations writes back; any child without it reads as
// 0 and matches neither tag.
constexpr int kTextTag = 2;
constexpr int kPictureTag = 3;
// More than any screen can show; a count beyond it is a damaged file, not a decoration.
constexpr int kMostDecorations = 100;
// Upper bound for a stored text font size; LoadAALabel clamps the read size into 0..300.
constexpr int kLargestFont = 300;

// Numbers start at 1, so textName(3) gives "MYLabel3". That string is the widget's object name,
// the file section, and the prefix of its keys, such as "MYLabel3Left".
std::string textName(int i)
{
    return "MYLabel" + std::to_string(i);
}

std::string pictureName(int i)
{
    return "MYImage" + std::to_string(i);
}

// Writes only what changed (each write rewrites the file) and keeps the first failure.
struct ChangedWriter {
    // The store written to. The text file and the settings file each get their own writer.
    IniStore& store;
    // The first failure reported by a write. It stays empty while every write succeeds, and
    // saveDecorations shows it once at the end.
    std::string error;

    void text(const std::string& section, const std::string& key, const std::string& value)
    {
        // A missing key is always written, even when the value equals the read default, so the
        // file ends up holding every key.
        if (store.hasKey(section, key) && store.readString(section, key, "") == value)
            return;
        keep(store.writeString(section, key, value));
    }
    void number(const std::string& section, const std::string& key, int value)
    {
        if (store.hasKey(section, key) && store.readInteger(section, key, 0) == value)
            return;
        keep(store.writeInteger(section, key, value));
    }
    void flag(const std::string& section, const std::string& key, bool value)
    {
        // Reading with the opposite value as the default means a key that cannot be read as a bool
        // counts as changed and is rewritten.
        if (store.hasKey(section, key) && store.readBool(section, key, !value) == value)
            return;
        keep(store.writeBool(section, key, value));
    }
    // Takes a write's result. An empty result means success; only the first non-empty message is
    // kept.
    void keep(std::string failure)
    {
        if (error.empty())
            error = std::move(failure);
    }
};

// Stores the switch as a property so saveDecorations can read it back. An invalid QColor leaves no
// fill, while opaque pictures get a white background.
void setPictureTransparent(PictureView* picture, bool transparent)
{
    picture->setProperty("transparent", transparent);
    picture->setBackgroundColour(transparent ? QColor() : QColor(Qt::white));
}

}  // namespace

// Keeps a damaged count within 0..kMostDecorations. For example, a stored 250 reads as 100 and a
// stored -3 reads as 0.
int TFrmMain::decorationCount(const char* key) const
{
    return std::clamp(m_settings.readInteger(kOption, key, 0), 0, kMostDecorations);
}

std::string TFrmMain::userLabelFile() const
{
    return m_folder.file("UserLabel.Ini");
}

// N57 and N70 are kept as members because applyDecorationChecks sets their checks and the two
// click handlers read them.
void TFrmMain::addDecorationMenus(QMenu* face)
{
    QMenu* inserts = face->addMenu(QStringLiteral("插入文字 图片"));
    inserts->setObjectName(QStringLiteral("N55"));
    auto item = [inserts](const char* name, const QString& caption) {
        QAction* action = inserts->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    connect(item("MenuItem4", QStringLiteral("插入文字")), &QAction::triggered, this, &TFrmMain::MenuItem4Click);
    connect(item("Logo1", QStringLiteral("插入图片、徽标")), &QAction::triggered, this, &TFrmMain::Logo1Click);
    connect(item("N37", QStringLiteral("删除文字")), &QAction::triggered, this, &TFrmMain::N37Click);
    connect(item("N49", QStringLiteral("删除图片")), &QAction::triggered, this, &TFrmMain::N49Click);
    N57 = item("N57", QStringLiteral("图片背景透明"));
    N57->setCheckable(true);
    connect(N57, &QAction::triggered, this, &TFrmMain::N57Click);
    N70 = item("N70", QStringLiteral("图片大小允许拉伸"));
    N70->setCheckable(true);
    connect(N70, &QAction::triggered, this, &TFrmMain::N70Click);
}

// Routes the label's events through this window's eventFilter and gives it the label menu. Outside
// design mode, a click on it acts as a click on the background.
SmoothLabel* TFrmMain::createInsertedText(int i)
{
    auto* label = new SmoothLabel(this);
    label->setObjectName(QString::fromStdString(textName(i)));
    label->setProperty("tag", kTextTag);
    label->setMouseTracking(true);
    label->installEventFilter(this);
    attachLabelMenu(label);
    connect(label, &SmoothLabel::clicked, this, [this] {
        if (!m_engine->state().design)
            ImgBGClick();
    });
    label->show();
    return label;
}

// Inserted pictures stretch to whatever rectangle they are placed in and get no label menu.
PictureView* TFrmMain::createInsertedPicture(int i)
{
    auto* picture = new PictureView(this);
    picture->setObjectName(QString::fromStdString(pictureName(i)));
    picture->setProperty("tag", kPictureTag);
    picture->setStretch(true);
    picture->setMouseTracking(true);
    picture->installEventFilter(this);
    picture->show();
    return picture;
}

// A decoration dragged off the stage, or stored there by a damaged file, comes back to its
// edge: nothing else could ever reach it again. In design coordinates.
QRect TFrmMain::keptOnScreen(QRect place) const
{
    // Example with a 1024x768 design and a rectangle (1100, 50, 200, 100): the width stays 200 and
    // the left is clamped to 0..824, giving 824. The max(1, …) keeps a zero-width place at least
    // one unit inside the edge.
    QSize area = m_stage.design();
    place = QRect(StageGeometry::clamped(place.x()), StageGeometry::clamped(place.y()), StageGeometry::clamped(place.width()),
                  StageGeometry::clamped(place.height()));
    place.setWidth(std::clamp(place.width(), 0, area.width()));
    place.setHeight(std::clamp(place.height(), 0, area.height()));
    place.moveLeft(std::clamp(place.left(), 0, std::max(0, area.width() - std::max(1, place.width()))));
    place.moveTop(std::clamp(place.top(), 0, std::max(0, area.height() - std::max(1, place.height()))));
    return place;
}

void TFrmMain::LoadAALabel()
{
    // With no texts stored, UserLabel.Ini is not opened at all.
    int count = decorationCount("NewLabelCount");
    if (count == 0)
        return;
    IniStore texts(userLabelFile());
    for (int i = 1; i <= count; ++i) {
        std::string name = textName(i);
        SmoothLabel* label = createInsertedText(i);
        auto read = [&](const char* key) { return texts.readInteger(name, name + key, 0); };
        // Font name and style are stored in GBK. The style defaults to "[]" and the size is
        // clamped to 0..300 before it is scaled to the stage.
        label->setFont(m_stage.font(storedFont(fromGbk(texts.readString(name, name + "FontName", "")),
                                               std::clamp(read("FontSize"), 0, kLargestFont),
                                               fromGbk(texts.readString(name, name + "FontStyle", "[]")))));
        label->setColour(toQColor(read("FontColor")));
        label->setEffect(readTextEffect(texts, name));
        label->setText(fromGbk(texts.readString(name, name + "Name", "")));
        // The label sizes itself to its text; only the place is taken from the file.
        QPoint stored(read("Left"), read("Top"));
        // The label's own size is converted to design units so the clamp can work. Only the
        // clamped top-left is converted back to the window.
        label->move(m_stage.toTarget(keptOnScreen(QRect(stored, m_stage.toDesign(label->rect()).size())).topLeft()));
        rememberDesign(label, QRect(stored, label->size()));
    }
}

void TFrmMain::LoadAAPic()
{
    // When stretching is off, a loaded picture keeps its natural size and the stored width and
    // height are ignored.
    bool stretchable = m_settings.readBool(kOption, "ReSizePic", false);
    int count = decorationCount("NewPicCount");
    for (int i = 1; i <= count; ++i) {
        std::string name = pictureName(i);
        PictureView* picture = createInsertedPicture(i);
        // The file path sits under the plain key "Name", unlike the prefixed position keys. It is
        // resolved against the program folder.
        std::string file = m_folder.resolve(m_settings.readString(name, "Name", ""));
        // A file that is gone or damaged leaves an empty element at its place; the draw goes on.
        if (fileExists(file))
            picture->load(fromPath(file));
        auto read = [&](const char* key) { return m_settings.readInteger(name, name + key, 0); };
        QRect place(read("Left"), read("Top"), read("Width"), read("Height"));
        if (!stretchable && !picture->isEmpty())
            place.setSize(picture->pictureSize());
        placeOnStage(picture, m_stage, keptOnScreen(place));
        setPictureTransparent(picture, m_settings.readBool(name, name + "Transparent", false));
    }
}

void TFrmMain::MenuItem4Click()
{
    QString text;
    // Cancelling or entering empty text inserts nothing. The keyboard is taken back on either
    // path.
    if (!inputBox(this, QStringLiteral("提示"), QStringLiteral("请输入欲显示的文字内容 "), text) || text.isEmpty()) {
        takeKeyboardBack();
        return;
    }
    insertText(text);
    takeKeyboardBack();
}

void TFrmMain::insertText(const QString& text)
{
    // The new text takes the next number after the stored count. At the limit nothing is created.
    int i = decorationCount("NewLabelCount") + 1;
    if (i > kMostDecorations) {
        messageBox(this, QStringLiteral("最多只能插入 %1 段文字").arg(kMostDecorations), QStringLiteral("提示"),
                   MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    // The count is raised before saveDecorations runs, because that function returns early when
    // both counts are zero.
    m_settings.writeInteger(kOption, "NewLabelCount", i);
    SmoothLabel* label = createInsertedText(i);
    TextEffect shadow;
    shadow.shadow = true;
    label->setEffect(shadow);
    label->setFont(m_stage.font(storedFont(QStringLiteral("楷体_GB2312"), 26)));
    label->setColour(QColor(255, 255, 255));
    label->setText(text);
    // A new text starts at design point (20, 120), above the other elements, and can then be moved
    // in design mode.
    placeOnStage(label, m_stage, QPoint(20, 120));
    label->raise();
    // Stored at once: a run that ends without closing does not lose it.
    saveDecorations();
}

void TFrmMain::Logo1Click()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The descriptions as the operator knows them; the patterns after them take both cases.
    dialog.setNameFilters({QStringLiteral("图像文件(*.jpg *.bmp *.gif) (*.gif *.bmp *.jpg *.GIF *.BMP *.JPG)"),
                           QStringLiteral("JPG格式(*.JPG) (*.jpg *.JPG)"), QStringLiteral("BMP格式(*.BMP) (*.bmp *.BMP)"),
                           QStringLiteral("GIF动画格式(*.GIF) (*.gif *.GIF)")});
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The chooser opens in the program's Logo folder.
    dialog.setDirectory(fromPath(m_folder.file("Logo")));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        insertPicture(dialog.selectedFiles().constFirst());
    takeKeyboardBack();
}

void TFrmMain::insertPicture(const QString& path)
{
    int i = decorationCount("NewPicCount") + 1;
    if (i > kMostDecorations) {
        messageBox(this, QStringLiteral("最多只能插入 %1 幅图片").arg(kMostDecorations), QStringLiteral("提示"),
                   MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    // A file that cannot be shown is refused before it takes a number.
    DecodedPicture decoded = decodePicture(path);
    if (!decoded.ok()) {
        messageBox(this, QStringLiteral("图片无法读取: %1").arg(decoded.error), QStringLiteral("错误"), MessageButtons::Ok,
                   MessageIcon::Error);
        return;
    }
    // The count and path are written only after a successful decode, so a refused file leaves no
    // numbered section behind.
    m_settings.writeInteger(kOption, "NewPicCount", i);
    // The path is stored in the program folder's stored form, which LoadAAPic resolves again.
    m_settings.writeString(pictureName(i), "Name", m_folder.toStored(toPath(path)));
    PictureView* picture = createInsertedPicture(i);
    QSize size = decoded.frames.front().size();
    picture->setPicture(std::move(decoded));
    setPictureTransparent(picture, m_settings.readBool(kOption, "NewPicTransparent", false));
    // A new picture starts at the top-left corner at its first frame's size, shrunk if it is
    // larger than the stage.
    placeOnStage(picture, m_stage, keptOnScreen(QRect(QPoint(0, 0), size)));
    picture->raise();
    saveDecorations();
}

// Only the most recently numbered one goes; its stored section stays, unread.
void TFrmMain::removeLastDecoration(const char* countKey, const std::string& name, const QString& noneLeft)
{
    int count = decorationCount(countKey);
    if (count == 0) {
        messageBox(this, noneLeft, QStringLiteral("提示"), MessageButtons::Ok, MessageIcon::Information);
        takeKeyboardBack();
        return;
    }
    // For example, a count of 3 gives "MYLabel3". The reverse search finds the most recently
    // created child with that name.
    QString wanted = QString::fromStdString(name + std::to_string(count));
    const QObjectList& controls = children();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if ((*it)->objectName() == wanted) {
            delete *it;
            break;
        }
    // The count goes down even if no widget carried the wanted name.
    m_settings.writeInteger(kOption, countKey, count - 1);
}

void TFrmMain::N37Click()
{
    removeLastDecoration("NewLabelCount", "MYLabel", QStringLiteral("自定义文字已经全部删除"));
}

void TFrmMain::N49Click()
{
    removeLastDecoration("NewPicCount", "MYImage", QStringLiteral("插入的图片已全部删除"));
}

// The switch affects pictures inserted afterwards; pictures already shown keep their own stored
// value.
void TFrmMain::N57Click()
{
    m_settings.writeBool(kOption, "NewPicTransparent", N57->isChecked());
}

// Read only by LoadAAPic, so the change shows on the next load.
void TFrmMain::N70Click()
{
    m_settings.writeBool(kOption, "ReSizePic", N70->isChecked());
}

void TFrmMain::applyDecorationChecks()
{
    N57->setChecked(m_settings.readBool(kOption, "NewPicTransparent", false));
    N70->setChecked(m_settings.readBool(kOption, "ReSizePic", false));
}

void TFrmMain::saveDecorations()
{
    // With no decorations, neither file is touched.
    if (decorationCount("NewLabelCount") == 0 && decorationCount("NewPicCount") == 0)
        return;
    IniStore textFile(userLabelFile());
    ChangedWriter texts {textFile, {}};
    ChangedWriter pictures {m_settings, {}};
    // Every child is visited. The tag, together with the widget type, decides which file and
    // section it belongs to.
    for (QObject* child : children()) {
        int tag = child->property("tag").toInt();
        std::string name = toGbk(child->objectName());
        if (auto* label = qobject_cast<SmoothLabel*>(child); label && tag == kTextTag) {
            QPoint place = designPositionOf(label, m_stage);
            texts.text(name, name + "Name", toGbk(label->text()));
            texts.number(name, name + "Left", place.x());
            texts.number(name, name + "Top", place.y());
            texts.number(name, name + "Height", m_stage.toDesign(label->height()));
            texts.number(name, name + "Width", m_stage.toDesign(label->width()));
            texts.text(name, name + "FontName", toGbk(label->font().family()));
            texts.number(name, name + "FontSize", m_stage.designPoints(label->font().pointSizeF()));
            texts.number(name, name + "FontColor", fromQColor(label->colour()));
            // The effect keys are written directly rather than through the writer, and only while
            // no earlier text write has failed.
            if (texts.error.empty())
                writeTextEffect(textFile, name, label->effect());
            texts.text(name, name + "FontStyle", toGbk(fontStyleText(label->font())));
        } else if (auto* picture = dynamic_cast<PictureView*>(child); picture && tag == kPictureTag) {
            QRect place = designRectOf(picture, m_stage);
            pictures.number(name, name + "Left", place.x());
            pictures.number(name, name + "Top", place.y());
            pictures.number(name, name + "Width", place.width());
            pictures.number(name, name + "Height", place.height());
            pictures.flag(name, name + "Transparent", picture->property("transparent").toBool());
        }
    }
    // A failure in the text file is reported in preference to one in the settings file.
    std::string error = texts.error.empty() ? pictures.error : texts.error;
    if (!error.empty())
        showErrorMessage(QStringLiteral("插入的文字和图片无法保存: %1").arg(QString::fromStdString(error)));
}

}  // namespace lotavo::ui
