#pragma once
// A colour and depth target of a given size, to draw into without any
// window (the offscreen context has no default framebuffer worth reading).

#include <algorithm>
#include <vector>

#include "core/color.h"
#include "platform/gl.h"

namespace he {

// Pixels read back from a framebuffer: `width` x `height`, first row at the top, as in image files.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<Color8> data;
    // The pixel at (x, y) with (0, 0) at the upper-left corner.
    Color8 at(int x, int y) const { return data[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

class Framebuffer {
public:
    Framebuffer(int width, int height);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Whether GL accepted the attachments.
    bool complete() const { return complete_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Draws go here from now on.
    void bind() const;
    // Reads the colour back, flipping GL's bottom-up rows.
    Pixels read() const;

private:
    int width_, height_;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    bool complete_ = false;
};

}  // namespace he
