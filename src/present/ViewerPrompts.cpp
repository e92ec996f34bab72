/*
 * Supplies the standard Qt file and font dialogs behind the viewer's overridable prompts; each
 * file prompt returns an empty name when the dialog is cancelled.
 */
#include "present/ViewerPrompts.h"
#include "present/FontChooser.h"

#include <QFileDialog>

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
    // `filter` starts on the workbook type and is overwritten with the filter the user picked, so
    // the extension added below follows that choice: typing list with the CSV filter gives
    // list.csv.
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
    return lotavo::ui::chooseFont(parent, font);
}

}  // namespace lotavo::ui
