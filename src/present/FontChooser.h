#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

class QWidget;

namespace lotavo::ui {

// The font dialog, titled `title`, starting on `font`; false when cancelled. Only what the
// operator changed in the dialog changes in `font`: a stored font this system lacks (黑体)
// shows as a font it has, and OK alone must not store that one instead.
bool chooseFont(QWidget* parent, QFont& font, const QString& title = QStringLiteral("字体"));

// chooseFont, then the colour; false when the font is cancelled (a cancelled colour keeps
// the old one with the new font).
bool chooseFontAndColour(QWidget* parent, QFont& font, QColor& colour, const QString& title = QStringLiteral("字体"));

// The next choices answer with this instead of showing the dialogs; an empty function
// restores them. Use only for testing.
void setFontChooser(std::function<bool(QFont& font, QColor& colour)> chooser);

}  // namespace lotavo::ui
