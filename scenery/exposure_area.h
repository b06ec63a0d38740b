#pragma once
// A trigger volume around an interior: the player walking in fades the sun
// to the indoor value, walking out to the outdoor one.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class ExposureArea : public SceneScript {
public:
    bool scriptIsEnabled = false;  // set on the first frame once a manager exists

    static void describe(ClassBuilder<ExposureArea>& c);

private:
    void on_first_frame() override;
    void on_trigger_enter(Collider& other) override;
    void on_trigger_exit(Collider& other) override;
    bool is_player(const Collider& other) const;
};

}  // namespace he
