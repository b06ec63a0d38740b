/*
 * Provides an off-screen target with RGBA8 colour and 24-bit depth renderbuffers, and reads its
 * colour back into memory. Drawing goes to it after bind(), and read() fetches the result.
 * Construction, use and destruction all need the GL context current.
 */
#include "platform/framebuffer.h"

namespace he {

Framebuffer::Framebuffer(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A failure is only recorded, not thrown. The new framebuffer is left bound.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

Framebuffer::~Framebuffer() {
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteFramebuffers(1, &fbo_);
}

void Framebuffer::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

Pixels Framebuffer::read() const {
    Pixels p;
    p.width = width_;
    p.height = height_;
    // GL writes four bytes a pixel here, so Color8 must be exactly that size.
    std::vector<Color8> raw(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    p.data.resize(raw.size());
    const auto row = static_cast<size_t>(width_);
    // GL returns the bottom row first, so rows are copied in reverse: with height 4, row 0 comes
    // from raw row 3.
    for (int y = 0; y < height_; ++y)
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height_ - 1 - y) * row), row,
                    p.data.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    return p;
}

}  // namespace he
