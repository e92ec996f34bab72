#pragma once

#include <QFont>
#include <QString>

class QCoreApplication;

namespace lotavo::ui {

// Qt's own texts in Chinese: the file, folder, font and colour dialogs, the standard buttons
// and the context menus of edit fields, and the file types in the file dialogs. False where
// the translation is not installed; those texts stay English then.
bool installQtTranslation(QCoreApplication& app, const QString& folder);
bool installQtTranslation(QCoreApplication& app);

// The face of the operator's side (menus, dialogs, messages) at `pixelSize`, or at the usual
// 9 points. Without a CJK font installed it is the system's default face.
QFont operatorFont(int pixelSize = 0);
// Makes it the default of every window; the texts of the stage set their own stored fonts.
void useOperatorFont();

}  // namespace lotavo::ui
