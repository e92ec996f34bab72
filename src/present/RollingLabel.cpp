/*
 * Repaints a fast-changing label cheaply. setRollingText swaps the text with updates suppressed,
 * then invalidates only the union of the old and new text areas, which textArea estimates from
 * font metrics and alignment. paintEvent draws the whole text through the glyph cache.
 */
#include "present/RollingLabel.h"

#include "present/CachedText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace lotavo::ui {

RollingLabel::RollingLabel(QWidget* parent) : QLabel(parent) {}

void RollingLabel::setRollingText(const QString& text)
{
    if (text == this->text())
        return;
    QRect old = textArea(this->text());
    // The label would repaint all of itself; the two names' places are enough.
    const bool updatesWereOff = testAttribute(Qt::WA_UpdatesDisabled);
    // The previous state is restored rather than false, so a label whose updates were already off
    // stays that way.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, updatesWereOff);
    update(old.united(textArea(text)));
}

QRect RollingLabel::textArea(const QString& text) const
{
    QRect box = contentsRect();
    if (text.isEmpty())
        return {};
    QFontMetrics metrics(font());
    // Room for glyphs that reach past their advance (italics, wide strokes).
    int slack = metrics.height() / 2;
    int width = metrics.horizontalAdvance(text) + 2 * slack;
    // Text at least as wide as the contents box, slack included, repaints the whole box.
    if (width >= box.width())
        return box;
    Qt::Alignment alignment = QStyle::visualAlignment(layoutDirection(), this->alignment());
    int left = box.left() - slack;
    if (alignment & Qt::AlignHCenter)
        left = box.left() + (box.width() - width) / 2;
    else if (alignment & Qt::AlignRight)
        left = box.right() + 1 - width + slack;
    // Clipped to the widget, since the slack can reach past its edges.
    return QRect(left, box.top(), width, box.height()).intersected(rect());
}

void RollingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor colour = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole());
    drawCachedText(painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), font(), text(), colour);
}

}  // namespace lotavo::ui
