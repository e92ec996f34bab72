// The "启动" tab: what happens when the program starts and when the last level is drawn.
#include "setup/TfrmControlPan.h"

#include "draw/DrawEngine.h"
#include "present/QtText.h"
#include "main/settings/IniStore.h"
#include "setup/DrawScreenLink.h"
#include "setup/KeyField.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace lotavo::ui {

// Builds two fixed-position group boxes, one for program start and one for the end of the draw.
// CheckBox7 and the key lock RzCheckBox12 get handlers of their own because each one changes the
// other; the other options are bound straight to their settings keys.
void TfrmControlPan::createStartPage()
{
    QWidget* page = addPage("启动");

    auto* atStart = new QGroupBox(QStringLiteral("程序启动时"), page);
    atStart->setGeometry(4, 2, 258, 190);
    CheckBox7 = check(atStart, "CheckBox7", "抽奖号码不滚动", 10, 22, true);
    RzCheckBox12 = check(atStart, "RzCheckBox12", "使用键盘锁定键", 10, 46);
    RzEdit13 = keyField(atStart, "RzEdit13", 130, 44, 90);
    CheckBox4 = check(atStart, "CheckBox4", "显示开始画面", 10, 94);
    SpeedButton2 = new QToolButton(atStart);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("选择图片"));
    SpeedButton2->setGeometry(130, 92, 90, 22);
    RzCheckBox7 = check(atStart, "RzCheckBox7", "滚动区号码设置为以下字符", 10, 124);
    RzEdit2 = edit(atStart, "RzEdit2", QString(), 28, 150, 192);

    auto* atEnd = new QGroupBox(QStringLiteral("抽奖结束时"), page);
    atEnd->setGeometry(268, 2, 258, 190);
    CheckBox8 = check(atEnd, "CheckBox8", "抽奖号码不滚动", 10, 22, true);
    CheckBox23 = check(atEnd, "CheckBox23", "显示结束画面", 10, 46);
    SpeedButton1 = new QToolButton(atEnd);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("选择图片"));
    SpeedButton1->setGeometry(130, 44, 90, 22);
    CheckBox3 = check(atEnd, "CheckBox3", "使用动态字幕播放中奖名单 ", 10, 72);
    CheckBox21 = check(atEnd, "CheckBox21", "动态字幕分两列显示", 28, 96);
    CheckBox22 = check(atEnd, "CheckBox22", "动态字幕名单倒序排列", 28, 120);
    RzCheckBox5 = check(atEnd, "RzCheckBox5", "打印中奖者名单", 10, 148);

    // toggled fires whenever the state changes, including through setChecked, so these handlers
    // also run when loadStartPage fills the boxes and when one handler ticks or unticks the other.
    connect(CheckBox7, &QCheckBox::toggled, this, &TfrmControlPan::CheckBox7Click);
    connect(RzCheckBox12, &QCheckBox::toggled, this, &TfrmControlPan::RzCheckBox12Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmControlPan::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmControlPan::SpeedButton2Click);
    // The dynamic caption options are kept in the AwardScreen section and the rest in kOption.
    bindCheck(CheckBox4, kOption, "AllBeginPicEnable");
    bindCheck(RzCheckBox7, kOption, "SetGDChr");
    bindEdit(RzEdit2, "SetChrS");
    bindCheck(CheckBox8, kOption, "OverAutoStop");
    bindCheck(CheckBox23, kOption, "AllOverPicEnable");
    bindCheck(CheckBox3, "AwardScreen", "OverEnable");
    bindCheck(RzCheckBox5, kOption, "PrintAll");
    bindCheck(CheckBox21, "AwardScreen", "Col2");
    bindCheck(CheckBox22, "AwardScreen", "fxcl");
}

// StartRun and OverAutoStop default to ticked and all others to unticked.
void TfrmControlPan::loadStartPage()
{
    // The lock is set before StartRun. A stored AllKeyOpen of true can tick CheckBox7 through
    // RzCheckBox12Click, and a stored StartRun of false then unticks the lock again through
    // CheckBox7Click.
    RzCheckBox12->setChecked(readBool("AllKeyOpen", false));
    CheckBox7->setChecked(readBool("StartRun", true));
    CheckBox4->setChecked(readBool("AllBeginPicEnable", false));
    RzCheckBox7->setChecked(readBool("SetGDChr", false));
    RzEdit2->setText(readText("SetChrS", ""));
    CheckBox8->setChecked(readBool("OverAutoStop", true));
    CheckBox23->setChecked(readBool("AllOverPicEnable", false));
    CheckBox3->setChecked(m_settings.readBool("AwardScreen", "OverEnable", false));
    RzCheckBox5->setChecked(readBool("PrintAll", false));
    CheckBox21->setChecked(m_settings.readBool("AwardScreen", "Col2", false));
    CheckBox22->setChecked(m_settings.readBool("AwardScreen", "fxcl", false));
}

void TfrmControlPan::CheckBox7Click(bool checked)
{
    // Unticking also clears the key lock; when the lock was ticked, its handler then writes
    // AllKeyOpen false.
    writeBool(kOption, "StartRun", checked);
    if (!checked)
        RzCheckBox12->setChecked(false);
}

void TfrmControlPan::RzCheckBox12Click(bool checked)
{
    // A box that is ticked already runs no handler, yet the lock needs StartRun in the file:
    // otherwise the opening would read it back unticked and untick the lock again.
    if (checked && CheckBox7->isChecked())
        writeBool(kOption, "StartRun", true);
    else if (checked)
        CheckBox7->setChecked(true);
    // The running engine changes at once as well as the file, and ticking the lock also calls
    // pauseSw(true) on it.
    m_screen.engine().options().allKeyOpen = checked;
    writeBool(kOption, "AllKeyOpen", checked);
    if (checked)
        m_screen.engine().pauseSw(true);
}

void TfrmControlPan::SpeedButton1Click()
{
    // An empty result leaves the stored end picture as it was; otherwise the path is stored in
    // program-folder form through toStored.
    QString file = choosePicture();
    if (!file.isEmpty())
        written(kOption, "AllOverPic", m_settings.writeString(kOption, "AllOverPic", m_folder.toStored(toPath(file))));
}

void TfrmControlPan::SpeedButton2Click()
{
    // Same as SpeedButton1Click, but for the start picture under AllBeginPic.
    QString file = choosePicture();
    if (!file.isEmpty())
        written(kOption, "AllBeginPic",
                m_settings.writeString(kOption, "AllBeginPic", m_folder.toStored(toPath(file))));
}

}  // namespace lotavo::ui
