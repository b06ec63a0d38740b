#pragma once
// A screen control that stands on a map for a place in the world: every
// frame it puts itself where `target`'s world position falls on the map
// (world x to the right, world z up) and turns to the target's heading, so
// a map panel can show where the player is.

#include "core/math.h"
#include "core/scene_script.h"

namespace he {

template <class T>
class ClassBuilder;
class Placement;

class MapPin : public SceneScript {
public:
    Ref<Placement> target;               // what the pin follows
    Vec2 worldCentre{0.0f};              // the world (x, z) at the map panel's centre
    float pixelsPerUnit = 4.0f;          // map scale
    bool turnWithTarget = true;          // point the pin the way the target faces

    static void describe(ClassBuilder<MapPin>& c);

    // Where a world point lands on the map, in pixels from its centre.
    Vec2 map_point(Vec3 world) const;

private:
    void on_frame() override;
};

}  // namespace he
