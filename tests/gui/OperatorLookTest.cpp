// The operator's side: Qt's texts in Chinese, one CJK face, the scale of the screen. The test
// program runs with a font configuration that holds no CJK font at all.
#include "TestSupport.h"

#include "present/CommonDialogs.h"
#include "present/OperatorLook.h"
#include "present/ScreenScale.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using namespace lotavo::ui;

class OperatorLookTest : public QObject {
    Q_OBJECT

private slots:
    void withoutTheTranslationQtStaysEnglish()
    {
        // An empty directory holds no qtbase catalogue, so installing from it fails and the lookup
        // below falls back to the English source text.
        QTemporaryDir empty;
        QVERIFY(!installQtTranslation(*qApp, empty.path()));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    }

    void theInstalledTranslationMakesTheStandardDialogsChinese()
    {
        // The catalogue comes in a separate package, so the test is skipped when it is absent
        // rather than failed.
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm")))
            QSKIP("qt6-translations-l10n is not installed");
        QVERIFY(installQtTranslation(*qApp));
        // One known source string per dialog class; each must come back changed, which shows that
        // class's context was translated. A failing check reports the context's name.
        for (const char* context : {"QFileDialog", "QFontDialog", "QColorDialog"}) {
            const char* text = QByteArray(context) == "QFileDialog" ? "Look in:"
                               : QByteArray(context) == "QFontDialog" ? "Font st&yle"
                                                                      : "&Basic colors";
            QVERIFY2(QCoreApplication::translate(context, text) != QString::fromLatin1(text), context);
        }
        // An exact match shows that the Simplified Chinese catalogue was loaded, not merely some
        // other one.
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("文件夹"));
    }

    // No CJK font here: the face falls back to the system's, and menus and messages still show.
    void withoutACjkFontTheOperatorSideFallsBack()
    {
        // Main configures fontconfig with DejaVu only, so the requested CJK face cannot resolve
        // and the font actually used must be a different family.
        useOperatorFont();
        QVERIFY(QFontInfo(QApplication::font()).family() != QStringLiteral("Noto Sans CJK SC"));
        QMenu menu;
        menu.addAction(QStringLiteral("软件使用帮助"));
        // A menu with Chinese text must still render to a non-null pixmap, and the fading message
        // must survive being shown and having its events processed.
        QVERIFY(!menu.grab().isNull());
        showFadingMessage(QStringLiteral("没有中文字体"), 1);
        QApplication::processEvents();
        // The size-12 operator font must still resolve to a positive pixel size.
        QVERIFY(QFontInfo(operatorFont(12)).pixelSize() > 0);
    }

    void screensScaleWithTheirSize()
    {
        // Screens up to 1920 by 1200 keep scale 1, 2560 by 1440 gives 1.25 and 3840 by 2160 gives
        // 2. Portrait sizes are treated like their landscape counterparts.
        QCOMPARE(scaleForScreenSize(1366, 768), 1.0);
        QCOMPARE(scaleForScreenSize(1920, 1080), 1.0);
        QCOMPARE(scaleForScreenSize(1920, 1200), 1.0);
        QCOMPARE(scaleForScreenSize(1080, 1920), 1.0);
        QCOMPARE(scaleForScreenSize(2560, 1440), 1.25);
        QCOMPARE(scaleForScreenSize(3840, 2160), 2.0);
        QCOMPARE(scaleForScreenSize(2160, 3840), 2.0);
        // One screen gives a bare factor. Several screens give name=factor pairs joined by
        // semicolons. When every factor is 1 the string is empty.
        QCOMPARE(screenScaleFactors({{QStringLiteral("screen"), 3840, 2160}}), QStringLiteral("2"));
        QCOMPARE(screenScaleFactors({{QStringLiteral("eDP-1"), 1920, 1080}, {QStringLiteral("HDMI-1"), 3840, 2160}}),
                 QStringLiteral("eDP-1=1;HDMI-1=2"));
        QVERIFY(screenScaleFactors({{QStringLiteral("eDP-1"), 1920, 1080}, {QStringLiteral("HDMI-1"), 1280, 720}})
                    .isEmpty());
    }
};

int main(int argc, char** argv)
{
    // Only the Latin fonts of DejaVu: a machine without fonts-noto-cjk.
    QTemporaryDir fonts;
    QFile config(fonts.filePath(QStringLiteral("fonts.conf")));
    // Without the config the test cannot run in its intended font setting, so the program exits
    // with a failure code.
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    // Only the DejaVu directory is scanned, and the cache goes into the temporary directory, so
    // the system cache is not written.
    config.write(QStringLiteral("<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                                "<cachedir>%1</cachedir></fontconfig>")
                     .arg(fonts.path())
                     .toUtf8());
    config.close();
    // Fontconfig reads FONTCONFIG_FILE when it initialises, so the variable is set before
    // QApplication is built. The temporary directory lives in main and outlasts the application.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
    QApplication app(argc, argv);
    OperatorLookTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "OperatorLookTest.moc"
