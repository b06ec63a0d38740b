#include "platform/offscreen_renderer.h"

#include "platform/content_dir.h"
#include "platform/png_file.h"

namespace he {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(const std::string& content_dir, std::string& error) {
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    // The window itself is never drawn into: it only carries the context.
    r->context_ = GlContext::create(ContextKind::Offscreen, "haunted-offscreen", 16, 16, error);
    if (!r->context_) return nullptr;
    r->context_->make_current();
    r->renderer_ = Renderer::create(content_dir, error);
    if (!r->renderer_) return nullptr;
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
    if (!framebuffer_ || framebuffer_->width() != width || framebuffer_->height() != height)
        framebuffer_ = std::make_unique<Framebuffer>(width, height);
    framebuffer_->bind();
}

void OffscreenRenderer::draw(Host& host, int width, int height) {
    target(width, height);
    renderer_->draw(host, width, height);
    glFinish();
}

Pixels OffscreenRenderer::capture(Host& host, int width, int height) {
    target(width, height);
    renderer_->draw(host, width, height);
    return framebuffer_->read();
}

bool OffscreenRenderer::write_screenshot(Host& host, int width, int height, const std::string& path, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the screen has no pixels";
        return false;
    }
    Pixels p = capture(host, width, height);
    if (!framebuffer_->complete()) {
        error = "GL refused a " + std::to_string(width) + "x" + std::to_string(height) + " framebuffer";
        return false;
    }
    return write_png(p, path, error);
}

bool LazyScreenshotWriter::write_screenshot(Host& host, int width, int height, const std::string& path, std::string& error) {
    if (!renderer_ && failure_.empty()) {
        if (auto dir = find_content_dir(content_dir_, failure_)) renderer_ = OffscreenRenderer::create(*dir, failure_);
        if (!renderer_ && failure_.empty()) failure_ = "no offscreen renderer";
    }
    if (!renderer_) {
        error = "cannot draw offscreen: " + failure_;
        return false;
    }
    return renderer_->write_screenshot(host, width, height, path, error);
}

}  // namespace he
