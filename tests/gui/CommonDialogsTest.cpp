// The fading message, the message box, the input box and the pumped delay, driven offscreen.
#include "present/CommonDialogs.h"
#include "present/FontChooser.h"
#include "present/TMsgForm.h"

#include <QApplication>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace lotavo;
using namespace lotavo::ui;

namespace {

// The one message window open (each test starts with none).
TMsgForm* openMessage()
{
    // Scans every top-level widget and keeps the last visible message form it meets. Because init
    // frees all forms first, at most one is expected, and the result is null when none is showing.
    TMsgForm* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TMsgForm*>(widget); form && form->isVisible())
            found = form;
    return found;
}

// Finds a child timer of the form by object name, such as tmFadeIn, tmDelay or tmFadeOut, so the
// tests can read each phase's state; null if no child has that name.
QTimer* timer(TMsgForm* form, const char* name)
{
    return form->findChild<QTimer*>(QLatin1String(name));
}

// The primary screen's available geometry, which leaves out areas the desktop reserves. The
// slide-in start and rest positions are measured from its bottom-right corner.
QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Runs `action` on the modal dialog once it is open.
void whenModal(std::function<void(QWidget*)> action)
{
    // A zero-delay single shot runs only once an event loop spins, and here that is the modal
    // dialog's own exec loop. QTRY_VERIFY keeps processing events until a modal widget exists,
    // then the action gets it. A failed check returns from this lambda only, not from the test
    // function.
    QTimer::singleShot(0, [action] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        action(QApplication::activeModalWidget());
    });
}

}  // namespace

class CommonDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Freeing every message form before each test keeps openMessage from finding a window left
    // over from the previous test.
    void init() { TMsgForm::freeAll(); }
    void cleanupTestCase() { TMsgForm::freeAll(); }

    void slidesInFromBottomRightWithGrowingSteps()
    {
        showFadingMessage(QStringLiteral("名单已保存"), 1);
        TMsgForm* form = openMessage();
        QVERIFY(form);
        int bottom = workArea().y() + workArea().height();
        int right = workArea().x() + workArea().width();
        // The form starts with its top at bottom - 1, so a single pixel row lies inside the work
        // area. Its right edge sits flush with the work area's right edge.
        QCOMPARE(form->pos(), QPoint(right - form->width(), bottom - 1));
        QVERIFY(timer(form, "tmFadeIn")->isActive());

        QList<int> steps;
        // Calling tmFadeInTimer by hand makes each step deterministic, with no waiting on the
        // timer. The first 11 steps grow slowly: 1+1+1+2+2+2+2+3+3+3+4 moves the form up 24 pixels
        // in total.
        for (int tick = 0; tick < 11; ++tick) {
            int before = form->y();
            form->tmFadeInTimer();
            steps.append(before - form->y());
        }
        QCOMPARE(steps, (QList<int>{1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4}));

        int rest = bottom - form->height();
        // The 200-tick cap ends the loop if the slide-in never stops. The form's top must never
        // pass the rest line, so the last step lands exactly on it and does not overshoot.
        for (int tick = 0; tick < 200 && timer(form, "tmFadeIn")->isActive(); ++tick) {
            form->tmFadeInTimer();
            QVERIFY(form->y() >= rest);
        }
        QCOMPARE(form->pos(), QPoint(right - form->width(), rest));
        QVERIFY(!timer(form, "tmFadeIn")->isActive());
        // Once the form is fully in, the slide-in timer stops and the 8000 ms display delay
        // starts.
        QVERIFY(timer(form, "tmDelay")->isActive());
        QCOMPARE(timer(form, "tmDelay")->interval(), 8000);
    }

    void shortTextKeepsSizeLongTextGrowsDownward()
    {
        showFadingMessage(QStringLiteral("已复制"), 1);
        TMsgForm* form = openMessage();
        // A short text leaves the form at its base size of 179 by 159.
        QCOMPARE(form->size(), QSize(179, 159));
        TMsgForm::freeAll();

        // Pairs of \r and twelve copies of a phrase make the text wrap onto many lines.
        QString text = QStringLiteral("奖项级别存在空缺栏!\r\r空缺会导致未知错误\r\r") + QString(QStringLiteral("填写奖项级别时请勿跳级")).repeated(12);
        showFadingMessage(text, 0);
        form = openMessage();
        auto* message = form->findChild<QLabel*>(QStringLiteral("lblMsg"));
        QVERIFY(!message->text().contains(QLatin1Char('\r')));
        // All growth beyond the base height of 159 goes to the label, whose base geometry is 160
        // by 99 at (9, 54). For example, 40 extra pixels give a 160 by 139 label. heightForWidth
        // then confirms the label is tall enough for the whole wrapped text.
        int extra = form->height() - 159;
        QVERIFY(extra > 0);
        QCOMPARE(message->geometry(), QRect(9, 54, 160, 99 + extra));
        QVERIFY(message->heightForWidth(160) <= message->height());
        // The window still starts just below the work area, so it grows downward.
        QCOMPARE(form->y(), workArea().y() + workArea().height() - 1);
    }

    void clickWhileSlidingInSlidesOutFromThereAndFrees()
    {
        showFadingMessage(QStringLiteral("提示信息"), 1);
        // A QPointer turns null once the form is deleted, which is how the test sees the free
        // after the fade-out.
        QPointer<TMsgForm> form = openMessage();
        for (int tick = 0; tick < 5; ++tick)
            form->tmFadeInTimer();
        int y = form->y();
        // The point (100, 100) lies inside the 179 by 159 form.
        QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(!timer(form, "tmFadeIn")->isActive());
        QVERIFY(!timer(form, "tmDelay")->isActive());
        QVERIFY(timer(form, "tmFadeOut")->isActive());
        // Allows for one more slide-in step of up to 3 pixels before the click switches the form
        // to fading out.
        QVERIFY(form->y() <= y && form->y() >= y - 3);  // at most one more slide-in tick
        y = form->y();
        form->tmFadeOutTimer();
        // The fade-out moves the form downward, so y grows.
        QVERIFY(form->y() > y);
        // QTRY keeps processing events for up to 3 s while the fade-out timer runs on its own
        // until the form deletes itself. openCount then confirms that no form is still counted as
        // open.
        QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 3000);
        QCOMPARE(TMsgForm::openCount(), 0);
    }

    void styleShowsWordIconAndGradient_data()
    {
        // Each row gives a style code, the word expected on lblIcon, the one icon label that
        // should be visible, and the gradient colour near the right edge. Style 7 is not one of
        // the three known codes and falls back to the information word, icon and colour.
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("nearRight");  // gradient at x = 177 of 179
        QTest::newRow("error") << 0 << QStringLiteral("错误") << QStringLiteral("imgError") << QColor(241, 130, 130);
        QTest::newRow("information") << 1 << QStringLiteral("提示") << QStringLiteral("imgInfo") << QColor(130, 225, 241);
        QTest::newRow("warning") << 2 << QStringLiteral("警告") << QStringLiteral("imgWarning") << QColor(225, 241, 130);
        QTest::newRow("other") << 7 << QStringLiteral("提示") << QStringLiteral("imgInfo") << QColor(130, 225, 241);
    }

    void styleShowsWordIconAndGradient()
    {
        QFETCH(int, style);
        QFETCH(QString, word);
        QFETCH(QString, icon);
        QFETCH(QColor, nearRight);
        showFadingMessage(QString(), style);  // an empty text still shows the style word
        TMsgForm* form = openMessage();
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblIcon"))->text(), word);
        // Exactly the expected icon label is visible; the other two are hidden.
        for (const char* name : {"imgError", "imgInfo", "imgWarning"})
            QCOMPARE(form->findChild<QLabel*>(QLatin1String(name))->isVisible(), icon == QLatin1String(name));
        // The pixels at (0, 80) and (178, 158) lie on the outer edge and read the border grey.
        // Just inside the left edge the colour is white. Near the right edge it is the style
        // colour at both the top and the bottom, so the gradient runs from left to right.
        QImage picture = form->grab().toImage();
        QCOMPARE(QColor(picture.pixel(0, 80)), QColor(0x77, 0x77, 0x77));
        QCOMPARE(QColor(picture.pixel(178, 158)), QColor(0x77, 0x77, 0x77));
        QCOMPARE(QColor(picture.pixel(1, 150)), QColor(Qt::white));
        QCOMPARE(QColor(picture.pixel(177, 1)), nearRight);
        QCOMPARE(QColor(picture.pixel(177, 150)), nearRight);
    }

    // A stored font this system lacks shows as another one in the dialog; OK alone keeps it.
    void fontDialogStoresOnlyWhatTheOperatorChanged()
    {
        // A stored family that this system lacks appears in the dialog under a substitute family.
        // Accepting without changes must still return the stored family, bold and size.
        QFont stored(QStringLiteral("黑体"), 20);
        stored.setBold(true);
        QFont font = stored;
        whenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
        QVERIFY(chooseFont(nullptr, font));
        QCOMPARE(font.family(), QStringLiteral("黑体"));
        QVERIFY(font.bold());
        QCOMPARE(font.pointSize(), 20);

        // Only the size is changed here. The new size of 30 is taken, while the family and bold
        // stay as stored, even though the dialog's current font carries the substitute family.
        whenModal([](QWidget* widget) {
            auto* dialog = qobject_cast<QFontDialog*>(widget);
            QFont bigger = dialog->currentFont();
            bigger.setPointSize(30);
            dialog->setCurrentFont(bigger);
            dialog->accept();
        });
        QVERIFY(chooseFont(nullptr, font));
        QCOMPARE(font.pointSize(), 30);
        QCOMPARE(font.family(), QStringLiteral("黑体"));
        QVERIFY(font.bold());

        // Rejecting makes chooseFont return false and leaves the font as it was.
        whenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        QVERIFY(!chooseFont(nullptr, font));
        QCOMPARE(font.pointSize(), 30);
    }

    void queuedAnswersAnswerAtOnceAndRecordTheTexts()
    {
        // Queued answers are used in order by the next messageBox calls, with no dialog shown. The
        // text of each call answered this way is recorded for answeredMessages.
        setNextMessageAnswers({MessageAnswer::Yes, MessageAnswer::Cancel});
        QCOMPARE(messageBox(nullptr, QStringLiteral("保存名单?"), QStringLiteral("警告"), MessageButtons::YesNoCancel,
                            MessageIcon::Exclamation, 1),
                 MessageAnswer::Yes);
        QCOMPARE(messageBox(nullptr, QStringLiteral("继续?"), QStringLiteral("询问"), MessageButtons::OkCancel,
                            MessageIcon::Question),
                 MessageAnswer::Cancel);
        QCOMPARE(answeredMessages(), (QStringList{QStringLiteral("保存名单?"), QStringLiteral("继续?")}));
    }

    void messageBoxShowsChineseButtonsDefaultAndLineBreaks()
    {
        // An empty queue lets the real QMessageBox open, so the whenModal action can inspect it.
        setNextMessageAnswers({});
        QString shownText;
        QStringList buttonTexts;
        QString defaultText;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            shownText = box->text();
            for (QAbstractButton* button : box->buttons())
                buttonTexts.append(button->text());
            // The last argument, 1, makes the second of Yes, No and Cancel the default, so Return
            // below answers No.
            defaultText = box->defaultButton()->text();
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->windowTitle(), QStringLiteral("警告"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        MessageAnswer answer = messageBox(nullptr, QStringLiteral("名单已改变\r\r是否保存?"), QStringLiteral("警告"),
                                          MessageButtons::YesNoCancel, MessageIcon::Exclamation, 1);
        // Each \r in the text is shown as \n.
        QCOMPARE(shownText, QStringLiteral("名单已改变\n\n是否保存?"));
        // Sorted because the order of the buttons in the box depends on the platform's button
        // layout.
        buttonTexts.sort();
        QCOMPARE(buttonTexts, (QStringList{QStringLiteral("取消"), QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")}));
        QCOMPARE(defaultText, QStringLiteral("否(&N)"));
        QCOMPARE(answer, MessageAnswer::No);

        // Escape on an Ok/Cancel box gives Cancel.
        whenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QCOMPARE(messageBox(nullptr, QStringLiteral("继续?"), QStringLiteral("询问"), MessageButtons::OkCancel,
                            MessageIcon::Question),
                 MessageAnswer::Cancel);
    }

    void inputBoxCancelKeepsValueOkReplacesIt()
    {
        QString value = QStringLiteral("一等奖");
        // Text typed and then dismissed with Escape is dropped: inputBox returns false and the
        // value is untouched.
        whenModal([](QWidget* modal) {
            QTest::keyClicks(modal->findChild<QLineEdit*>(), QStringLiteral("Grand"));
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QVERIFY(!inputBox(nullptr, QStringLiteral("奖项"), QStringLiteral("请输入标题:"), value));
        QCOMPARE(value, QStringLiteral("一等奖"));

        QStringList buttons;
        whenModal([&](QWidget* modal) {
            auto* edit = modal->findChild<QLineEdit*>();
            // The starting value is shown fully selected, so typing replaces it instead of
            // appending to it.
            QCOMPARE(edit->selectedText(), QStringLiteral("一等奖"));
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                buttons.append(button->text());
            QTest::keyClicks(edit, QStringLiteral("Grand"));  // replaces the selected text
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QVERIFY(inputBox(nullptr, QStringLiteral("奖项"), QStringLiteral("请输入标题:"), value));
        QCOMPARE(value, QStringLiteral("Grand"));
        // The button texts are compared in the order findChildren returned them.
        QCOMPARE(buttons, (QStringList{QStringLiteral("确定(&Y)"), QStringLiteral("取消(&C)")}));
    }

    void pumpedDelayWaitsAndKeepsEventsFlowing()
    {
        bool fired = false;
        // The 20 ms shot can fire only if pumpedDelay processes events during its 120 ms wait; a
        // plain sleep would leave fired false.
        QTimer::singleShot(20, [&] { fired = true; });
        QElapsedTimer clock;
        clock.start();
        pumpedDelay(120);
        QVERIFY(clock.elapsed() >= 120);
        QVERIFY(fired);
    }
};

QTEST_MAIN(CommonDialogsTest)
#include "CommonDialogsTest.moc"
