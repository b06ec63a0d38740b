#pragma once
// One frame of the game on screen: the scene through its drawing camera,
// then the UI layer over it. Made on a current GL context, used on it alone.

#include <memory>
#include <string>

#include "platform/render_settings.h"
#include "platform/scene_renderer.h"
#include "platform/ui_renderer.h"

namespace he {

class Host;

class Renderer {
public:
    // Builds everything on the current context, or says why it cannot.
    // The font is read from `content_dir`; meshes and pictures come as absolute files, found when the scene was read.
    static Result<std::unique_ptr<Renderer>> create(const std::string& content_dir);

    // Draws the host's frame into the bound framebuffer of `width` x `height` pixels.
    void draw(Host& host, int width, int height);

    RenderSettings& settings() { return settings_; }
    SceneRenderer& scene() { return *scene_; }
    UiRenderer& ui() { return *ui_; }

private:
    Renderer() = default;
    RenderSettings settings_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
};

}  // namespace he
