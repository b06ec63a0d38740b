#pragma once
// A 2D picture as data: its size, pixel format and 8-bit RGBA pixels with
// row 0 at the bottom, plus the chain of reduced-size levels the drawing back
// end uploads. Scripts write pixels and then apply(); the back end sees the
// dirty mark, uploads, and clears it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/color.h"

namespace he {

// How pixels are stored; 8-bit RGBA is the one format the CPU side reads and writes.
enum class TextureFormat : int32_t { RGBA8 = 0 };

// One level of the chain: level 0 is the picture itself, each next one half the size down to 1x1.
struct TextureLevel {
    int width = 0;
    int height = 0;
    std::vector<Color8> pixels;  // width * height, row 0 at the bottom
};

class Texture2D {
public:
    // A new picture of the given size (each side at least 1), all pixels transparent black.
    // With `with_levels` it carries the full chain of reduced-size levels.
    static std::shared_ptr<Texture2D> create(int width, int height, TextureFormat format = TextureFormat::RGBA8,
                                             bool with_levels = true);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    // Whether the picture carries reduced-size levels.
    bool has_levels() const { return levels_.size() > 1; }

    // A label for logs and dumps: the file it came from, or what code named it.
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // The whole pixel array, element y * width + x for pixel (x, y), (0, 0) at the bottom left.
    const std::vector<Color8>& pixels() const { return levels_.front().pixels; }
    // Replaces the whole array; refused (false, nothing changed) unless it holds exactly width * height pixels
    // or the picture was destroyed. Takes effect for drawing at the next apply().
    bool set_pixels(std::span<const Color8> pixels);
    // One pixel; coordinates outside the picture read transparent black and write nothing.
    Color8 pixel(int x, int y) const;
    void set_pixel(int x, int y, Color8 c);

    // Hands the written pixels to the drawing back end: sets the dirty mark, and with
    // `rebuild_levels` recomputes every reduced-size level from level 0 with a box filter.
    void apply(bool rebuild_levels = true);
    // Level 0 (the pixels) followed by the reduced-size levels, if any.
    const std::vector<TextureLevel>& levels() const { return levels_; }

    // Set by apply() until the back end has uploaded the picture.
    bool dirty() const { return dirty_; }
    // The back end's acknowledgement of an upload.
    void clear_dirty() { dirty_ = false; }
    // Counts apply() calls, so a back end can tell one upload from the next.
    uint64_t version() const { return version_; }

    // Frees the pixels; the picture stays as a husk that reads nothing, and the back end drops its copy.
    void destroy();
    bool destroyed() const { return destroyed_; }

private:
    Texture2D(int width, int height, TextureFormat format, bool with_levels);
    void rebuild_levels();

    int width_;
    int height_;
    TextureFormat format_;
    std::string name_;
    std::vector<TextureLevel> levels_;
    bool dirty_ = false;
    bool destroyed_ = false;
    uint64_t version_ = 0;
};

// Size of the level below one of size `n`: half, rounded down, never under 1.
inline int reduced_size(int n) { return n > 1 ? n / 2 : 1; }

}  // namespace he
