// The menus of the draw screen, window mode and the commands that open other windows.
#include "main/TFrmMain.h"

#include "present/KeyMap.h"
#include "present/QtText.h"
#include "main/settings/IniStore.h"
#include "present/CommonDialogs.h"
#include "present/Pictures.h"
#include "present/ProgramLauncher.h"
#include "present/TFrmAniPop.h"
#include "present/TfrmZJSList.h"
#include "setup/TfrmControlPan.h"
#include "setup/TTemporary.h"
#include "setup/TfrmJXName.h"
#include "setup/TfrmWizard.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>

namespace lotavo::ui {

namespace {

QAction* item(QMenu* menu, const char* objectName, const char* caption)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

}  // namespace

// Builds the Tools menu. It is called once for the pop-up menu and once more for each tool bar's
// third button, so each call makes a separate copy. The argument only changes the wording of the
// temporary-level item, so the copies can be told apart.
QMenu* TFrmMain::buildToolsMenu(QWidget* parent, bool lastItemReadsAdd)
{
    auto* tools = new QMenu(QStringLiteral("工具"), parent);
    QAction* fullScreen = item(tools, "N41", "满屏显示         F11键");
    connect(fullScreen, &QAction::triggered, this, &TFrmMain::N41Click);
    // The full-screen item of this copy goes into the first empty slot of switchItems, so
    // updateSwitchCaptions can relabel every copy at once. If no slot is free, this copy keeps its
    // caption when the window mode changes.
    for (QAction*& slot : switchItems)
        if (!slot) {
            slot = fullScreen;
            break;
        }
    // Pause, like the scrolling-caption item, posts the configured key instead of calling the
    // engine, so the menu and the keyboard take one path.
    connect(item(tools, "N35", "暂停抽奖       Pause键"), &QAction::triggered, this, &TFrmMain::N35Click);
    connect(item(tools, "N129", "权限"), &QAction::triggered, this, &TFrmMain::N129Click);
    connect(item(tools, "N13", "重新抽奖"), &QAction::triggered, this, &TFrmMain::N13Click);
    connect(item(tools, "N59", "显示滚动字幕    HOME键"), &QAction::triggered, this, &TFrmMain::N59Click);
    QAction* temporary = item(tools, "N64", lastItemReadsAdd ? "增加临时奖级" : "临时增加奖级");
    connect(temporary, &QAction::triggered, this, &TFrmMain::N64Click);
    return tools;
}

// The order of the top-level entries is a rule for addMenuButtons, which takes the first four
// entries as tool-bar buttons and swaps entry 2 for its own Tools copy. The entries are 0
// Interface, 1 Setup, 2 Tools, 3 Help, and 4 is the bare close item.
QMenu* TFrmMain::buildMainMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QMenu* face = menu->addMenu(QStringLiteral("界面"));
    face->setObjectName(QStringLiteral("File1"));
    QMenu* templates = face->addMenu(QStringLiteral("界面模板"));
    addTemplateItems(templates);
    addTitleMenu(face);
    QMenu* roll = face->addMenu(QStringLiteral("滚动区"));
    addRollingAreaItems(roll);
    addBottomMenu(face);
    addFloatingMenu(face);
    QMenu* backgrounds = face->addMenu(QStringLiteral("背景画面"));
    addBackgroundItems(backgrounds);
    QMenu* sounds = face->addMenu(QStringLiteral("抽奖声音"));
    addSoundItems(sounds);
    addDecorationMenus(face);
    addDesignItem(face);
    // The close command appears twice: here inside Interface, and at the end of the top menu. Both
    // end in N34Click.
    connect(item(face, "N61", "关闭程序"), &QAction::triggered, this, &TFrmMain::N34Click);

    QMenu* setup = menu->addMenu(QStringLiteral("设定"));
    setup->setObjectName(QStringLiteral("N8"));
    connect(item(setup, "N44", "设置向导"), &QAction::triggered, this, &TFrmMain::N44Click);
    connect(item(setup, "N9", "查看名单"), &QAction::triggered, this, &TFrmMain::N9Click);
    connect(item(setup, "N36", "奖级细节"), &QAction::triggered, this, &TFrmMain::N36Click);
    connect(item(setup, "N28", "高级设定"), &QAction::triggered, this, &TFrmMain::N28Click);
    connect(item(setup, "N22", "查看中奖结果"), &QAction::triggered, this, &TFrmMain::N22Click);
    addScreenMenu(setup);

