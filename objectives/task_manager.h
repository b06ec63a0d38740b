#pragma once
// The objective line of the story. Seventeen steps, one operation each, that
// the scene invokes by name when the player reaches that point: each writes
// its objective, plays its cue, shows or hides the map notice and the picture
// hint, and six of them move the map's marker. No step checks which came
// before; the operation names carry the order.

#include "core/audio/sound_source.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/scene_script.h"
#include "core/ui/label.h"

namespace he {

class TaskManager : public SceneScript {
public:
    Ref<Label> TaskText;          // the objective line
    Ref<SceneObject> Mapmanager;  // the object holding the MapManager
    Ref<SceneObject> MapNotifier; // the notice pointing the player to the map
    Ref<SoundSource> EdSoundA;    // cue of most steps
    Ref<SoundSource> EdSoundB;    // cue of steps 7 and 8
    Ref<SoundSource> EdSoundC;    // cue of step 9
    Ref<SceneObject> liftImage;   // picture of the object to look for

    static void describe(ClassBuilder<TaskManager>& c);

    // Story step 1 to 17 (by name: SetTaskone ... SetTasksvet): text, cue,
    // notice and picture, then the marker, in that order.
    void run_step(int32_t number);

private:
    void on_first_frame() override;
};

}  // namespace he
