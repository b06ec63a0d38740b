#pragma once
// A screen control's rectangle: where it sits in its parent's rectangle
// (anchors, pivot, anchored position) and how big it is (the size delta on
// top of the anchors' span). The layout is written into the object's
// Placement, so a rectangle's world frame is in screen pixels with its
// origin at the pivot, and scripts may move a control either way: through
// the anchored position or through the Placement's local position.

#include <cstdint>

#include "core/math.h"
#include "core/part.h"

namespace he {

template <class T>
class ClassBuilder;
class Canvas;

// An axis-aligned rectangle.
struct Rect2 {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    // Width and height.
    Vec2 size() const { return max - min; }
    // Whether `p` lies inside or on the border.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class UIRect : public Part {
public:
    static const char* kind_name() { return "UI rectangle"; }
    static void describe(ClassBuilder<UIRect>& c);

    // Lower-left anchor, as a fraction of the parent's rectangle.
    Vec2 anchor_min() const { return anchor_min_; }
    void set_anchor_min(Vec2 a);
    // Upper-right anchor, as a fraction of the parent's rectangle.
    Vec2 anchor_max() const { return anchor_max_; }
    void set_anchor_max(Vec2 a);
    // The point local coordinates are measured from, as a fraction of the own rectangle.
    Vec2 pivot() const;
    void set_pivot(Vec2 p);
    // The pivot's offset from the anchor point in the parent; follows moves of the Placement.
    Vec2 anchored_position() const;
    void set_anchored_position(Vec2 p);
    // Size beyond the span of the anchors (the plain size when both anchors coincide).
    Vec2 size_delta() const { return size_delta_; }
    void set_size_delta(Vec2 d);

    // Width and height in the rectangle's own units.
    Vec2 size() const;
    // The rectangle in its own frame, the pivot at the origin.
    Rect2 local_rect() const;
    // The screen area the rectangle covers (its bounding box when rotated).
    Rect2 screen_rect();
    // Converts a screen point into the rectangle's local coordinates, as
    // seen along the screen's depth axis; false when the rectangle stands
    // edge-on to the screen or is squashed flat, and `local` is then untouched.
    bool screen_to_local(Vec2 screen, Vec2& local);
    // Whether a screen point falls on the rectangle.
    bool contains_screen_point(Vec2 screen);

    // Writes the layout of this rectangle and everything above it into their placements.
    void refresh_chain();
    // Writes the layout of this rectangle and every rectangle below it.
    void refresh_subtree();

private:
    friend class Canvas;
    // Size and pivot of a rectangle as its children see it.
    struct Frame {
        Vec2 size{0.0f};
        Vec2 pivot{0.0f};
    };
    // The parts the layout reads around this rectangle, looked up once per
    // change of the hierarchy: the layout runs twice a frame for every control.
    struct Links {
        uint64_t version = ~0ull;
        Canvas* own_canvas = nullptr;     // a root canvas on this object
        Canvas* parent_canvas = nullptr;  // a root canvas on the parent
        UIRect* parent_rect = nullptr;
    };
    const Links& links() const;
    Frame parent_frame() const;
    // The anchor point in the parent's local coordinates.
    Vec2 anchor_reference() const;
    // Moves the Placement to the anchored position (taking over a move made through the Placement).
    void sync();
    void place(Vec2 anchored);
    // Whether the Placement holds something other than what the layout last wrote.
    bool moved_since_placed() const;
    // The root canvas drives its own rectangle.
    bool driven_by_canvas() const;

    void on_part_activated() override { sync(); }
    void on_part_copied(const Part& original) override;

    Vec2 anchor_min_{0.5f};
    Vec2 anchor_max_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchored_position_{0.0f};
    Vec2 size_delta_{100.0f};

    // What the layout last wrote, to tell a script's move of the Placement from our own.
    bool placed_ = false;
    Vec2 placed_local_{0.0f};
    Vec2 placed_reference_{0.0f};
    mutable Links links_;
};

}  // namespace he
