/*
 * Paints a pop-up's background: the first decoded frame, scaled and either tiled over the widget
 * or drawn once at the top left, or else the subclass's card when decoding failed; a dark
 * one-pixel frame goes over both.
 */
#include "present/PopupBackground.h"

#include "present/Pictures.h"

#include <QPainter>

namespace lotavo::ui {

PopupBackground::PopupBackground(const QString& path, Fill fill, QWidget* parent) : QWidget(parent), m_fill(fill)
{
    DecodedPicture picture = decodePicture(path);
    if (picture.ok())
        m_picture = QPixmap::fromImage(picture.frames.front());
}

void PopupBackground::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!hasPicture())
        paintCard(p);
    else {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(m_scale, m_scale);
        // The widget's area in picture units, so the tiles, once the painter scales them, cover
        // exactly the widget: 300 pixels at scale 1.5 tile 200.
        QRectF unscaled(QPointF(0, 0), QSizeF(size()) / m_scale);
        if (m_fill == Fill::Tiled)
            p.drawTiledPixmap(unscaled, m_picture);
        else
            p.drawPixmap(0, 0, m_picture);
        p.restore();
    }
    p.setPen(QColor(60, 20, 10));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace lotavo::ui
