#pragma once
// The pause menu's sound controls: the player's master volume in steps of a
// tenth, and mute. They live in the host's sound service, so they hold across
// scenes until the game quits; nothing is saved.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"
#include "core/ui/label.h"

namespace he {

class VolumeControl : public SceneScript {
public:
    Ref<Label> VolumeText;  // shows "Volume 70%" or "Muted"

    static void describe(ClassBuilder<VolumeControl>& c);

    // A tenth louder, up to full; also ends a mute.
    void VolumeUp();
    // A tenth quieter, down to silence.
    void VolumeDown();
    // Mutes, or gives the volume back.
    void ToggleMute();

private:
    void on_enable() override;
    void step(float by);
    void show();
};

}  // namespace he
