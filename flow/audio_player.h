#pragma once
// Plays one sound a whole number of seconds after the scene's first frame.

#include <cstdint>

#include "core/audio/sound_source.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class audioPlayer : public SceneScript {
public:
    Ref<SoundSource> aud;  // the sound to play
    int32_t Wait_Time = 0; // whole seconds before the sound

    static void describe(ClassBuilder<audioPlayer>& c);

private:
    void on_first_frame() override;
    // Plays aud.
    void bhes();
};

}  // namespace he