    menu->addMenu(buildToolsMenu(menu, false));

    QMenu* help = menu->addMenu(QStringLiteral("帮助"));
    help->setObjectName(QStringLiteral("Help1"));
    connect(item(help, "Readme1", "软件使用帮助"), &QAction::triggered, this, &TFrmMain::Readme1Click);
    connect(item(help, "N98", "访问网站"), &QAction::triggered, this, &TFrmMain::N98Click);
    connect(item(help, "N65", "电子邮件"), &QAction::triggered, this, &TFrmMain::N65Click);
    connect(item(help, "About1", "关于本程序"), &QAction::triggered, this, &TFrmMain::About1Click);
    // This is the menu's fifth action, so addMenuButtons, which stops at index 4, never puts it on
    // a tool bar. The tool bars get close from SpeedButton1 instead.
    connect(item(menu, "N34", "关闭程序"), &QAction::triggered, this, &TFrmMain::N34Click);
    return menu;
}

// PopupMenu must exist before any tool bar is made, because addMenuButtons reads its actions. A
// right click anywhere on the window opens it at the cursor.
void TFrmMain::createMenus()
{
    PopupMenu = buildMainMenu(this);
    createTextMenus();
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(mapToGlobal(at)); });
}

// Adds one button per top-level branch. Branches 0, 1 and 3 share their QMenu objects with the
// pop-up menu. Branch 2 is a fresh Tools copy owned by the bar.
void TFrmMain::addMenuButtons(QToolBar* bar)
{
    // With no focus, the bar and its buttons never take the keyboard from the window, where the
    // draw keys such as Pause arrive.
    bar->setFocusPolicy(Qt::NoFocus);
    // Readable over any wallpaper.
    bar->setStyleSheet(QStringLiteral("QToolBar { background: rgba(250, 246, 240, 225); border: none; }"
                                      "QToolButton { color: #202020; padding: 1px 8px; }"));
    const QList<QAction*> branches = PopupMenu->actions();
    for (int i = 0; i < 4 && i < branches.size(); ++i) {
        QMenu* branch = branches[i]->menu();
        if (i == 2)
            branch = buildToolsMenu(bar, true);
        auto* button = new QToolButton(bar);
        button->setText(branches[i]->text());
        button->setMenu(branch);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(button);
    }
    // The window mode and the lock have changed the menus made before.
    updateSwitchCaptions(switchItems.front()->text());
    if (m_locked)
        applyMenuLock();
}

// Made once, on first need. Its width is the window's width at that moment. It starts hidden if
// the window is already full screen.
void TFrmMain::ensureToolBar()
{
    if (ToolBar1)
        return;
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    addMenuButtons(ToolBar1);
    ToolBar1->setGeometry(0, 0, width(), ToolBar1->sizeHint().height());
    ToolBar1->setVisible(!m_fullScreen);
    ToolBar1->raise();
}

// Made once, on first need. This is the small hidden bar for full-screen mode, placed at (-2,-2)
// so its edges sit just off screen.
void TFrmMain::ensureControlBar()
{
    if (ControlBar1)
        return;
    ControlBar1 = new QWidget(this);
    ControlBar1->setObjectName(QStringLiteral("ControlBar1"));
    ControlBar1->setGeometry(-2, -2, 238, 22);
    ControlBar1->hide();
    ToolBar2 = new QToolBar(ControlBar1);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setIconSize(QSize(12, 12));
    addMenuButtons(ToolBar2);
    ToolBar2->addSeparator();
    // Each small button is a title-bar-style icon with a tooltip. It takes no focus, for the same
    // reason as the menu buttons.
    auto small = [this](const char* name, const char* hint, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(ToolBar2);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(QString::fromUtf8(hint));
        button->setIcon(style()->standardIcon(icon));
        button->setFocusPolicy(Qt::NoFocus);
        ToolBar2->addWidget(button);
        return button;
    };
    connect(small("SpeedButton2", "最小化", QStyle::SP_TitleBarMinButton), &QToolButton::clicked, this,
            &TFrmMain::SpeedButton2Click);
    connect(small("SpeedButton3", "恢复正式窗口", QStyle::SP_TitleBarNormalButton), &QToolButton::clicked, this,
            &TFrmMain::SpeedButton3Click);
    connect(small("SpeedButton1", "关闭", QStyle::SP_TitleBarCloseButton), &QToolButton::clicked, this,
            &TFrmMain::N34Click);
    ToolBar2->adjustSize();
    // The bar is kept at least 238 wide. With its 22-pixel height, this roughly matches the 245×22
    // corner that ImgBGMouseMove watches.
    ControlBar1->resize(std::max(238, ToolBar2->width()), ToolBar2->height());
}

