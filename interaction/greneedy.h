#pragma once
// Throws an object: the player's held item is dropped, then the object is
// sent off along this script's forward axis. The scene invokes the throw
// by name.

#include "core/field_types.h"
#include "core/physics/rigid_body.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class Greneedy : public SceneScript {
public:
    // Speed of the throw, units per second.
    static constexpr float kThrowSpeed = 10.0f;

    Ref<SceneObject> IntractionSystem;  // holds the PickupManager whose hand lets go
    Ref<SceneObject> Grend;             // what is thrown; it has a rigid body
    Ref<SceneObject> Monster;           // kept for scenes; nothing reads it
    Ref<SceneObject> wall;              // kept for scenes; nothing reads it
    Ref<SceneObject> fx;                // kept for scenes; nothing reads it

    static void describe(ClassBuilder<Greneedy>& c);

private:
    void on_first_frame() override;
    void throwit();

    Ref<RigidBody> rb;  // Grend's body, taken on the first frame
};

}  // namespace he
