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

bool ViewerPrompts::chooseFont(QWidget* parent, QFont& font)
{
    return lotavo::ui::chooseFont(parent, font);
}

}  // namespace lotavo::ui
