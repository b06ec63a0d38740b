#pragma once
// The look side of the doors: a ray along the view of the object it sits on
// (the player's viewpoint) turns a crosshair red while it rests on an
// object with the ray's tag, and hands a press of the action key to the
// door script found there.
//
// The script is taken when the ray first lands on a tagged object and kept
// for as long as the ray keeps hitting something: a ray that passes from
// one door straight onto another, or onto an untagged wall, keeps
// addressing the first door, and the crosshair stays red. Only a frame in
// which the ray hits nothing at all lets go of it and turns the crosshair
// white.
//
// The three rays differ only in the tag they look for and the script they
// address: BasicDoorRaycast ("InteractiveObject", BasicDoorController),
// ButtonDoorRaycast ("DoorButton", ButtonDoorController) and KeyDoorRaycast
// ("InteractiveObject", KeyItemController).

#include <cstdint>
#include <string>

#include "core/field_types.h"
#include "core/input.h"
#include "core/layers.h"
#include "core/registry.h"
#include "core/scene_script.h"
#include "core/ui/image.h"
#include "doors/door_toggle.h"
#include "doors/key_doors.h"

namespace he {

class DoorRay : public SceneScript {
public:
    static inline const ColorF kTargetColor{1.0f, 0.0f, 0.0f, 1.0f};  // on a target
    static inline const ColorF kIdleColor{1.0f, 1.0f, 1.0f, 1.0f};    // after a frame with no hit

    int32_t rayLength = 5;          // how far the ray reaches, in scene units
    LayerMask layerMaskInteract;    // layers the ray can hit
    std::string exludeLayerName;    // one more layer the ray can hit (added, despite its name)
    int32_t openDoorKey = key::Mouse0;  // the action key: the primary mouse button, or a tap
    Ref<Image> crosshair;           // tinted to show a target
    bool isCrosshairActive = false; // the crosshair shows a target
    bool doOnce = false;            // the ray has stayed on something since it found a target

    // The mask the ray is cast with: layerMaskInteract with the named layer added.
    // A name that names no layer is index -1, which the shift (taken modulo 32) makes layer 31.
    LayerMask cast_mask() const;

protected:
    explicit DoorRay(const char* tag) : interactableTag(tag) {}
    // The fields above in their scene order, with the remembered script's
    // field (`name`, `target`) in its place after exludeLayerName.
    template <class T, class R>
    static void describe_ray(ClassBuilder<T>& c, const char* name, R T::* target);

    // Takes the script of this ray's kind from the object the ray landed on (none if it has none).
    virtual void take_target(SceneObject& hit) = 0;
    // Hands the press to the remembered script, if there is one.
    virtual void press_target() = 0;

private:
    void on_frame() override;
    // Red for a new target; white otherwise, and the crosshair no longer counts as active.
    void CrosshairChange(bool on);

    const char* const interactableTag;  // the tag the ray reacts to
};

class BasicDoorRaycast : public DoorRay {
public:
    BasicDoorRaycast() : DoorRay("InteractiveObject") {}
    Ref<BasicDoorController> raycasted_obj;  // the door the ray found

    static void describe(ClassBuilder<BasicDoorRaycast>& c);

private:
    void take_target(SceneObject& hit) override;
    void press_target() override;
};

class ButtonDoorRaycast : public DoorRay {
public:
    ButtonDoorRaycast() : DoorRay("DoorButton") {}
    Ref<ButtonDoorController> raycasted_obj;  // the door button the ray found

    static void describe(ClassBuilder<ButtonDoorRaycast>& c);

private:
    void take_target(SceneObject& hit) override;
    void press_target() override;
};

class KeyDoorRaycast : public DoorRay {
public:
    KeyDoorRaycast() : DoorRay("InteractiveObject") {}
    Ref<KeyItemController> raycastedObject;  // the key or key door the ray found

    static void describe(ClassBuilder<KeyDoorRaycast>& c);

private:
    void take_target(SceneObject& hit) override;
    void press_target() override;
};

template <class T, class R>
void DoorRay::describe_ray(ClassBuilder<T>& c, const char* name, R T::* target) {
    c.field("rayLength", &DoorRay::rayLength)
        .field("layerMaskInteract", &DoorRay::layerMaskInteract)
        .field("exludeLayerName", &DoorRay::exludeLayerName)
        .field(name, target)
        .field("openDoorKey", &DoorRay::openDoorKey)
        .field("crosshair", &DoorRay::crosshair)
        .field("isCrosshairActive", &DoorRay::isCrosshairActive)
        .field("doOnce", &DoorRay::doOnce);
}

}  // namespace he
