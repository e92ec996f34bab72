#include "present/CachedText.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <vector>

namespace lotavo::ui {

namespace {

// One glyph drawn in all the copies of a text (a shadow's layers and the text itself), and
// where its image lies against the pen position.
struct Glyph {
    QImage image;
    QPoint offset;
};

// The copies' moves (in device pixels) and colours.
struct Layers {
    std::vector<QPointF> offsets;
    std::vector<QRgb> colours;
    bool operator==(const Layers& other) const = default;
};

size_t qHash(const Layers& layers, size_t seed = 0)
{
    for (size_t i = 0; i < layers.offsets.size(); ++i)
        seed = qHashMulti(seed, layers.offsets[i].x(), layers.offsets[i].y(), layers.colours[i]);
    return seed;
}

// The glyphs of one font drawn in one set of copies.
struct FontKey {
    QString family;
    QString style;
    qreal pixelSize;
    int weight;
    Layers layers;
    bool operator==(const FontKey& other) const = default;
};

size_t qHash(const FontKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.family, key.style, key.pixelSize, key.weight, key.layers);
}

class GlyphCache {
public:
    using Glyphs = QHash<quint32, Glyph>;

    // Looked up once a run of text, not once a glyph: the names compared are the font's.
    Glyphs& glyphsOf(const QRawFont& font, const Layers& layers)
    {
        // A list's names use a few hundred characters; the bound keeps odd lists from growing it.
        if (m_bytes > kMaxBytes) {
            m_fonts.clear();
            m_bytes = 0;
        }
        return m_fonts[FontKey {font.familyName(), font.styleName(), font.pixelSize(), font.weight(), layers}];
    }

    const Glyph& glyph(Glyphs& glyphs, const QRawFont& font, quint32 index, const Layers& layers)
    {
        auto found = glyphs.constFind(index);
        if (found != glyphs.constEnd())
            return *found;
        Glyph drawn = draw(font, index, layers);
        m_bytes += drawn.image.sizeInBytes();
        return *glyphs.insert(index, std::move(drawn));
    }

private:
    static constexpr qsizetype kMaxBytes = 64 * 1024 * 1024;

    // All copies in one image: a winner with its shadow is one image a glyph to copy, not five.
    static Glyph draw(const QRawFont& font, quint32 index, const Layers& layers)
    {
        const QRectF glyphBounds = font.boundingRect(index);
        if (glyphBounds.isEmpty())
            return {};
        QRectF bounds;
        for (const QPointF& offset : layers.offsets)
            bounds |= glyphBounds.translated(offset);
        QPoint offset(int(std::floor(bounds.left())) - 1, int(std::floor(bounds.top())) - 1);
        QSize size(int(std::ceil(bounds.right())) - offset.x() + 1, int(std::ceil(bounds.bottom())) - offset.y() + 1);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes({index});
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (size_t i = 0; i < layers.offsets.size(); ++i) {
            run.setPositions({layers.offsets[i] - QPointF(offset)});
            painter.setPen(QColor::fromRgba(layers.colours[i]));
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
        return {std::move(image), offset};
    }

    QHash<FontKey, Glyphs> m_fonts;
    qsizetype m_bytes = 0;
};

GlyphCache& glyphCache()
{
    static GlyphCache cache;
    return cache;
}

}  // namespace

void drawCachedText(QPainter& painter, const QRect& box, Qt::Alignment alignment, const QFont& font, const QString& text,
                    const QColor& colour)
{
    const TextLayer layer {QPoint(0, 0), colour};
    drawCachedText(painter, box, alignment, font, text, std::span(&layer, 1));
}

void drawCachedText(QPainter& painter, const QRect& box, Qt::Alignment alignment, const QFont& font, const QString& text,
                    std::span<const TextLayer> layers)
{
    if (text.isEmpty())
        return;
    if (font.underline() || font.strikeOut() || font.overline()) {
        painter.save();
        painter.setFont(font);
        for (const TextLayer& layer : layers) {
            painter.setPen(layer.colour);
            painter.drawText(box.translated(layer.offset), static_cast<int>(alignment) | Qt::TextSingleLine, text);
        }
        painter.restore();
        return;
    }
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;

    QFontMetrics metrics(font);
    qreal x = box.left();
    qreal width = line.naturalTextWidth();
    if (alignment & Qt::AlignHCenter)
        x += (box.width() - width) / 2;
    else if (alignment & Qt::AlignRight)
        x += box.width() - width;
    int top = box.top();
    if (alignment & Qt::AlignVCenter)
        top += (box.height() - metrics.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        top += box.height() - metrics.height();
    // The glyph positions of the line count from its top; the baseline goes where a label puts it.
    const QPointF origin(x, top + metrics.ascent() - line.ascent());

    // Glyphs are drawn in device pixels, so that text stays sharp on a scaled screen.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    Layers copies;
    for (const TextLayer& layer : layers) {
        copies.offsets.push_back(QPointF(layer.offset) * ratio);
        copies.colours.push_back(layer.colour.rgba());
    }
    for (const QGlyphRun& run : layout.glyphRuns()) {
        QRawFont raw = run.rawFont();
        if (ratio != 1.0)
            raw.setPixelSize(raw.pixelSize() * ratio);
        GlyphCache::Glyphs& glyphs = glyphCache().glyphsOf(raw, copies);
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const Glyph& glyph = glyphCache().glyph(glyphs, raw, indexes[i], copies);
            if (glyph.image.isNull())
                continue;
            QPointF pen = (origin + positions[i]) * ratio;
            QPoint at(int(std::lround(pen.x())) + glyph.offset.x(), int(std::lround(pen.y())) + glyph.offset.y());
            if (ratio == 1.0)
                painter.drawImage(at, glyph.image);
            else
                painter.drawImage(QRectF(QPointF(at) / ratio, QSizeF(glyph.image.size()) / ratio), glyph.image);
        }
    }
}

}  // namespace lotavo::ui
