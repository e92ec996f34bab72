#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace lotavo {
class IniStore;
}

class QWidget;

namespace lotavo::ui {

// The one mapping from the coordinates a layout was designed in to the window that shows it:
// positions, lengths and font sizes scaled uniformly by the smaller of the two ratios, the
// stage centred along the other side. Backgrounds are not placed through it: they cover the
// whole window. Windows without a design of their own (the end-of-level pop-up) are drawn
// for a 1024 x 768 screen and scaled from it.
class StageGeometry {
public:
    // Stored values beyond these are damage, not a design.
    static constexpr int kSmallestSide = 160;
    static constexpr int kLargestSide = 16384;
    static constexpr int kFarthest = 4 * kLargestSide;

    StageGeometry() : StageGeometry(QSize(1024, 768), QSize(1024, 768)) {}
    StageGeometry(QSize design, QSize target);

    // The design size stored beside the layout (`frmMainLabel` DesignWidth/DesignHeight), or
    // none when it is missing or out of range.
    static QSize storedDesign(const IniStore& settings);
    static void storeDesign(IniStore& settings, QSize design);
    static bool usableDesign(QSize size);
    // The draw's stage on a window of `target`; a file without a design size is taken as
    // designed for the target.
    static StageGeometry of(const IniStore& settings, QSize target);
    static StageGeometry ofScreen(QSize target) { return StageGeometry(QSize(1024, 768), target); }

    QSize design() const { return m_design; }
    QSize target() const { return m_target; }
    double scale() const { return m_scale; }
    // Where the design area lies on the target.
    QRect stage() const;
    bool operator==(const StageGeometry& other) const { return m_design == other.m_design && m_target == other.m_target; }

    QPoint toTarget(QPoint design) const;
    QPoint toDesign(QPoint target) const;
    int toTarget(int designLength) const;
    int toDesign(int targetLength) const;
    QRect toTarget(const QRect& design) const;
    QRect toDesign(const QRect& target) const;
    // Font sizes in points, scaled like lengths; never below one point.
    double fontPoints(double designPoints) const;
    int designPoints(double targetPoints) const;
    // What to store for a font shown at `shownPoints` that was read as `storedPoints`: the
    // stored value itself while the font is the one it gave.
    int pointsToStore(int storedPoints, double shownPoints) const;
    QFont font(QFont designFont) const;

    // A stored coordinate or count kept where arithmetic on it cannot overflow.
    static int clamped(long long stored);

private:
    QSize m_design;
    QSize m_target;
    double m_scale = 1.0;
    QPoint m_offset;
};

// Elements placed from stored design values remember them: storing an element that was not
// moved or resized gives back the stored values unchanged, so running on another screen never
// rewrites a layout with rounded ones.
void placeOnStage(QWidget* element, const StageGeometry& stage, const QRect& designRect);
void placeOnStage(QWidget* element, const StageGeometry& stage, const QPoint& designPosition);
// Marks the element's present place as the one that came from the stored values (kept as
// they are, however far off, so that they are stored back unchanged).
void rememberDesign(QWidget* element, const QRect& designRect);
void rememberDesign(QWidget* element, QPoint designPosition, QSize designSize);
QRect designRectOf(const QWidget* element, const StageGeometry& stage);
bool placedOnStage(const QWidget* element);
QPoint designPositionOf(const QWidget* element, const StageGeometry& stage);

}  // namespace lotavo::ui
