/*
 * Adds prize entries to the list editor that is open now, and stores picture and sound file paths
 * for each prize name in the CreateAw settings section. The name typed in Edit1 is turned into
 * GBK, and the two attachment boxes can be used only while that name is not empty. attach asks for
 * a file and writes its path under prize::attachmentKey(name, kind). RzButton1Click seeds the
 * shared generator, has prize::createEntries build the entries and appends them to the editor. It
 * then resets the fields so the next prize can be entered in the same visit.
 */
#include "setup/TfrmCreateAw.h"

#include "draw/Clock.h"
#include "draw/PrizeCodes.h"
#include "draw/ProgramFolder.h"
#include "main/settings/IniStore.h"
#include "present/CommonDialogs.h"
#include "present/PlacedLabel.h"
#include "present/QtText.h"
#include "setup/EditorPrompts.h"
#include "setup/TfrmJXName.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <utility>

namespace lotavo::ui {

namespace {

// Filters in Qt's "description (patterns)" form, separated by ";;", as passed to
// EditorPrompts::openFileName by attach.
const char16_t* kPictureFilter = u"图像文件(*.jpg *.bmp *.gif) (*.gif *.bmp *.jpg *.GIF *.BMP *.JPG);;"
                                 u"JPG格式(*.JPG) (*.jpg *.JPG);;BMP格式(*.BMP) (*.bmp *.BMP);;"
                                 u"GIF动画格式(*.GIF) (*.gif *.GIF)";
const char16_t* kSoundFilter = u"声音文件(*.wav ) (*.wav *.WAV)";

}  // namespace

// Finishes by calling Edit1Change so the empty name field starts with both attachment boxes
// disabled.
TfrmCreateAw::TfrmCreateAw(IniStore& settings, ProgramFolder folder, RandomGenerator& random, EditorPrompts& prompts,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_settings(settings), m_folder(std::move(folder)),
      m_random(random),
      m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmCreateAw"));
    setWindowTitle(QStringLiteral("生成奖品名单"));
    createComponents();
    // All children use absolute geometry, so the dialog is fixed at a size that fits them.
    setFixedSize(379, 135);
    Edit1Change();
}

void TfrmCreateAw::createComponents()
{
    placedLabel(this, QStringLiteral("产生"), 16, 22);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // A single click can request between 1 and 100000 entries.
    SpinEdit1->setRange(1, 100000);
    SpinEdit1->setValue(1);
    SpinEdit1->setGeometry(50, 18, 90, 24);
    placedLabel(this, QStringLiteral("个"), 146, 22);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(166, 18, 160, 24);
    placedLabel(this, QStringLiteral("奖品"), 332, 22);

    RzCheckBox1 = new QCheckBox(QStringLiteral("插入本奖品的图片"), this);
    RzCheckBox1->setObjectName(QStringLiteral("RzCheckBox1"));
    RzCheckBox1->setGeometry(16, 56, 170, 24);
    RzCheckBox2 = new QCheckBox(QStringLiteral("插入本奖品的声音"), this);
    RzCheckBox2->setObjectName(QStringLiteral("RzCheckBox2"));
    RzCheckBox2->setGeometry(196, 56, 170, 24);

    RzButton1 = new QPushButton(QStringLiteral("生成奖品"), this);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    RzButton1->setGeometry(140, 92, 100, 32);
    // As the default button, Enter in the name field or the spin box generates the prize.
    RzButton1->setDefault(true);
    RzButton1->setAutoDefault(true);

    // textChanged also fires when the code changes the text, which is why RzButton1Click blocks it
    // while clearing the name.
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmCreateAw::Edit1Change);
    // These connect to clicked rather than toggled, so the setChecked calls in attach and
    // RzButton1Click never run attach again.
    connect(RzCheckBox1, &QCheckBox::clicked, this, &TfrmCreateAw::RzCheckBox1Click);
    connect(RzCheckBox2, &QCheckBox::clicked, this, &TfrmCreateAw::RzCheckBox2Click);
    connect(RzButton1, &QPushButton::clicked, this, &TfrmCreateAw::RzButton1Click);
}

