/*
 * Installs one handler on the UI layer at construction, which turns a press no control claimed
 * into a physics tap along the camera's ray.
 */
#include "core/tap_router.h"

#include "core/host.h"
#include "core/physics/physics_world.h"
#include "core/render/camera.h"
#include "core/render/render_world.h"
#include "core/ui/ui_layer.h"

namespace he {

HE_REGISTER_SERVICE(TapRouter, kTaps);

TapRouter::TapRouter(Host& host) {
    UILayer* ui = host.service<UILayer>();
    if (!ui) return;
    ui->set_unclaimed_press_handler([&host](const PointerEvent& press) {
        // Looked up at each press, not at construction; without a render world or drawing camera
        // the press is dropped.
        RenderWorld* render = host.service<RenderWorld>();
        Camera* camera = render ? render->drawing_camera() : nullptr;
        if (!camera) return;
        const Input& input = host.input();
        ScreenRay ray = camera->screen_point_to_ray(press.position, input.screen_width(), input.screen_height());
        physics(host).tap(ray.origin, ray.direction);
    });
}

}  // namespace he
