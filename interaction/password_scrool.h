#pragma once
// The puzzle wheel: three faces, one of them right, turned one step per
// press of its button. When the right face comes up the green light takes
// the red one's place and a sound plays; that is the whole reward.
//
// The wheel counts its position in `current` and acts on the count it had
// before the press. It only ever shows the second wrong face on the first
// press from 0; after the right face it swings between the right face and
// the first wrong one. A count the table does not know only counts up.

#include <cstdint>

#include "core/audio/sound_source.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class PasswordScrool : public SceneScript {
public:
    Ref<SceneObject> Main1;                        // the right face
    Ref<SceneObject> Local1;                       // a wrong face
    Ref<SceneObject> Local2;                       // the other wrong face
    Ref<SoundSource> Correctsnd;                   // played when the right face comes up
    Ref<SceneObject> RedLight;                     // shown while a wrong face (or none) is up
    Ref<SceneObject> GreenLight;                   // shown while the right face is up
    Ref<SceneObject> FristFlooorPuzzleManagement;  // kept for scenes; nothing reads it
    int32_t current = 0;                           // the wheel's position counter

    static void describe(ClassBuilder<PasswordScrool>& c);

    // Turns the wheel one step.
    void Scroll();

private:
    // Shows `face` (none for nullptr) and hides the other two, then lights red or green.
    void show_face(const Ref<SceneObject>* face, bool right);
};

}  // namespace he
