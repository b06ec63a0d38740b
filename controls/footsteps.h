#pragma once
// Footsteps while the player walks: one step sound for every `StepLength`
// of ground covered on foot. A jump of the body (a respawn, a trap moving
// the player) is no walk and makes no step.

#include "core/audio/sound_source.h"
#include "core/field_types.h"
#include "core/physics/character_mover.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class Footsteps : public SceneScript {
public:
    Ref<SoundSource> Step;         // played at each step
    Ref<CharacterMover> Mover;     // optional: steps only while it stands on ground
    float StepLength = 0.8f;       // metres walked between two steps

    static void describe(ClassBuilder<Footsteps>& c);

private:
    void on_first_frame() override;
    void on_frame() override;

    Vec3 last_{0.0f};
    float walked_ = 0.0f;
};

}  // namespace he
