#pragma once
// A sound for something that moves: a door swinging, a lid lifting, a lift's
// car travelling. It watches its own object's world place and turn, and plays
// `Sound` when the object starts to move after standing still; with
// `WhileMoving` the sound keeps going for as long as the object moves and
// stops when it comes to rest. Whatever moves the object (a script's turn,
// an animation, a platform) sounds the same way, so no mover has to know
// about sound.

#include "core/audio/sound_source.h"
#include "core/field_types.h"
#include "core/scene_script.h"

namespace he {

template <class T>
class ClassBuilder;

class MotionSound : public SceneScript {
public:
    Ref<SoundSource> Sound;    // what is heard; put it on the moving object so it is heard from there
    bool WhileMoving = false;  // keep it sounding (from its start again) while the object moves, stop at rest

    static void describe(ClassBuilder<MotionSound>& c);

private:
    void on_first_frame() override;
    void on_frame() override;
    // Whether the object's world place or turn differs from the last frame's.
    bool moved();

    Vec3 last_position_{0.0f};
    Quat last_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool moving_ = false;
};

}  // namespace he
