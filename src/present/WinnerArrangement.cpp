/*
 * Places the winner labels when no position file exists. The grid is read from settings in design
 * coordinates, mapped to the stage, and turned into a frame. fitFlow then lays equal cells out row
 * by row. When they overflow, it searches for the largest pixel size that fits or splits the
 * winners into pages. Values from a damaged file are clamped so the arithmetic stays in int range.
 */
#include "present/WinnerArrangement.h"

#include "main/settings/IniStore.h"
#include "present/StageGeometry.h"

#include <algorithm>
#include <climits>

namespace lotavo::ui::arrangement {

CellGrid readCellGrid(const IniStore& settings, int designWidth)
{
    auto read = [&](const char* key, int fallback) {
        // Each value is held within plus or minus StageGeometry::kLargestSide, so sums of a few
        // such values cannot overflow an int.
        return std::clamp(settings.readInteger("frmMainLabel", key, fallback), -StageGeometry::kLargestSide,
                          StageGeometry::kLargestSide);
    };
    CellGrid grid;
    grid.scLeft = read("Sc_Left", 10);
    grid.scTop = read("Sc_Top", 10);
    // Negative gaps would pile the winners on each other.
    grid.scLe = std::max(0, read("Sc_Le", 15));
    grid.scHang = std::max(0, read("Sc_Hang", 15));
    grid.allWidth = read("AllWidth", designWidth - 20);
    return grid;
}

CellGrid onStage(const CellGrid& design, const StageGeometry& stage)
{
    CellGrid grid;
    QPoint topLeft = stage.toTarget(QPoint(design.scLeft, design.scTop));
    grid.scLeft = topLeft.x();
    grid.scTop = topLeft.y();
    grid.scLe = stage.toTarget(design.scLe);
    grid.scHang = stage.toTarget(design.scHang);
    // AllWidth is mapped as a point, like scLeft, rather than as a gap length, and only its x is
    // kept.
    grid.allWidth = stage.toTarget(QPoint(design.allWidth, 0)).x();
    return grid;
}

QRect winnersFrame(const CellGrid& grid, QSize window)
{
    QRect all(QPoint(0, 0), window);
    int left = std::clamp(grid.scLeft, 0, window.width() - 1);
    int top = std::clamp(grid.scTop, 0, window.height() - 1);
    int right = std::clamp(grid.allWidth, left + 1, window.width());
    // The bottom margin equals the left margin: on a window 1000 pixels high with scLeft 10, the
    // frame reaches down to y 989.
    int bottom = std::max(top + 1, window.height() - std::max(0, left));
    QRect frame = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(all);
    // A grid pushed to an edge by a damaged file leaves no room: the window less a margin.
    if (frame.width() < window.width() / 4 || frame.height() < window.height() / 4)
        frame = all.adjusted(window.width() / 20, window.height() / 20, -window.width() / 20, -window.height() / 20);
    return frame;
}

size_t shownCount(size_t lines, int maxNumber)
{
    if (maxNumber < 0)
        return 0;
    // maxNumber is the last shown index, so 5 winners with maxNumber 2 give 3 labels; a negative
    // maxNumber shows none.
    return std::min(lines, static_cast<size_t>(maxNumber) + 1);
}

std::vector<QPoint> flowPositions(size_t count, QSize cell, const CellGrid& grid)
{
    std::vector<QPoint> positions;
    positions.reserve(count);
    // In 64 bits: a damaged grid must not wrap around into the window.
    long long x = grid.scLeft;
    long long y = grid.scTop;
    // Clamping to half the int range keeps a position plus a cell size from overflowing when
    // fitsIn adds them.
    auto kept = [](long long v) { return int(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2)); };
    for (size_t i = 0; i < count; ++i) {
        // Example: scLeft 10, allWidth 300, cell width 100, gap 15: cells go at x 10 and 125, and
        // the third (240 + 100 > 300) wraps.
        if (x + cell.width() > grid.allWidth) {
            x = grid.scLeft;
            y += cell.height() + grid.scHang;
        }
        positions.emplace_back(kept(x), kept(y));
        x += cell.width() + grid.scLe;
    }
    return positions;
}

