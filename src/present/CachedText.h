#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <span>

class QPainter;

namespace lotavo::ui {

// Draws one line of text as a label would place it in `box` (left, centre or right; top,
// middle or bottom), from glyphs drawn once per font and colours and then copied. The toolkit
// keeps no glyphs above 64 pixels, and the names of a 4K screen are larger: drawn anew, ten
// rolling names or a pop-up of winners with their shadows take tens of milliseconds a paint.
// Underlined or struck-out text, which glyphs alone do not show, is drawn the usual way.
void drawCachedText(QPainter& painter, const QRect& box, Qt::Alignment alignment, const QFont& font, const QString& text,
                    const QColor& colour);

// The same text drawn several times, each copy moved and in a colour of its own (a shadow's
// layers, then the text): the line is laid out once for all of them.
struct TextLayer {
    QPoint offset;
    QColor colour;
};
void drawCachedText(QPainter& painter, const QRect& box, Qt::Alignment alignment, const QFont& font, const QString& text,
                    std::span<const TextLayer> layers);

}  // namespace lotavo::ui
