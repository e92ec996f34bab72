// Rolling labels (and winner labels) draw their text from cached glyphs: they must look like a
// plain label with the same text, font, colour and alignment, follow changes of colour and
// font, and keep a shadow's look when its layers are drawn together.
#include "present/CachedText.h"
#include "present/FontNames.h"
#include "present/RollingLabel.h"

#include <QPainter>
#include <QtTest>

using namespace lotavo::ui;

namespace {

// The background colour given to every label and image; `inkOf` counts what differs from it.
const QColor kBack(120, 0, 10);

// The rectangle of the pixels that are not the background, and how many there are.
struct Ink {
    QRect box;
    int pixels = 0;
};

// A pixel counts as ink when its three channel differences from the background add up to more than
// 90. Gold (255,215,0) gives 135+215+10 = 360 and counts, while a faint edge pixel such as
// (150,20,10) gives 30+20+0 = 50 and does not. With no ink at all, the box stays an empty
// rectangle and the count stays 0.
Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - kBack.red()) + std::abs(c.green() - kBack.green()) + std::abs(c.blue() - kBack.blue()) > 90) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.pixels;
            }
        }
    return ink;
}

// The background is filled with `kBack` so that grabs show it. Both labels of a comparison get the
// same 900×140 size, so their pixel positions line up.
void dress(QLabel& label, const QFont& font, const QColor& colour, Qt::Alignment alignment)
{
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, kBack);
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
    label.setFont(font);
    label.setAlignment(alignment);
    label.resize(900, 140);
}

}  // namespace

class RollingLabelTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so the fonts made by `storedFont` below use the substitutions.
    void initTestCase() { installFontSubstitutions(); }

    // The test covers three alignments at two sizes. Each edge of the ink box must lie within 2
    // pixels of the plain label's edge, and the ink count within a tenth of it: with 1000 pixels
    // expected, 900 to 1100 pass. Requiring more than 100 pixels keeps two blank grabs from
    // passing.
    void looksLikeAPlainLabel()
    {
        const QString text = QStringLiteral("1017 胡晓琳 人事部 Ag");
        for (Qt::Alignment alignment : {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter,
                                        Qt::AlignRight | Qt::AlignVCenter}) {
            // Small enough for the toolkit's own glyph cache, and larger than it.
            for (int points : {16, 60}) {
                QFont font = storedFont(QStringLiteral("黑体"), points, QStringLiteral("[fsBold]"));
                QLabel plain(text);
                RollingLabel rolling(nullptr);
                rolling.setText(text);
                dress(plain, font, QColor(255, 215, 0), alignment);
                dress(rolling, font, QColor(255, 215, 0), alignment);
                Ink expected = inkOf(plain.grab().toImage());
                Ink drawn = inkOf(rolling.grab().toImage());
                QVERIFY(expected.pixels > 100);
                const QString where = QStringLiteral("%1 pt, alignment %2").arg(points).arg(int(alignment));
                QVERIFY2(std::abs(drawn.box.left() - expected.box.left()) <= 2, qPrintable(where));
                QVERIFY2(std::abs(drawn.box.right() - expected.box.right()) <= 2, qPrintable(where));
                QVERIFY2(std::abs(drawn.box.top() - expected.box.top()) <= 2, qPrintable(where));
                QVERIFY2(std::abs(drawn.box.bottom() - expected.box.bottom()) <= 2, qPrintable(where));
                QVERIFY2(std::abs(drawn.pixels - expected.pixels) <= expected.pixels / 10, qPrintable(where));
            }
        }
    }

    void followsColourAndFont()
    {
        RollingLabel rolling(nullptr);
        rolling.setText(QStringLiteral("张三 1234"));
        dress(rolling, storedFont(QStringLiteral("黑体"), 40), QColor(255, 215, 0), Qt::AlignLeft | Qt::AlignVCenter);
        Ink gold = inkOf(rolling.grab().toImage());

        dress(rolling, storedFont(QStringLiteral("黑体"), 40), QColor(0, 255, 0), Qt::AlignLeft | Qt::AlignVCenter);
        QImage green = rolling.grab().toImage();
        // Gold gives 215−255 and the background gives 0−120, so only the green text can reach the
        // 255 that passes the limit of 200.
        int greenest = 0;
        for (int y = 0; y < green.height(); ++y)
            for (int x = 0; x < green.width(); ++x)
                greenest = std::max(greenest, green.pixelColor(x, y).green() - green.pixelColor(x, y).red());
        QVERIFY(greenest > 200);

        dress(rolling, storedFont(QStringLiteral("黑体"), 20), QColor(255, 215, 0), Qt::AlignLeft | Qt::AlignVCenter);
        Ink small = inkOf(rolling.grab().toImage());
        // At half the point size, the text must be narrower than two thirds of its 40-point width.
        QVERIFY(small.box.width() < gold.box.width() * 2 / 3);

        // Glyphs alone carry no strike-out line (the confirmation mode of the pop-up uses it).
        QFont struck = storedFont(QStringLiteral("黑体"), 20);
        struck.setStrikeOut(true);
        dress(rolling, struck, QColor(255, 215, 0), Qt::AlignLeft | Qt::AlignVCenter);
        // The struck text must have more ink than the same text without the line, by at least half
        // its width, which is what a line across the text adds.
        QVERIFY(inkOf(rolling.grab().toImage()).pixels > small.pixels + small.box.width() / 2);

        // Empty text draws no ink at all.
        rolling.setText(QString());
        QCOMPARE(inkOf(rolling.grab().toImage()).pixels, 0);
    }

    // A winner's shadow layers drawn in one go look like the layers drawn one after another.
    void layeredCopiesLookLikeCopiesDrawnInTurn()
    {
        const QString text = QStringLiteral("1017 胡晓琳 Ag");
        const QFont font = storedFont(QStringLiteral("黑体"), 60);
        // Two translucent black copies, offset by (2,2) and (1,1), lie under the gold text at
        // (0,0). The layers are drawn in array order, so the gold copy ends up on top.
        const TextLayer layers[] = {{QPoint(2, 2), QColor(0, 0, 0, 50)}, {QPoint(1, 1), QColor(0, 0, 0, 110)},
                                    {QPoint(0, 0), QColor(255, 215, 0)}};
        auto drawn = [&](bool together) {
            QImage image(700, 120, QImage::Format_ARGB32_Premultiplied);
            image.fill(kBack);
            QPainter painter(&image);
            // In the "together" mode the whole array is handed over in one call, and the loop
            // below draws nothing. In the other mode, each layer is drawn with its rectangle moved
            // by its offset.
            if (together)
                drawCachedText(painter, image.rect(), Qt::AlignCenter, font, text, layers);
            for (const TextLayer& layer : layers)
                if (!together)
                    drawCachedText(painter, image.rect().translated(layer.offset), Qt::AlignCenter, font, text, layer.colour);
            return image;
        };
        QImage together = drawn(true), inTurn = drawn(false);
        int differing = 0;
        for (int y = 0; y < together.height(); ++y)
            for (int x = 0; x < together.width(); ++x) {
                QColor a = together.pixelColor(x, y), b = inTurn.pixelColor(x, y);
                // A pixel counts as differing when its channel differences add up to more than 12.
                // At most one such pixel is allowed per hundred ink pixels.
                differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 12;
            }
        QVERIFY(inkOf(together).pixels > 1000);
        QVERIFY2(differing <= inkOf(together).pixels / 100, qPrintable(QString::number(differing)));
    }
};

QTEST_MAIN(RollingLabelTest)
#include "RollingLabelTest.moc"