bool fitsIn(const std::vector<QPoint>& positions, QSize cell, QSize area)
{
    return fitsIn(positions, cell, QRect(QPoint(0, 0), area));
}

bool fitsIn(const std::vector<QPoint>& positions, QSize cell, const QRect& frame)
{
    return std::all_of(positions.begin(), positions.end(), [&](QPoint at) {
        return at.x() >= frame.left() && at.y() >= frame.top() && at.x() + cell.width() <= frame.right() + 1 &&
               at.y() + cell.height() <= frame.bottom() + 1;
    });
}

int smallestReadablePixels(int windowHeight)
{
    return std::max(kSmallestPixels, windowHeight / 50);
}

namespace {

// The gaps were chosen for the stored font; at a smaller size they shrink in proportion, so
// that the block keeps the look of the design instead of spreading apart.
CellGrid scaledGaps(const CellGrid& grid, int pixelSize, int designedPixels)
{
    CellGrid scaled = grid;
    if (designedPixels > 0 && pixelSize < designedPixels) {
        // Example: a gap of 15 designed for 40 pixels becomes 7 at 20 pixels (15*20/40, rounded
        // down); sizes at or above the design keep the stored gaps.
        scaled.scLe = int(std::min<long long>(INT_MAX / 4, (long long)grid.scLe * pixelSize / designedPixels));
        scaled.scHang = int(std::min<long long>(INT_MAX / 4, (long long)grid.scHang * pixelSize / designedPixels));
    }
    return scaled;
}

}  // namespace

Flow fitFlow(size_t count, const CellGrid& stored, const QRect& frame, FontSizes sizes,
             const std::function<QSize(int pixelSize)>& cellAt)
{
    // The rows run inside the frame, also where a damaged grid would start outside it.
    CellGrid grid = stored;
    grid.scLeft = frame.left();
    grid.scTop = frame.top();
    grid.allWidth = frame.right() + 1;
    // The sizes are brought into 1 <= smallest <= wanted, so the halving search below has a valid
    // range.
    sizes.smallest = std::max(1, sizes.smallest);
    sizes.wanted = std::max(sizes.wanted, 1);
    sizes.smallest = std::min(sizes.smallest, sizes.wanted);
    auto flowAt = [&](int pixelSize) {
        Flow flow {pixelSize, cellAt(pixelSize), {}, count};
        flow.positions = flowPositions(count, flow.cell, scaledGaps(grid, pixelSize, sizes.designed));
        return flow;
    };
    Flow best = flowAt(sizes.wanted);
    if (!fitsIn(best.positions, best.cell, frame)) {
        // Smaller cells never need more room, so the largest size that fits is found by halving.
        int low = sizes.smallest;
        int high = sizes.wanted - 1;
        best = flowAt(low);
        if (!fitsIn(best.positions, best.cell, frame)) {
            // Counts the leading cells that fit on their own; since cells fill in order, that
            // prefix is one page, with at least one cell even if none fits.
            size_t fitting = 0;
            while (fitting < best.positions.size() &&
                   fitsIn({best.positions[fitting]}, best.cell, frame))
                ++fitting;
            best.perPage = std::max<size_t>(1, fitting);
            best.positions.resize(std::min(best.positions.size(), best.perPage));
            return best;
        }
        while (low < high) {
            // Rounding the midpoint up keeps the range shrinking when low = middle, so the loop
            // ends; for example, low 14 and high 15 try 15.
            int middle = (low + high + 1) / 2;
            Flow flow = flowAt(middle);
            if (fitsIn(flow.positions, flow.cell, frame)) {
                low = middle;
                best = std::move(flow);
            } else {
                high = middle - 1;
            }
        }
    }
    return best;
}

std::string positionFileName(int level)
{
    return std::to_string(level) + "Pos.Ini";
}

}  // namespace lotavo::ui::arrangement
