#pragma once
// A welcome sound played on cue from the scene.

#include "core/audio/sound_source.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class swagat : public SceneScript {
public:
    Ref<SoundSource> sound;  // the sound to play

    static void describe(ClassBuilder<swagat>& c);

    // Plays sound.
    void billapakado();
};

}  // namespace he
