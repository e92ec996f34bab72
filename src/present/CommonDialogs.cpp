/*
 * Wraps the stock dialogs the program uses: message boxes with fixed Chinese button texts, a
 * one-line input box sized in dialog units, a folder picker, fading messages and an event-pumping
 * delay. messageBox first checks a process-wide queue of answers. While the queue holds any, each
 * box is answered from it without being shown, and its text is recorded. setNextMessageAnswers
 * fills that queue and answeredMessages reads the recorded texts.
 */
#include "present/CommonDialogs.h"

#include "present/TMsgForm.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lotavo::ui {

namespace {

// Shared by messageBox, setNextMessageAnswers and answeredMessages. Answers are consumed front
// first, one per box, and texts collects the text of each box answered this way, in order.
struct MessageSeam {
    std::deque<MessageAnswer> answers;
    QStringList texts;
};

MessageSeam& seam()
{
    static MessageSeam instance;
    return instance;
}

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    // Both warning kinds share Qt's warning icon; None and any value outside the switch fall
    // through to NoIcon.
    case MessageIcon::Warning:
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// One shown button: the Qt role it is added with, the text that replaces Qt's label, and what
// messageBox returns when it is clicked.
struct BoxButton {
    QMessageBox::StandardButton standard;
    const char16_t* text;
    MessageAnswer answer;
};

// In the order the box shows them, which is the order the default-button index counts.
std::vector<BoxButton> buttonsOf(MessageButtons buttons)
{
    const BoxButton ok{QMessageBox::Ok, u"确定", MessageAnswer::Ok};
    const BoxButton cancel{QMessageBox::Cancel, u"取消", MessageAnswer::Cancel};
    const BoxButton yes{QMessageBox::Yes, u"是(&Y)", MessageAnswer::Yes};
    const BoxButton no{QMessageBox::No, u"否(&N)", MessageAnswer::No};
    switch (buttons) {
    case MessageButtons::OkCancel:
        return {ok, cancel};
    case MessageButtons::YesNo:
        return {yes, no};
    case MessageButtons::YesNoCancel:
        return {yes, no, cancel};
    case MessageButtons::Ok:
        break;
    }
    // Ok and any unlisted value give the single OK button, so the list is never empty.
    return {ok};
}

QString withLineFeeds(QString text)
{
    // CRLF pairs go first so each becomes one line feed; a lone CR left over then becomes one too,
    // so "a\r\nb\rc" gives three lines.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace

MessageAnswer messageBox(QWidget* parent, const QString& text, const QString& caption, MessageButtons buttons,
                         MessageIcon icon, int defaultButton)
{
    std::vector<BoxButton> shown = buttonsOf(buttons);
    MessageSeam& queued = seam();
    // A queued answer is returned even if it is not one of the shown buttons; the box and its
    // default are skipped entirely.
    if (!queued.answers.empty()) {
        MessageAnswer answer = queued.answers.front();
        queued.answers.pop_front();
        queued.texts.append(text);
        return answer;
    }

    QMessageBox box(toQtIcon(icon), caption, withLineFeeds(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> pushButtons;
    for (const BoxButton& button : shown) {
        QPushButton* push = box.addButton(button.standard);
        push->setText(QString::fromUtf16(button.text));
        pushButtons.push_back(push);
    }
    // Out-of-range indexes are clamped: with Yes/No, 5 gives No and -1 gives Yes.
    int index = std::clamp(defaultButton, 0, static_cast<int>(pushButtons.size()) - 1);
    box.setDefaultButton(pushButtons[static_cast<size_t>(index)]);
    // Esc answers like closing the box: Cancel where there is one, otherwise the last button.
    box.setEscapeButton(pushButtons.back());
    box.exec();

    QAbstractButton* clicked = box.clickedButton();
    for (size_t i = 0; i < shown.size(); ++i)
        if (pushButtons[i] == clicked)
            return shown[i].answer;
    // No matching button (the box closed some other way) answers like Esc: the last button.
    return shown.back().answer;
}

void setNextMessageAnswers(std::deque<MessageAnswer> answers)
{
    seam().answers = std::move(answers);
    seam().texts.clear();
}

QStringList answeredMessages()
{
    return seam().texts;
}

void showFadingMessage(const QString& text, int style)
{
    // Created without a parent; nothing here deletes it.
    auto* form = new TMsgForm;
    form->showMessage(text, style);
}

void showErrorMessage(const QString& text)
{
    showFadingMessage(text, 0);
}

bool inputBox(QWidget* parent, const QString& caption, const QString& prompt, QString& value)
{
    QDialog dialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setWindowTitle(caption);
    QFontMetrics metrics(dialog.font());
    QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Average character width over the 52 Latin letters. dx and dy turn dialog units (a quarter of
    // that width, an eighth of the height) into pixels, so cx 7 makes dx(180) 315 and cy 16 makes
    // dy(63) 126.
    int cx = metrics.horizontalAdvance(letters) / 52;
    int cy = metrics.height();
    auto dx = [cx](int units) { return static_cast<int>(std::lround(units * cx / 4.0)); };
    auto dy = [cy](int units) { return static_cast<int>(std::lround(units * cy / 8.0)); };
    dialog.setFixedSize(dx(180), dy(63));

    auto* label = new QLabel(prompt, &dialog);
    label->setTextFormat(Qt::PlainText);
    label->move(dx(8), dy(8));
    label->adjustSize();

    auto* edit = new QLineEdit(value, &dialog);
    edit->setMaxLength(255);
    edit->setGeometry(dx(8), dy(19), dx(164), edit->sizeHint().height());
    edit->selectAll();

    auto* ok = new QPushButton(QStringLiteral("确定(&Y)"), &dialog);
    ok->setGeometry(dx(38), dy(41), dx(50), dy(14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), &dialog);
    cancel->setGeometry(dx(92), dy(41), dx(50), dy(14));
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    // Centred on the parent's screen, or on the primary one without a parent; with no screen at
    // all it stays where Qt puts it.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        dialog.move(area.x() + (area.width() - dialog.width()) / 2, area.y() + (area.height() - dialog.height()) / 2);
    }
    edit->setFocus();
    // On cancel, value is left untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = edit->text();
    return true;
}

void pumpedDelay(double milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Events are dispatched during the wait, so their handlers can run inside it; a zero or
    // negative delay returns without processing any.
    while (static_cast<double>(clock.elapsed()) < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // A short sleep between rounds keeps the other core free; the wait is a few hundred ms at most.
        QThread::msleep(1);
    }
}

bool pickFolder(QWidget* owner, const QString& title, const QString& startFolder, QString& path)
{
    QString start = startFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                                          : startFolder;
    // Many Linux homes have no desktop folder; the dialog would open on an error.
    if (!QDir(start).exists())
        start = QDir::homePath();
    QString chosen = QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
    // path takes the dialog's answer either way, so a cancel leaves it empty and returns false.
    path = chosen;
    return !chosen.isEmpty();
}

}  // namespace lotavo::ui
