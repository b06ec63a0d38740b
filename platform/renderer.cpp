/*
 * Builds the scene and UI renderers, then draws each frame with one after the other.
 */
#include "platform/renderer.h"

namespace he {

Result<std::unique_ptr<Renderer>> Renderer::create(const std::string& content_dir) {
    std::unique_ptr<Renderer> r(new Renderer());
    auto scene = SceneRenderer::create();
    if (!scene) return scene.problem();
    r->scene_ = scene.take();
    auto ui = UiRenderer::create(content_dir, r->scene_->textures());
    if (!ui) return ui.problem();
    r->ui_ = ui.take();
    return r;
}

void Renderer::draw(Host& host, int width, int height) {
    // The scene clears the framebuffer first, so drawing the UI before it would erase the UI.
    scene_->draw(host, width, height, settings_);
    ui_->draw(host, width, height);
}

}  // namespace he