void TfrmCreateAw::Edit1Change()
{
    bool named = !Edit1->text().isEmpty();
    RzCheckBox1->setEnabled(named);
    RzCheckBox2->setEnabled(named);
}

void TfrmCreateAw::warnLongName(const std::string& name)
{
    // m_warnedName holds only the latest warned name, so switching between two long names warns
    // again each time.
    if (name.size() <= prize::kShownNameBytes || name == m_warnedName)
        return;
    m_warnedName = name;
    // The second figure is half the byte limit because a Chinese character takes two bytes in GBK.
    showFadingMessage(QStringLiteral("奖品名称超过%1个字节(%2个汉字),中奖画面只显示\"%3\",奖品的图片和声音也按这部分名称保存")
                          .arg(prize::kShownNameBytes)
                          .arg(prize::kShownNameBytes / 2)
                          .arg(fromGbk(std::string_view(name).substr(0, prize::kShownNameBytes))),
                      2);
}

void TfrmCreateAw::attach(QCheckBox* box, prize::Attachment kind, const QString& filter)
{
    // The click has toggled the box; it goes back to showing whether a file is attached.
    box->setChecked(!box->isChecked());
    // The name is read before the file prompt, so the key uses the name as typed when the box was
    // clicked.
    std::string name = toGbk(Edit1->text());
    QString file = m_prompts.openFileName(this, filter);
    // On cancel the box keeps its state from before the click, so an attachment chosen earlier
    // still shows ticked.
    if (file.isEmpty())
        return;
    warnLongName(name);
    m_settings.writeString("CreateAw", prize::attachmentKey(name, kind), m_folder.toStored(toPath(file)));
    box->setChecked(true);
}

void TfrmCreateAw::RzCheckBox1Click()
{
    attach(RzCheckBox1, prize::Attachment::Picture, QString::fromUtf16(kPictureFilter));
}

void TfrmCreateAw::RzCheckBox2Click()
{
    attach(RzCheckBox2, prize::Attachment::Sound, QString::fromUtf16(kSoundFilter));
}

void TfrmCreateAw::RzButton1Click()
{
    // A count typed as 0 (or left empty) is no count; the spin box itself would fall back
    // to its last valid value.
    bool ok = false;
    // toInt fails on empty text, which leaves ok false and ends the click without generating
    // anything.
    int count = SpinEdit1->cleanText().toInt(&ok);
    if (!ok || count <= 0)
        return;
    TfrmJXName* editor = TfrmJXName::current();
    // With no editor open the click does nothing and shows no message.
    if (!editor)
        return;
    std::string name = toGbk(Edit1->text());
    warnLongName(name);
    // The shared generator is reseeded on every click from the milliseconds of the current UTC
    // day.
    m_random.seed(SystemClock().utcMillisecondsOfDay());
    // createEntries is given the editor's current lines and may return fewer than count; a
    // shortfall is reported as the six-digit codes having run out.
    EntryList entries = prize::createEntries(editor->lines(), static_cast<size_t>(count), name, m_random);
    editor->appendLines(entries);
    if (entries.size() < static_cast<size_t>(count))
        showFadingMessage(QStringLiteral("六位奖品编号已经全部用完,只生成了%1个奖品").arg(entries.size()), 2);

    SpinEdit1->setValue(1);
    {
        // The blocker stops Edit1Change from running halfway through the reset; it is called once
        // the boxes are unticked.
        const QSignalBlocker blockName(Edit1);
        Edit1->clear();
    }
    // setChecked emits no clicked signal, so unticking here attaches no file.
    RzCheckBox1->setChecked(false);
    RzCheckBox2->setChecked(false);
    Edit1Change();
}

}  // namespace lotavo::ui
