#pragma once
// The lamp the player carries on the view: a screen button (and, on a
// desktop, a key that presses it) switches it on and off, with a click.

#include "core/audio/sound_source.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class Flashlight : public SceneScript {
public:
    Ref<SceneObject> Lamp;     // the object carrying the spot light; shown while on
    Ref<SoundSource> Click;    // played at each switch (optional)
    bool StartsOn = true;      // whether the lamp is on when the scene starts

    static void describe(ClassBuilder<Flashlight>& c);

    // On when off, off when on.
    void Toggle();
    void SwitchOn();
    void SwitchOff();

private:
    void on_first_frame() override;
    void set_on(bool on);
};

}  // namespace he
