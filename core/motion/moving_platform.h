#pragma once
// A floor that travels: a lift's car, a ferry, a drawbridge. Its object
// moves in a straight line between the world positions `Stops`, at `Speed`,
// toward the stop chosen by the last `Up` (the next stop) or `Down` (the one
// before), and carries its rider along: while the rider stands over it,
// within `RiderArea` of its origin (half the width and depth, and the height
// above), the rider moves by what the platform moves, before the platform,
// so a rising floor never closes over the rider's feet.

#include <vector>

#include "core/field_types.h"
#include "core/scene_script.h"

namespace he {

template <class T>
class ClassBuilder;

class MovingPlatform : public SceneScript {
public:
    std::vector<Vec3> Stops;           // where its object stands at each stop, lowest first
    float Speed = 2.0f;                // units per second of game time
    Ref<SceneObject> Rider;            // whom it carries (the player); none carries nobody
    Vec3 RiderArea{1.0f, 2.5f, 1.0f};  // half width, height above, half depth of where the rider rides
    int stop = 0;                      // the stop it is at or going to

    static void describe(ClassBuilder<MovingPlatform>& c);

    void Up();
    void Down();
    // Whether it stands at its stop.
    bool at_stop() const;

private:
    void on_frame() override;
    bool carries(const SceneObject& rider) const;
};

}  // namespace he
