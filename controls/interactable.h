#pragma once
// What the gaze reticle can operate. Interactable is the base: five
// operations that do nothing until a class overrides them. InteratableButton
// swaps its material on press and release and grows while gazed at.

#include <memory>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/render/material.h"
#include "core/scene_script.h"

namespace he {

class Interactable : public SceneScript {
public:
    virtual void Trigger_Down() {}
    virtual void Trigger_Up() {}
    virtual void Trigger_Hold() {}
    virtual void Gaze_In() {}
    virtual void Gaze_Out() {}

    template <class T>
    static void describe(ClassBuilder<T>& c) {
        // Bound through the base, so a call by name reaches the override.
        c.operation("Trigger_Down", &Interactable::Trigger_Down)
            .operation("Trigger_Up", &Interactable::Trigger_Up)
            .operation("Trigger_Hold", &Interactable::Trigger_Hold)
            .operation("Gaze_In", &Interactable::Gaze_In)
            .operation("Gaze_Out", &Interactable::Gaze_Out);
    }
};

class InteratableButton : public Interactable {
public:
    std::shared_ptr<Material> triggerDownMat;  // shown while pressed
    std::shared_ptr<Material> triggerUpMat;    // shown after the release

    static void describe(ClassBuilder<InteratableButton>& c);

    void Trigger_Down() override;
    void Trigger_Up() override;
    void Gaze_In() override;
    void Gaze_Out() override;
};

}  // namespace he