// Slots never filled stay null and are skipped.
void TFrmMain::updateSwitchCaptions(const QString& caption)
{
    for (QAction* action : switchItems)
        if (action)
            action->setText(caption);
}

// Mode 1 is the maximized window with its tool bar, and mode 2 is full screen. Any other value
// changes nothing. Each mode stores WindowMode, so the setting follows every switch.
void TFrmMain::WindowsState(int mode)
{
    if (mode == 1) {
        m_fullScreen = false;
        ensureToolBar();
        updateSwitchCaptions(QStringLiteral("满屏显示"));
        ToolBar1->show();
        ToolBar1->raise();
        // The saved ImgStretch setting can only turn stretching on here; a false value leaves the
        // current state alone.
        if (m_settings.readBool("Option", "ImgStretch", false))
            ImgBG->setStretch(true);
        SetTaskbar(true);
        if (ControlBar1)
            ControlBar1->hide();
        m_settings.writeInteger("Option", "WindowMode", 1);
        // If the window is not shown yet, only the state and the setting change. The window keeps
        // its hidden state until it is shown.
        if (isVisible())
            showMaximized();
        activateWindow();
    } else if (mode == 2) {
        m_fullScreen = true;
        SetTaskbar(false);
        if (isVisible())
            showFullScreen();
        activateWindow();
        if (ControlBar1)
            ControlBar1->hide();
        if (ToolBar1)
            ToolBar1->hide();
        if (m_settings.readBool("Option", "ImgStretch", false))
            ImgBG->setStretch(true);
        updateSwitchCaptions(QStringLiteral("正常窗口显示"));
        m_settings.writeInteger("Option", "WindowMode", 2);
    }
}

// A full-screen window covers the desktop's panels here; there is no task bar to hide.
void TFrmMain::SetTaskbar(bool) {}

// The command toggles the mode. The hint about F11 and the hidden corner menu appears only when
// entering full screen.
void TFrmMain::N41Click()
{
    if (m_fullScreen) {
        WindowsState(1);
        return;
    }
    WindowsState(2);
    showFadingMessage(QStringLiteral("按下F11键恢复正常窗口\r\r鼠标移动至屏幕左上角,可使用隐藏菜单"), 1);
}

void TFrmMain::N35Click()
{
    postKeyPress(this, m_engine->options().keys.pauseKey);
}

void TFrmMain::N13Click()
{
    m_engine->redraw();
}

void TFrmMain::N59Click()
{
    postKeyPress(this, m_engine->options().keys.awardScreenKeyS);
}

void TFrmMain::N34Click()
{
    close();
}

// Pauses the engine for the whole modal dialog. If the dialog code returns early, the engine is
// still resumed and the keyboard is taken back.
void TFrmMain::runDialogCommand(const std::function<void()>& dialog)
{
    m_engine->pauseSw(true);
    dialog();
    m_engine->pauseSw(false);
    takeKeyboardBack();
}

