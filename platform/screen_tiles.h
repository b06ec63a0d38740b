#pragma once
// The screen cut into a grid of tiles, each with the planes of the part of the
// view it shows. A big wall or floor takes every lamp whose range reaches its
// box, yet most of its pixels are far from most of those lamps: drawn once per
// run of tiles under a scissor, each run with only the lamps whose range
// reaches that run's part of the view, it shades fewer lamps per pixel. A lamp
// left out of a run adds exactly nothing to its pixels (its light fades to
// zero at its range), and the depth laid by the whole shape is untouched, so
// the picture is the same.

#include <array>
#include <vector>

#include "core/math.h"
#include "platform/light_choice.h"

namespace he {

// A run of tiles in one row, in pixels from the bottom left, with the lights of the shape that reach it.
struct TileRun {
    int x = 0, y = 0, width = 0, height = 0;
    ShapeLights lights;
};

class ScreenTiles {
public:
    // Cuts a `width` x `height` view seen through `view_projection` (depth -1..1) into `columns` x `rows` tiles.
    void begin(const Mat4& view_projection, int width, int height, int columns, int rows);
    // The runs of tiles a shape in `box` covers on the screen, each with those
    // of `whole` (the lights that reach the box) that reach it. Empty when one
    // draw does as well: the shape covers one tile, takes no lamp, or every run
    // would take every one of its lamps.
    const std::vector<TileRun>& split(const WorldBox& box, const ShapeLights& whole);

private:
    // The columns and rows the box covers, or false when it may reach behind the eye (then all of them).
    void cover(const WorldBox& box, int& c0, int& c1, int& r0, int& r1) const;
    bool reaches(int column, int row, const Light& lamp) const;

    Mat4 view_projection_{1.0f};
    int width_ = 0, height_ = 0, columns_ = 1, rows_ = 1;
    // Per column its left and right planes, per row its bottom and top, each pointing inwards.
    std::vector<std::array<Vec4, 2>> column_planes_, row_planes_;
    std::vector<TileRun> runs_;
};

}  // namespace he
