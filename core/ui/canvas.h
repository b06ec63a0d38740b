#pragma once
// The root of a screen-space UI: it fits its rectangle to the screen at a
// scale (one canvas unit per pixel, or a reference resolution scaled to the
// screen) and places its object so that every control below it has a world
// frame in screen pixels. Canvases draw in ascending sorting order, later
// activated ones on top at equal order.

#include <cstdint>
#include <vector>

#include "core/field_types.h"
#include "core/math.h"
#include "core/part.h"

namespace he {

class UIRect;

enum class CanvasScaleMode : int32_t {
    ConstantPixelSize,    // `scaleFactor` pixels per canvas unit
    ScaleWithScreenSize,  // the reference resolution stretched to the screen
};

class Canvas : public Part {
public:
    static const char* kind_name() { return "canvas"; }
    static void describe(ClassBuilder<Canvas>& c);

    // How canvas units map to pixels.
    CanvasScaleMode scale_mode() const { return scale_mode_; }
    void set_scale_mode(CanvasScaleMode m) { scale_mode_ = m; }
    // Pixels per canvas unit in constant pixel size mode.
    float scale_factor() const { return scale_factor_; }
    void set_scale_factor(float f) { scale_factor_ = f; }
    // The screen size the layout was made for, in scale-with-screen mode.
    Vec2 reference_resolution() const { return reference_resolution_; }
    void set_reference_resolution(Vec2 r) { reference_resolution_ = r; }
    // 0 follows the screen's width, 1 its height, in between blends them (in log scale).
    float match_width_or_height() const { return match_; }
    void set_match_width_or_height(float m) { match_ = m; }
    // Higher orders draw, and take pointers, on top.
    int32_t sorting_order() const { return sorting_order_; }
    void set_sorting_order(int32_t o) { sorting_order_ = o; }

    // Pixels per canvas unit on the current screen.
    float scale() const;
    // The canvas rectangle in canvas units: the screen divided by the scale.
    Vec2 size() const;
    // Only a canvas with no canvas above it lays out and takes pointers; a nested one is a plain rectangle.
    bool is_root() const;
    // Places the canvas object at the screen's centre with the scale.
    void place();
    // Places the canvas, then writes the layout of every rectangle below it.
    void layout();

private:
    void on_part_activated() override;
    void on_part_deactivated() override;
    // The hierarchy as the layout last saw it; both are rebuilt when it changes.
    void refresh_cache() const;
    float compute_scale(Vec2 screen) const;

    // What the scale was worked out from.
    struct ScaleInputs {
        Vec2 screen{0.0f};
        CanvasScaleMode mode = CanvasScaleMode::ConstantPixelSize;
        float factor = 0.0f;
        Vec2 reference{0.0f};
        float match = 0.0f;
        bool operator==(const ScaleInputs&) const = default;
    };

    CanvasScaleMode scale_mode_ = CanvasScaleMode::ConstantPixelSize;
    float scale_factor_ = 1.0f;
    Vec2 reference_resolution_{800.0f, 600.0f};
    float match_ = 0.0f;
    int32_t sorting_order_ = 0;

    mutable uint64_t cached_version_ = ~0ull;
    mutable bool root_ = true;
    mutable std::vector<UIRect*> rects_;  // every rectangle below, depth first

    mutable bool scale_known_ = false;
    mutable ScaleInputs scale_inputs_;
    mutable float scale_ = 1.0f;

    // The hierarchy, screen and scale the last layout pass placed every rectangle for.
    bool laid_out_ = false;
    uint64_t laid_out_version_ = 0;
    Vec2 laid_out_screen_{0.0f};
    float laid_out_scale_ = 0.0f;
    uint64_t laid_out_moves_ = 0;  // the scene's count of placement changes after that pass
};

}  // namespace he

HE_ENUM(he::CanvasScaleMode, {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