// This does not use runDialogCommand. Refusing must resume the engine, and accepting must restart
// the session.
void TFrmMain::N44Click()
{
    m_engine->pauseSw(true);
    const SessionState& st = m_engine->state();
    // A draw counts as under way if the current level differs from the stored AllJJ (default 1) or
    // any result exists. For example, AllJJ 5, current level 5 and no results means no question is
    // asked.
    bool drawUnderWay = m_settings.readInteger("Number", "AllJJ", 1) != st.currentLevel || !st.results.empty();
    if (drawUnderWay &&
        messageBox(this,
                   QStringLiteral("抽奖中途打开“设置向导”功能将会重新抽奖，确认要打开吗？\r\r"
                                  "建议打开“工具”菜单下“重新抽奖”进行始初化操作 "),
                   QStringLiteral("警告"), MessageButtons::YesNo, MessageIcon::Exclamation) != MessageAnswer::Yes) {
        m_engine->pauseSw(false);
        return;
    }
    m_engine->returnToFirstLevel();
    {
        TfrmWizard wizard(m_settings, m_folder, *this, this);
        wizard.exec();
    }
    // Whatever the wizard changed, the draw starts over from it.
    for (int i = 1; i < kRollingLabels; ++i)
        LblGdArea[static_cast<size_t>(i)]->hide();
    // The new session starts after the wizard has closed, so it uses whatever the wizard saved.
    m_engine->startNewSession();
    refreshRollingLabels();
    m_engine->pauseSw(false);
    takeKeyboardBack();
}
// The editor always works on the copy in TempEdit.txt. When a left-over copy is taken up, it is
// kept as is and marked modified. Otherwise the current draw list is written there first.
void TFrmMain::N9Click()
{
    runDialogCommand([this] {
        std::string working = m_folder.file("TempEdit.txt");
        bool leftOver = TfrmJXName::offerLeftWorkingCopy(this, m_folder);
        // An empty string means the save worked. Any text is an error, and the editor is then not
        // opened.
        std::string error = leftOver ? std::string() : saveJoinedLines(m_engine->state().drawList.joined(), working);
        if (!error.empty()) {
            messageBox(this, QStringLiteral("抽奖名单无法保存: %1").arg(fromPath(error)), QStringLiteral("错误"),
                       MessageButtons::Ok, MessageIcon::Error);
            return;
        }
        {
            TfrmJXName editor(m_settings, m_folder, TfrmJXName::Host::DrawScreen, this);
            const std::string& listFile = m_engine->state().currentListFile;
            editor.setWindowTitle(QStringLiteral("编辑抽奖名单 ") + QFileInfo(fromPath(listFile)).fileName());
            editor.loadFile(working);
            editor.setModified(leftOver);
            editor.setListFile(listFile);
            editor.setRandomGenerator(&m_engine->random());
            editor.setOnMainListSaved([this] { m_engine->reloadDrawList(); });
            editor.exec();
        }
        // The working copy is deleted once the editor has closed. A failed delete is ignored.
        std::remove(working.c_str());
        // In mode 3 the engine handles the edited list itself. In the other modes only the rolling
        // labels are refreshed.
        if (m_engine->options().mode == 3)
            m_engine->prizeListEdited();
        else
            refreshRollingLabels();
    });
}

void TFrmMain::N64Click()
{
    runDialogCommand([this] {
        TTemporary dialog(m_settings, m_folder, *this, this);
        // The temporary level starts only when the dialog is accepted.
        if (dialog.exec() == QDialog::Accepted)
            m_engine->startTemporaryLevel();
    });
}

void TFrmMain::N22Click()
{
    runDialogCommand([this] {
        // The viewer reads the results file: saved now, it shows the results as they are.
        if (!m_engine->saveResults())
            return;
        // This point is reached only when the save succeeded. The viewer then shows the same file
        // the engine has just written.
        TfrmZJSList viewer(m_settings, m_folder, m_engine->state().resultsFileName, this);
        viewer.exec();
    });
}

