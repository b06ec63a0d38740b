/*
 * Draws a host's frame into a framebuffer under a hidden GL context, then reads it back or writes
 * it as a PNG. Both capture() and draw() go through target(), which makes the context current and
 * binds a framebuffer of the asked size; write_screenshot() stands on capture().
 * LazyScreenshotWriter puts off opening all this until its first picture and remembers a failure.
 */
#include "platform/offscreen_renderer.h"

#include "platform/content_dir.h"
#include "platform/png_file.h"

namespace he {

Result<std::unique_ptr<OffscreenRenderer>> OffscreenRenderer::create(const std::string& content_dir) {
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    // The window itself is never drawn into: it only carries the context.
    auto context = GlContext::create(ContextKind::Offscreen, "haunted-offscreen", 16, 16);
    if (!context) return context.problem();
    r->context_ = context.take();
    r->context_->make_current();
    auto renderer = Renderer::create(content_dir);
    // Returning here destroys `r` with a context but no renderer, which the destructor allows for:
    // resetting an empty pointer does nothing.
    if (!renderer) return renderer.problem();
    r->renderer_ = renderer.take();
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    // GL objects go while their context still exists.
    if (context_) context_->make_current();
    framebuffer_.reset();
    renderer_.reset();
}

void OffscreenRenderer::target(int width, int height) {
    context_->make_current();
    // The framebuffer is kept between frames of one size: two frames at 640x480 and then one at
    // 800x600 make two framebuffers.
    if (!framebuffer_ || framebuffer_->width() != width || framebuffer_->height() != height)
        framebuffer_ = std::make_unique<Framebuffer>(width, height);
    framebuffer_->bind();
}

void OffscreenRenderer::draw(Host& host, int width, int height) {
    target(width, height);
    renderer_->draw(host, width, height);
    // Without this the call could return with commands still queued, and a timing would miss their
    // cost.
    glFinish();
}

Pixels OffscreenRenderer::capture(Host& host, int width, int height) {
    target(width, height);
    renderer_->draw(host, width, height);
    return framebuffer_->read();
}

Result<void> OffscreenRenderer::write_screenshot(Host& host, int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0) return failure("the screen has no pixels");
    Pixels p = capture(host, width, height);
    // Asked only after capture(), because that is where the framebuffer of this size is made.
    if (!framebuffer_->complete()) {
        return failure("GL refused a " + std::to_string(width) + "x" + std::to_string(height) + " framebuffer");
    }
    return write_png(p, path);
}

Result<void> LazyScreenshotWriter::write_screenshot(Host& host, int width, int height, const std::string& path) {
    if (!renderer_ && failure_.empty()) {
        auto dir = find_content_dir(content_dir_);
        auto made = dir ? OffscreenRenderer::create(*dir) : Result<std::unique_ptr<OffscreenRenderer>>(dir.problem());
        renderer_ = made.take();
        // An empty failure_ means no failure so far, so a failed opening must leave some text
        // here, or the next picture would try to open everything again.
        failure_ = renderer_ ? "" : made.error().empty() ? "no offscreen renderer" : made.error();
    }
    if (!renderer_) return failure("cannot draw offscreen: " + failure_);
    return renderer_->write_screenshot(host, width, height, path);
}

}  // namespace he
