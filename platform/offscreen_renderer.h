#pragma once
// Drawing with no display: a hidden context on SDL's offscreen video driver
// (Mesa's software rasteriser), the renderer, and a framebuffer of the asked
// size. The runner's screenshots and the drawing tests go through it, so
// they draw with the very code the game window uses.

#include <memory>
#include <string>

#include "runner/screenshot_writer.h"
#include "platform/framebuffer.h"
#include "platform/gl_context.h"
#include "platform/renderer.h"

namespace he {

class Host;

class OffscreenRenderer : public ScreenshotWriter {
public:
    // Opens the context and builds the renderer, or says why it cannot.
    static Result<std::unique_ptr<OffscreenRenderer>> create(const std::string& content_dir);
    ~OffscreenRenderer() override;

    // Draws the host's frame at `width` x `height` and reads it back.
    Pixels capture(Host& host, int width, int height);
    // Draws the frame without reading it back (for timing), waiting until GL is done.
    void draw(Host& host, int width, int height);
    // ScreenshotWriter: capture, then write a PNG.
    Result<void> write_screenshot(Host& host, int width, int height, const std::string& path) override;

    Renderer& renderer() { return *renderer_; }

private:
    OffscreenRenderer() = default;
    void target(int width, int height);

    std::unique_ptr<GlContext> context_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Framebuffer> framebuffer_;
};

// A screenshot writer that opens its offscreen renderer on the first picture,
// so a run that asks for none never touches GL nor needs a content folder.
class LazyScreenshotWriter : public ScreenshotWriter {
public:
    // `content_dir` as given on the command line; empty to look for it (platform/content_dir.h).
    explicit LazyScreenshotWriter(std::string content_dir) : content_dir_(std::move(content_dir)) {}
    Result<void> write_screenshot(Host& host, int width, int height, const std::string& path) override;

private:
    std::string content_dir_;
    std::unique_ptr<OffscreenRenderer> renderer_;
    std::string failure_;  // why the renderer could not be opened, once tried
};

}  // namespace he
