/*
 * Splits the screen into a grid of tiles and finds which lamps of a shape can touch each one, so
 * that parts of it can be lit with fewer lights. begin sets the view and the planes bounding each
 * column and row, and must run before split. split narrows the grid to the tiles the box may
 * cover, tests each lamp against them, and joins neighbours in a row that keep the same lamps.
 */
#include "platform/screen_tiles.h"

#include <algorithm>
#include <cmath>

#include "core/render/light.h"
#include "core/scene_object.h"

namespace he {

namespace {
// The plane through the eye where the screen's coordinate `row` (0 x, 1 y) is
// `at` (-1..1), facing the side where it is larger (`sign` 1) or smaller (-1).
Vec4 screen_plane(const Mat4& t, int row, float at, float sign) {
    // In front of the eye, x / w >= at is the same as x - at * w >= 0, which the matrix rows turn
    // into a world-space plane. The unit normal makes its result a distance, comparable with a
    // lamp's range.
    const Vec4 p = (t[row] - t[3] * at) * sign;
    return p / glm::length(Vec3(p));
}
}  // namespace

void ScreenTiles::begin(const Mat4& view_projection, int width, int height, int columns, int rows) {
    view_projection_ = view_projection;
    width_ = width;
    height_ = height;
    columns_ = std::max(1, columns);
    rows_ = std::max(1, rows);
    const Mat4 t = glm::transpose(view_projection);
    // A tile's planes pass through the edges of its first and last pixels, so
    // every pixel the scissor keeps lies inside them.
    auto planes = [&](int count, int pixels, int row, std::vector<std::array<Vec4, 2>>& out) {
        out.clear();
        for (int i = 0; i < count; ++i) {
            // The integer division matches the one in split, so planes and rectangles share edges:
            // 100 pixels in 3 columns break at 0, 33, 66 and 100.
            const float low = 2.0f * static_cast<float>(i * pixels / count) / static_cast<float>(pixels) - 1.0f;
            const float high = 2.0f * static_cast<float>((i + 1) * pixels / count) / static_cast<float>(pixels) - 1.0f;
            out.push_back({screen_plane(t, row, low, 1.0f), screen_plane(t, row, high, -1.0f)});
        }
    };
    planes(columns_, width_, 0, column_planes_);
    planes(rows_, height_, 1, row_planes_);
}

void ScreenTiles::cover(const WorldBox& box, int& c0, int& c1, int& r0, int& r1) const {
    c0 = 0, c1 = columns_ - 1, r0 = 0, r1 = rows_ - 1;
    Vec2 low(1.0f), high(-1.0f);
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = box.centre + box.half * Vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        const Vec4 p = view_projection_ * Vec4(corner, 1.0f);
        // A corner at or behind the eye: the box may spread over the whole screen.
        if (p.w <= 1e-4f) return;
        low = glm::min(low, Vec2(p) / p.w);
        high = glm::max(high, Vec2(p) / p.w);
    }
    // Turns -1..1 into a tile number, with off-screen values clamped to the border tiles: 0.5 over
    // 4 columns gives 1.5 * 0.5 * 4 = 3.
    auto index = [](float at, int count) { return std::clamp(static_cast<int>(std::floor((at + 1.0f) * 0.5f * static_cast<float>(count))), 0, count - 1); };
    c0 = index(low.x, columns_), c1 = index(high.x, columns_);
    r0 = index(low.y, rows_), r1 = index(high.y, rows_);
}

bool ScreenTiles::reaches(int column, int row, const Light& lamp) const {
    const Vec3 at = lamp.object().placement().position();
    const float range = std::max(lamp.range, 1e-4f);
    // A lamp is dropped once it lies its whole range outside one plane: with range 5, a distance
    // of -6 fails.
    for (const auto* side : {&column_planes_[static_cast<size_t>(column)], &row_planes_[static_cast<size_t>(row)]})
        for (const Vec4& p : *side)
            if (glm::dot(Vec3(p), at) + p.w <= -range) return false;
    return true;
}

const std::vector<TileRun>& ScreenTiles::split(const WorldBox& box, const ShapeLights& whole) {
    runs_.clear();
    const LightMix& mix = whole.mix;
    const int lamps = mix.points + mix.spots;
    if (lamps == 0) return runs_;
    int c0, c1, r0, r1;
    cover(box, c0, c1, r0, r1);
    if (c0 == c1 && r0 == r1) return runs_;
    // Bit i stands for the lamp at mix.suns + i, points before spots, so 3 lamps give binary 111.
    // The shift needs fewer than 32 lamps.
    const unsigned every = (1u << lamps) - 1u;
    bool any_fewer = false;
    for (int row = r0; row <= r1; ++row) {
        unsigned run_mask = 0;
        for (int column = c0; column <= c1; ++column) {
            unsigned mask = 0;
            for (int i = 0; i < lamps; ++i)
                if (reaches(column, row, *whole.lights[static_cast<size_t>(mix.suns + i)])) mask |= 1u << i;
            any_fewer |= mask != every;
            const int x = column * width_ / columns_, y = row * height_ / rows_;
            const int right = (column + 1) * width_ / columns_, top = (row + 1) * height_ / rows_;
            // The first column always starts a new run, so a run never crosses rows.
            if (column > c0 && mask == run_mask) {
                runs_.back().width = right - runs_.back().x;
                continue;
            }
            run_mask = mask;
            TileRun run{x, y, right - x, top - y, {}};
            int n = 0;
            for (int s = 0; s < mix.suns; ++s) run.lights.lights[static_cast<size_t>(n++)] = whole.lights[static_cast<size_t>(s)];
            run.lights.mix.suns = mix.suns;
            for (int i = 0; i < lamps; ++i) {
                if (!(mask & (1u << i))) continue;
                run.lights.lights[static_cast<size_t>(n++)] = whole.lights[static_cast<size_t>(mix.suns + i)];
                if (i < mix.points) ++run.lights.mix.points;
                else ++run.lights.mix.spots;
            }
            // The shadowed spot leads the spots: kept, it still does.
            run.lights.mix.shadowed = mix.shadowed && (mask & (1u << mix.points));
            runs_.push_back(run);
        }
    }
    // When every tile keeps all the lamps, splitting gains nothing; an empty list means no split,
    // as in the early returns above.
    if (!any_fewer) runs_.clear();
    return runs_;
}

}  // namespace he
