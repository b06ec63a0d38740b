#pragma once
// Volumes that show a screen button while someone stands in them.
//
// `trig` shows its button when any collider enters and `TrigExit` hides
// it when any collider leaves; put together on one volume they follow the
// last entry or exit, whoever it was. `Trig_Btn` does both itself, but it
// only shows its button when its own object is tagged "Player" (the
// entering collider is not looked at), so it works from the player's side.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class Trig_Btn : public SceneScript {
public:
    Ref<SceneObject> ProBTN;      // the button
    bool button_visible = false;  // this script has shown ProBTN

    static void describe(ClassBuilder<Trig_Btn>& c);

private:
    void on_first_frame() override;
    void on_trigger_enter(Collider& other) override;
    void on_trigger_exit(Collider& other) override;
};

class trig : public SceneScript {
public:
    Ref<SceneObject> Button;  // shown on every entry

    static void describe(ClassBuilder<trig>& c);

private:
    void on_first_frame() override;
    void on_trigger_enter(Collider& other) override;
};

class TrigExit : public SceneScript {
public:
    Ref<SceneObject> Button;  // hidden on every exit

    static void describe(ClassBuilder<TrigExit>& c);

private:
    void on_trigger_exit(Collider& other) override;
};

}  // namespace he