// The empty-list check comes before runDialogCommand, so a refusal never pauses the engine.
void TFrmMain::N28Click()
{
    if (m_engine->state().drawList.empty()) {
        messageBox(this, QStringLiteral("您的抽奖名单为空白,请录入名单后进入本功能"), QStringLiteral("提示"),
                   MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    runDialogCommand([this] {
        TfrmControlPan panel(m_settings, m_folder, *this, this);
        panel.exec();
        refreshRollingLabels();
    });
}

void TFrmMain::About1Click()
{
    runDialogCommand([this] {
        QMessageBox::about(this, QStringLiteral("关于本程序"),
                           QStringLiteral("Lotavo软件 版本 5.4\n\n年会、庆典与促销活动的现场抽奖程序。"));
    });
}

void TFrmMain::Readme1Click()
{
    // Whatever text the launcher reports is shown together with the help file's path, so the
    // operator can open it by hand.
    ProgramLauncher launcher(fromPath(m_folder.path()), [this](const QString& text) {
        messageBox(this, text + QStringLiteral("\r\r使用帮助是程序文件夹中的“Help/index.html”，可以用任何网页浏览器打开。"),
                   QStringLiteral("提示"), MessageButtons::Ok, MessageIcon::Information);
    });
    launcher.openDocument(QStringLiteral("Help/index.html"));
}

// The program has no web site and no support address of its own; everything is in the manual.
void TFrmMain::N98Click()
{
    messageBox(this, QStringLiteral("本程序没有产品网站。\r\r安装、使用和常见问题都写在“软件使用帮助”中。"),
               QStringLiteral("提示"), MessageButtons::Ok, MessageIcon::Information);
}

void TFrmMain::N65Click()
{
    messageBox(this, QStringLiteral("本程序没有客服电子邮件地址。\r\r安装、使用和常见问题都写在“软件使用帮助”中。"),
               QStringLiteral("提示"), MessageButtons::Ok, MessageIcon::Information);
}

// Only minimizes, since SetTaskbar does nothing on this platform.
void TFrmMain::SpeedButton2Click()
{
    showMinimized();
    SetTaskbar(true);
}

// Restores the window only from full screen. In window mode the button does nothing.
void TFrmMain::SpeedButton3Click()
{
    if (m_fullScreen)
        WindowsState(1);
}

// A left click stands for the configured space1 key unless the MouseOnClick setting (default true)
// turns this off.
void TFrmMain::ImgBGClick()
{
    if (m_settings.readBool("Option", "MouseOnClick", true))
        postKeyPress(this, m_engine->options().keys.space1);
}

// Only in full screen, a point inside the 245×22 top-left corner shows the control bar and makes
// it on first entry. A point outside hides it. For example, (100,10) shows the bar and (300,10)
// hides it. If the bar was never made, leaving the corner does nothing.
void TFrmMain::ImgBGMouseMove(const QPoint& position)
{
    if (!m_fullScreen)
        return;
    bool inCorner = position.x() < 245 && position.y() < 22;
    if (inCorner)
        ensureControlBar();
    else if (!ControlBar1)
        return;
    ControlBar1->setVisible(inCorner);
    if (inCorner)
        ControlBar1->raise();
}

void TFrmMain::mouseMoveEvent(QMouseEvent* event)
{
    ImgBGMouseMove(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

// The first paint of ImgBG schedules createAfterFirstFrame with a zero timer, so it runs once,
// after that paint has finished.
bool TFrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // What the first frame does not need is made after it.
    if (watched == ImgBG && event->type() == QEvent::Paint && !m_firstFramePainted) {
        m_firstFramePainted = true;
        QTimer::singleShot(0, this, &TFrmMain::createAfterFirstFrame);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter))
        lblMainCaptionMouseMove(widget);
    // Moves reported over the background are mapped to window coordinates before the corner test.
    if (widget && event->type() == QEvent::MouseMove && watched == ImgBG)
        ImgBGMouseMove(widget->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint()));
    // Besides the named pictures, any label and any widget with the tag property 3 count as
    // clickable. A left-button release on them acts as a background click, except in design mode.
    bool clickable = watched == ImgBG || watched == imgAward || watched == imgGDPicArea || qobject_cast<QLabel*>(watched) ||
                     watched->property("tag").toInt() == 3;  // an inserted picture
    if (clickable && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !m_engine->state().design)
        ImgBGClick();
    // Events are never consumed here. The watched widget still gets each one.
    return QWidget::eventFilter(watched, event);
}

}  // namespace lotavo::ui
