#pragma once
// An SDL window with an OpenGL 3.3 core context: a visible, resizable one
// for the game, or a hidden one on SDL's offscreen video driver for the
// runner and tests, which draws through Mesa with no display at all.

#include <memory>
#include <string>

#include "core/result.h"

struct SDL_Window;

namespace he {

enum class ContextKind {
    Window,     // a visible, resizable window on the desktop's display
    Offscreen,  // no display needed: SDL's offscreen driver, drawn into framebuffers
};

class GlContext {
public:
    // Opens the window and its context, or says why it cannot.
    static Result<std::unique_ptr<GlContext>> create(ContextKind kind, const std::string& title, int width, int height);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes this context the current one of the calling thread.
    void make_current();
    // Shows the drawn frame (waits for the display when vsync is on).
    void swap();
    // Asks to wait for the display on swap; false when the driver refuses.
    bool set_vsync(bool on);
    // The drawable size in pixels (larger than the window's on high-density screens).
    void drawable_size(int& width, int& height) const;
    // The SDL window, for input and cursor control.
    SDL_Window* window() const { return window_; }
    ContextKind kind() const { return kind_; }
    // The SDL video driver in use ("x11", "wayland", ... or "offscreen" when no display was found).
    static std::string video_driver();
    // The GL version and renderer strings, for the log.
    std::string description() const;

private:
    GlContext() = default;

    ContextKind kind_ = ContextKind::Offscreen;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool video_started_ = false;
};

}  // namespace he
