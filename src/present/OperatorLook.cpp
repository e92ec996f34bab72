#include "present/OperatorLook.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace lotavo::ui {

bool installQtTranslation(QCoreApplication& app, const QString& folder)
{
    // The dates, sizes and file types the file dialogs show follow the locale, whatever the
    // system's is.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        delete translator;
        return false;
    }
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
