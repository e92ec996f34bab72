/*
 * Maps a layout's design coordinates onto a window. The constructor derives one uniform scale from
 * the smaller of the width and height ratios, plus an offset that centres the stage. Every
 * conversion of points, lengths, rectangles and fonts goes through m_scale and m_offset. Static
 * helpers read and write the design size in the layout section and reject implausible sizes. The
 * free functions keep each placed widget's design position, design size and resulting geometry as
 * dynamic properties, so an untouched widget reads back its stored design values instead of
 * reconverted, rounded ones.
 */
#include "present/StageGeometry.h"

#include "main/settings/IniStore.h"
#include "main/settings/ScreenLayout.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace lotavo::ui {

namespace {

// Settings section of the layout; the DesignWidth and DesignHeight keys come from layout::.
const char* kLayout = "frmMainLabel";
// Dynamic property names that hold an element's design values and the geometry they produced.
const char* kDesignPosition = "stageDesignPosition";
const char* kDesignSize = "stageDesignSize";
const char* kPlacedRect = "stagePlacedRect";

// Both sides must lie within 160..16384; a 0×0 size read from missing keys fails this check.
bool usable(QSize size)
{
    auto inRange = [](int side) {
        return side >= StageGeometry::kSmallestSide && side <= StageGeometry::kLargestSide;
    };
    return inRange(size.width()) && inRange(size.height());
}

// Clamping to ±1e9 before lround keeps large products within int.
int rounded(double value)
{
    return static_cast<int>(std::lround(std::clamp(value, -1e9, 1e9)));
}

}  // namespace

// An unusable design falls back to 1024×768. The target is at least 1×1, so the scale is always
// positive and the inverse conversions never divide by zero.
StageGeometry::StageGeometry(QSize design, QSize target)
    : m_design(usable(design) ? design : QSize(1024, 768)), m_target(target.expandedTo(QSize(1, 1)))
{
    // For example, design 1024×768 on 1920×1080 gives ratios 1.875 and 1.40625, so the scale is
    // 1.40625. The stage is 1440 wide, giving an offset of (240, 0).
    m_scale = std::min(double(m_target.width()) / m_design.width(), double(m_target.height()) / m_design.height());
    m_offset = QPoint(rounded((m_target.width() - m_design.width() * m_scale) / 2),
                      rounded((m_target.height() - m_design.height() * m_scale) / 2));
}

QSize StageGeometry::storedDesign(const IniStore& settings)
{
    // Missing keys read as 0 and so give an invalid size.
    QSize size(settings.readInteger(kLayout, layout::kDesignWidth, 0), settings.readInteger(kLayout, layout::kDesignHeight, 0));
    return usable(size) ? size : QSize();
}

void StageGeometry::storeDesign(IniStore& settings, QSize design)
{
    // Written unchecked; an unusable size is rejected on the next read.
    settings.writeInteger(kLayout, layout::kDesignWidth, design.width());
    settings.writeInteger(kLayout, layout::kDesignHeight, design.height());
}

bool StageGeometry::usableDesign(QSize size)
{
    return usable(size);
}

StageGeometry StageGeometry::of(const IniStore& settings, QSize target)
{
    QSize design = storedDesign(settings);
    // With no stored design the target is its own design: scale 1 and offset 0, unless the target
    // itself is out of range.
    return StageGeometry(design.isValid() ? design : target, target);
}

QRect StageGeometry::stage() const
{
    return QRect(m_offset, QSize(rounded(m_design.width() * m_scale), rounded(m_design.height() * m_scale)));
}

QPoint StageGeometry::toTarget(QPoint design) const
{
    // Points take the offset; lengths, as converted below, do not.
    return m_offset + QPoint(toTarget(design.x()), toTarget(design.y()));
}

QPoint StageGeometry::toDesign(QPoint target) const
{
    // The inverse of the point mapping. With the example above, target x 240 gives 0, and 1920
    // gives 1680/1.40625 = 1194.67, which rounds to 1195.
    QPoint fromStage = target - m_offset;
    return QPoint(toDesign(fromStage.x()), toDesign(fromStage.y()));
}

int StageGeometry::toTarget(int designLength) const
{
    // The stored length is clamped to ±65536 first, so damaged values cannot overflow the product.
    return rounded(clamped(designLength) * m_scale);
}

