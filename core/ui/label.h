#pragma once
// A text label of the UI layer: the text, its size and colour, and where in
// its rectangle the text sits. Drawing it is the renderer's business.

#include <cstdint>
#include <string>

#include "core/color.h"
#include "core/field_types.h"
#include "core/part.h"

namespace he {

// Where the text sits in the label's rectangle.
enum class TextAlignment : int32_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Label : public Part {
public:
    static const char* kind_name() { return "label"; }
    static void describe(ClassBuilder<Label>& c);

    // The shown text.
    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    // Glyph height in canvas units.
    int32_t font_size() const { return font_size_; }
    void set_font_size(int32_t size) { font_size_ = size; }
    // Text colour.
    ColorF color() const { return color_; }
    void set_color(ColorF c) { color_ = c; }
    // Where the text sits in the rectangle.
    TextAlignment alignment() const { return alignment_; }
    void set_alignment(TextAlignment a) { alignment_ = a; }

private:
    std::string text_;
    int32_t font_size_ = 14;
    ColorF color_{0.2f, 0.2f, 0.2f, 1.0f};
    TextAlignment alignment_ = TextAlignment::UpperLeft;
};

}  // namespace he

HE_ENUM(he::TextAlignment, {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
                            {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                            {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
