#pragma once
// The ladder: climbing it puts the player at the top at once, with a sound.
// The player keeps facing the way it faced, and stands on the floor there.

#include "core/audio/sound_source.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class ladders : public SceneScript {
public:
    // Where a climb leaves the player, in world space.
    static inline const Vec3 kTop{4.251228f, 0.5799999f, -3.470279f};

    Ref<SceneObject> player;  // the player
    Ref<SoundSource> TpSnd;   // played on every climb

    static void describe(ClassBuilder<ladders>& c);

    // Puts the player at the top, standing on the floor under it, then plays the sound.
    void climb();
};

}  // namespace he
