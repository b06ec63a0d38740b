/*
 * Casts one ray a frame along the object's view and keeps the crosshair, the remembered script and
 * two flags in step with what it hits. The base class drives the frame; each subclass decides
 * which script to take from a target and which named operation a key press calls on it.
 */
#include "doors/door_ray.h"

#include "core/host.h"
#include "core/physics/collider.h"
#include "core/physics/physics_world.h"
#include "core/scene_object.h"

namespace he {

LayerMask DoorRay::cast_mask() const {
    const int index = host().layers().index_of(exludeLayerName);
    LayerMask mask = layerMaskInteract;
    // Works on a copy, so the field keeps its value: bits 3 (layers 0 and 1) with a name on layer
    // 4 give 3 | 16 = 19.
    mask.bits |= uint32_t{1} << (static_cast<uint32_t>(index) & 31u);
    return mask;
}

void DoorRay::on_frame() {
    const Placement& view = placement();
    const auto hit = physics(host()).raycast(view.position(), view.forward(), static_cast<float>(rayLength), cast_mask());
    if (!hit) {
        if (isCrosshairActive) {
            CrosshairChange(false);
            doOnce = false;
        }
        return;
    }
    // The collider's own object, not its body's: that is where the tag and the door script are.
    SceneObject& target = hit->collider->object();
    // An untagged hit leaves the flags and the remembered script alone, but returns before the key
    // is read, so a press in that frame reaches no door.
    if (!target.compare_tag(interactableTag)) return;
    // Must run before doOnce is set below: CrosshairChange(true) turns the image red only while
    // doOnce is still false, and would otherwise fall through to white.
    if (!doOnce) {
        take_target(target);
        CrosshairChange(true);
    }
    isCrosshairActive = true;
    doOnce = true;
    if (host().input().key_down(openDoorKey)) press_target();
}

void DoorRay::CrosshairChange(bool on) {
    // Without a crosshair the ray still works the doors.
    Image* image = crosshair.get_if();
    if (on && !doOnce) {
        if (image) image->set_color(kTargetColor);
        return;
    }
    if (image) image->set_color(kIdleColor);
    isCrosshairActive = false;
}

namespace {
// An empty reference, as left by a tagged object without the wanted script, makes the press do
// nothing.
template <class T>
void call_if_there(const Ref<T>& target, const char* operation) {
    if (T* t = target.get_if()) t->call_operation(operation);
}
}  // namespace

void BasicDoorRaycast::take_target(SceneObject& hit) { raycasted_obj.reset(hit.get_part<BasicDoorController>()); }
void BasicDoorRaycast::press_target() { call_if_there(raycasted_obj, "PlayAnimation"); }
void BasicDoorRaycast::describe(ClassBuilder<BasicDoorRaycast>& c) {
    describe_ray(c, "raycasted_obj", &BasicDoorRaycast::raycasted_obj);
}
HE_REGISTER_SCRIPT(BasicDoorRaycast);

void ButtonDoorRaycast::take_target(SceneObject& hit) { raycasted_obj.reset(hit.get_part<ButtonDoorController>()); }
void ButtonDoorRaycast::press_target() { call_if_there(raycasted_obj, "PlayAnimation"); }
void ButtonDoorRaycast::describe(ClassBuilder<ButtonDoorRaycast>& c) {
    describe_ray(c, "raycasted_obj", &ButtonDoorRaycast::raycasted_obj);
}
HE_REGISTER_SCRIPT(ButtonDoorRaycast);

void KeyDoorRaycast::take_target(SceneObject& hit) { raycastedObject.reset(hit.get_part<KeyItemController>()); }
void KeyDoorRaycast::press_target() { call_if_there(raycastedObject, "ObjectInteraction"); }
void KeyDoorRaycast::describe(ClassBuilder<KeyDoorRaycast>& c) {
    describe_ray(c, "raycastedObject", &KeyDoorRaycast::raycastedObject);
}
HE_REGISTER_SCRIPT(KeyDoorRaycast);

}  // namespace he