int StageGeometry::toDesign(int targetLength) const
{
    return rounded(targetLength / m_scale);
}

QRect StageGeometry::toTarget(const QRect& design) const
{
    QPoint topLeft = toTarget(design.topLeft());
    // Width and height are scaled on their own rather than from the bottom-right corner, so the
    // far edge can differ by a pixel.
    return QRect(topLeft, QSize(toTarget(design.width()), toTarget(design.height())));
}

QRect StageGeometry::toDesign(const QRect& target) const
{
    return QRect(toDesign(target.topLeft()), QSize(toDesign(target.width()), toDesign(target.height())));
}

double StageGeometry::fontPoints(double designPoints) const
{
    // Capped at 1000 design points and never below 1 target point.
    return std::max(1.0, std::min(designPoints, 1000.0) * m_scale);
}

int StageGeometry::designPoints(double targetPoints) const
{
    return std::max(1, rounded(targetPoints / m_scale));
}

int StageGeometry::pointsToStore(int storedPoints, double shownPoints) const
{
    // For example, at scale 1.40625 a stored 20 shows as 28.125. If it is still shown at 28.125,
    // 20 is stored again; if it was changed to 30, 30/1.40625 = 21.3 is stored as 21.
    return std::abs(fontPoints(storedPoints) - shownPoints) < 0.01 ? storedPoints : designPoints(shownPoints);
}

QFont StageGeometry::font(QFont designFont) const
{
    // Point-sized fonts are scaled as doubles, pixel-sized ones as lengths of at least 1 px; a
    // font with neither is returned unchanged.
    if (designFont.pointSizeF() > 0)
        designFont.setPointSizeF(fontPoints(designFont.pointSizeF()));
    else if (designFont.pixelSize() > 0)
        designFont.setPixelSize(std::max(1, toTarget(designFont.pixelSize())));
    return designFont;
}

int StageGeometry::clamped(long long stored)
{
    // Bounds are ±kFarthest, 65536.
    return static_cast<int>(std::clamp<long long>(stored, -kFarthest, kFarthest));
}

void rememberDesign(QWidget* element, QPoint designPosition, QSize designSize)
{
    element->setProperty(kDesignPosition, designPosition);
    element->setProperty(kDesignSize, designSize);
    // Records the geometry just set, so designRectOf can tell later whether the element has moved
    // or been resized since.
    element->setProperty(kPlacedRect, element->geometry());
}

void rememberDesign(QWidget* element, const QRect& designRect)
{
    rememberDesign(element, designRect.topLeft(), designRect.size());
}

void placeOnStage(QWidget* element, const StageGeometry& stage, const QRect& designRect)
{
    element->setGeometry(stage.toTarget(designRect));
    rememberDesign(element, designRect);
}

void placeOnStage(QWidget* element, const StageGeometry& stage, const QPoint& designPosition)
{
    element->move(stage.toTarget(designPosition));
    // The element is only moved and keeps its own size, so its design size is derived back from
    // the current geometry.
    rememberDesign(element, designPosition, stage.toDesign(element->geometry()).size());
}

// If the geometry is unchanged, the stored values are returned as they are. If only the size
// changed, the converted rectangle keeps the stored position. Otherwise everything is converted
// from the present geometry.
QRect designRectOf(const QWidget* element, const StageGeometry& stage)
{
    QVariant placed = element->property(kPlacedRect);
    if (placed.isValid() && placed.toRect() == element->geometry())
        return QRect(element->property(kDesignPosition).toPoint(), element->property(kDesignSize).toSize());
    QRect design = stage.toDesign(element->geometry());
    if (placed.isValid() && placed.toRect().topLeft() == element->pos())
        design.moveTopLeft(element->property(kDesignPosition).toPoint());
    return design;
}

bool placedOnStage(const QWidget* element)
{
    return element->property(kPlacedRect).isValid();
}

// Gives the stored position while the element has not moved, and otherwise the converted present
// one.
QPoint designPositionOf(const QWidget* element, const StageGeometry& stage)
{
    QVariant placed = element->property(kPlacedRect);
    if (placed.isValid() && placed.toRect().topLeft() == element->pos())
        return element->property(kDesignPosition).toPoint();
    return stage.toDesign(element->pos());
}

}  // namespace lotavo::ui
