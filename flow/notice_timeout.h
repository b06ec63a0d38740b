#pragma once
// A notice the scene shows for a moment: it hides its own object once it has
// been up for `Seconds` of game time, counted afresh each time it is shown.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class NoticeTimeout : public SceneScript {
public:
    float Seconds = 4.0f;  // game seconds the notice stays up

    static void describe(ClassBuilder<NoticeTimeout>& c);

private:
    void on_enable() override;
    void on_frame() override;

    float shown_for_ = 0.0f;
};

}  // namespace he
