#include "present/OperatorLook.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace lotavo::ui {

namespace {

// The few texts of the file dialogs that Qt's Chinese translation does not have.
class FileDialogTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QByteArrayView from(context), text(source);
        if (from == "QAbstractFileIconProvider") {
            if (text == "Folder")
                return QStringLiteral("文件夹");
            if (text == "Drive")
                return QStringLiteral("驱动器");
            if (text == "File")
                return QStringLiteral("文件");
            if (text == "%1 File")
                return QStringLiteral("%1 文件");
        }
        return {};
    }
};

}  // namespace

bool installQtTranslation(QCoreApplication& app, const QString& folder)
{
    // The file types the file dialogs show follow this locale, whatever the system's is.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(new FileDialogTexts(&app));
    return QCoreApplication::installTranslator(translator);
}

bool installQtTranslation(QCoreApplication& app)
{
    return installQtTranslation(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QFont operatorFont(int pixelSize)
{
    QFont font;
    // One face for Latin and Chinese alike, so that mixed lines keep one height.
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Droid Sans Fallback")});
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    else
        font.setPointSize(9);
    return font;
}

void useOperatorFont()
{
    QApplication::setFont(operatorFont());
}

}  // namespace lotavo::ui
