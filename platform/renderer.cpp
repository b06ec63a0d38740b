#include "platform/renderer.h"

namespace he {

std::unique_ptr<Renderer> Renderer::create(const std::string& content_dir, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->scene_ = std::make_unique<SceneRenderer>(error);
    if (!r->scene_->ok()) return nullptr;
    r->ui_ = std::make_unique<UiRenderer>(content_dir, r->scene_->textures(), error);
    if (!r->ui_->ok()) return nullptr;
    return r;
}

void Renderer::draw(Host& host, int width, int height) {
    scene_->draw(host, width, height, settings_);
    ui_->draw(host, width, height);
}

}  // namespace he
