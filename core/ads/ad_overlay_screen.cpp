/*
 * Mirrors the ad service's overlay state as objects in the current scene. sync is the entry point:
 * it builds the screen when none exists, afterwards changes only the countdown text, and destroys
 * the root once the overlay is hidden. A press on the close button travels the other way, through
 * AdCloseControl to the service, and the screen goes at a later sync.
 */
#include "core/ads/ad_overlay_screen.h"

#include "core/ads/local_ad_service.h"
#include "core/host.h"
#include "core/registry.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/label.h"
#include "core/ui/ui_rect.h"

namespace he {

namespace {
// Above every canvas a scene is likely to hold.
constexpr int32_t kOverlaySortingOrder = 30000;

// Equal anchors pin a box of the given size to one point of the parent; anchors from 0 to 1 with a
// zero size fill the parent.
UIRect& rect(SceneObject& o, Vec2 anchor_min, Vec2 anchor_max, Vec2 position, Vec2 size) {
    auto& r = o.add_part<UIRect>();
    r.set_anchor_min(anchor_min);
    r.set_anchor_max(anchor_max);
    r.set_anchored_position(position);
    r.set_size_delta(size);
    return r;
}

Label& label(SceneObject& o, std::string text, int32_t size) {
    auto& l = o.add_part<Label>();
    l.set_text(std::move(text));
    l.set_font_size(size);
    l.set_color({1, 1, 1, 1});
    l.set_alignment(TextAlignment::MiddleCenter);
    return l;
}
}  // namespace

void AdCloseControl::describe(ClassBuilder<AdCloseControl>& c) { c.operation("Close", &AdCloseControl::Close); }
HE_REGISTER_SCRIPT(AdCloseControl);

void AdCloseControl::Close() {
    // The service decides whether closing is allowed and ignores the press otherwise. Nothing is
    // destroyed here, so the button outlives its own click.
    if (auto* ads = host().service<LocalAdService>()) ads->press_close();
}

void AdOverlayScreen::sync(Host& host, const AdOverlay& overlay) {
    // The handle reads null once the root is destroyed, so an ad still showing after a scene
    // change is built again in the new scene.
    SceneObject* root = root_.get_if();
    if (!overlay.visible) {
        if (root) root->scene().destroy(*root);
        root_.reset();
        return;
    }
    if (!root) build(host, overlay);
    if (Label* countdown = countdown_.get_if()) countdown->set_text(std::to_string(overlay.countdown()));
}

void AdOverlayScreen::build(Host& host, const AdOverlay& overlay) {
    Scene* scene = host.scene();
    // root_ stays empty here, so the next sync tries again.
    if (!scene) return;
    SceneObject& root = scene->create_object("AdOverlay");
    auto& canvas = root.add_part<Canvas>();
    canvas.set_scale_mode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.set_reference_resolution({1280, 720});
    canvas.set_match_width_or_height(0.5f);
    canvas.set_sorting_order(kOverlaySortingOrder);
    root.add_part<AdCloseControl>();

    SceneObject& backdrop = scene->create_object("Backdrop", &root);
    rect(backdrop, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& dark = backdrop.add_part<Image>();
    dark.set_color({0.02f, 0.02f, 0.03f, 0.96f});
    dark.set_raycast_target(true);  // the game under the ad takes no press

    SceneObject& title = scene->create_object("Title", &root);
    rect(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 60});
    label(title, "Advertisement: " + overlay.placement, 32);

    SceneObject& count = scene->create_object("Countdown", &root);
    rect(count, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {200, 80});
    // The handle is kept so that sync can update the text. The countdown rounds up: 4.2 seconds
    // left reads 5.
    countdown_.reset(&label(count, std::to_string(overlay.countdown()), 56));

    // This is decided once, at build time; sync never adds or removes the button later.
    if (overlay.can_close()) {
        SceneObject& close = scene->create_object("Close", &root);
        rect(close, {1, 1}, {1, 1}, {-90, -50}, {140, 56});
        close.add_part<Image>().set_color({0.25f, 0.25f, 0.28f, 1});
        // The target is found by name, so these strings must match the script on the root and the
        // operation it describes.
        close.add_part<Button>().on_click().push_back({Ref<SceneObject>(&root), "AdCloseControl", "Close"});
        SceneObject& text = scene->create_object("Text", &close);
        rect(text, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        label(text, "Close", 24);
    }
    root_.reset(&root);
}

}  // namespace he
