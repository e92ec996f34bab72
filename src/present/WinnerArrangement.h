#pragma once

#include "draw/DrawOptions.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lotavo {
class IniStore;
}

// Where the winner labels of the pop-up go when no position file exists: a flow of equal
// cells, the size of the widest winner text, filled row by row.
namespace lotavo::ui {
class StageGeometry;
}

namespace lotavo::ui::arrangement {

struct CellGrid {
    int scLeft = 10;
    int scTop = 10;
    int scLe = 15;      // gap between cells of a row
    int scHang = 15;    // gap between rows
    int allWidth = 0;   // right end of a row
};

// The grid of section frmMainLabel, in design coordinates; AllWidth defaults to the design
// width less 20. Damaged values are kept where the arithmetic of the flow cannot overflow.
CellGrid readCellGrid(const IniStore& settings, int designWidth);
// The grid on the window of the stage.
CellGrid onStage(const CellGrid& design, const StageGeometry& stage);
// Where the winners go: from the grid's top left to its row end, as far down as the left
// margin is from the window's left edge; the window less a margin where that leaves no room.
QRect winnersFrame(const CellGrid& grid, QSize window);

// How many of `lines` winners get a label: the pop-up shows indexes 0..maxNumber.
size_t shownCount(size_t lines, int maxNumber);

// The top-left corner of each of `count` cells. The wrap test comes before the placement,
// so a cell wider than the row leaves the first row empty.
std::vector<QPoint> flowPositions(size_t count, QSize cell, const CellGrid& grid);

// Whether every cell of the flow lies inside `area` (the pop-up, or its frame).
bool fitsIn(const std::vector<QPoint>& positions, QSize cell, QSize area);
bool fitsIn(const std::vector<QPoint>& positions, QSize cell, const QRect& frame);

// The flow of a press inside the frame: the winners at `sizes.wanted` pixels when they fit,
// else at the largest size down to `sizes.smallest` that holds them all, the gaps of the grid
// shrinking with the font; where even the smallest size cannot hold them, pages of as many as
// it holds (`perPage`; `positions` then has that many places). `cellAt` gives the cell size at a pixel size.
struct FontSizes {
    int wanted = 0;    // pixels: the stored font on the stage, or larger to be read
    int designed = 0;  // pixels the grid's gaps were chosen for
    int smallest = 14;
};
struct Flow {
    int pixelSize = 0;
    QSize cell;
    std::vector<QPoint> positions;
    size_t perPage = 0;
};
inline constexpr int kSmallestPixels = 14;
// The smallest size a winner is read at from the back of a hall on a window of that height.
int smallestReadablePixels(int windowHeight);
Flow fitFlow(size_t count, const CellGrid& grid, const QRect& frame, FontSizes sizes,
             const std::function<QSize(int pixelSize)>& cellAt);

// "3Pos.Ini" for level 3, "0Pos.Ini" for the temporary level.
std::string positionFileName(int level);

}  // namespace lotavo::ui::arrangement
