#pragma once
// A filled rectangle of the UI layer, tinted by its colour, optionally with
// a texture. It takes pointers unless told not to.

#include <string>

#include "core/asset_path.h"
#include "core/color.h"
#include "core/part.h"

namespace he {

template <class T>
class ClassBuilder;

class Image : public Part {
public:
    static const char* kind_name() { return "image"; }
    static void describe(ClassBuilder<Image>& c);

    // Tint, multiplied with the texture when there is one.
    ColorF color() const { return color_; }
    void set_color(ColorF c) { color_ = c; }
    // Path of the picture as written; empty for a plain colour.
    const std::string& texture() const { return texture_.text(); }
    void set_texture(std::string path) { texture_ = std::move(path); }
    // The picture's file as an absolute path; empty for none or one that names no usable file.
    const std::string& texture_file();
    // Whether presses on the image stop here (and reach its object's scripts).
    bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool on) { raycast_target_ = on; }

private:
    ColorF color_{1.0f, 1.0f, 1.0f, 1.0f};
    AssetPath texture_;
    bool raycast_target_ = true;
};

}  // namespace he
