#include "present/ViewerPrompts.h"

#include <QFileDialog>
#include <QFontDialog>

namespace lotavo::ui {

QString ViewerPrompts::openFileName(QWidget* parent, const QString& folder)
{
    return QFileDialog::getOpenFileName(parent, QString(), folder, QStringLiteral("文本文件 (*.txt)"));
}

QString ViewerPrompts::saveFileName(QWidget* parent)
{
    return QFileDialog::getSaveFileName(parent);
}

QString ViewerPrompts::exportFileName(QWidget* parent, const QString& suggested)
{
    const QString workbook = QStringLiteral("Excel工作簿 (*.xlsx)");
    const QString csv = QStringLiteral("CSV文件,UTF-8 (*.csv)");
    QString filter = workbook;
    QString name = QFileDialog::getSaveFileName(parent, QStringLiteral("保存为Excel文件"), suggested,
                                                workbook + QStringLiteral(";;") + csv, &filter);
    // A name typed without its extension takes the one of the chosen type.
    if (!name.isEmpty() && !name.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) &&
        !name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        name += filter == csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    return name;
}

bool ViewerPrompts::chooseFont(QWidget* parent, QFont& font)
{
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (ok)
        font = chosen;
    return ok;
}

}  // namespace lotavo::ui
