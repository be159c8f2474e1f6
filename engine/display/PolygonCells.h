/// Shapes on a surface made of cells: the cells a filled polygon covers, chosen as the window
/// shows the polygon over those cells.
#ifndef VL_POLYGON_CELLS_H
#define VL_POLYGON_CELLS_H

#include "CellGrid.h"
#include "Renderer.h"

namespace vl
{

/// Fills the cells the polygon covers with its colour (CellGrid::fillCell); cells are
/// cell_width by cell_height pixels. A cell is covered when the window's pixel at the middle
/// of the cell's background rectangle (the rectangle a drawn character fills, a tenth of a cell
/// left of and a fifth of a cell below the cell's corner) lies inside the polygon: the window
/// would show the shape there. A polygon less than half opaque covers nothing, since the window
/// then shows mostly what lies under it.
void fillPolygonCells(CellGrid& grid, const Polygon& polygon, float cell_width, float cell_height);

} // namespace vl

#endif
