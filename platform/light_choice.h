#pragma once
// Which lights each drawn shape is lit by. A lamp is left out of a shape's
// program, so the software rasterizer never pays for the lamp there, when
// the lamp adds nothing to its drawn pixels:
// - its range does not reach the shape's box, or a spot's cone misses it
//   (both fade to zero at their edge);
// - it has a room and the box does not meet the room: the floors and walls
//   around a lamp stop its light;
// - its reach meets the box only outside the view.
// The rest go in a fixed order the lit programs are built for: suns, then
// points, then spots, the shadow-casting spot first among the spots.

#include <array>
#include <vector>

#include "core/math.h"

namespace he {

class Light;

// At most this many lights light one shape: the suns, then the lamps whose reach comes nearest the eye.
inline constexpr int kMaxShapeLights = 8;

// A shape's place in the world: a box along the world axes holding it.
struct WorldBox {
    Vec3 centre{0.0f}, half{0.0f};
};

// The mix of lights a lit program is built for.
struct LightMix {
    int suns = 0, points = 0, spots = 0;
    bool shadowed = false;  // the first spot is the shadow-casting one
    int count() const { return suns + points + spots; }
    bool operator<(const LightMix& o) const;
};

// The lights of one shape in the order of its mix.
struct ShapeLights {
    std::array<const Light*, kMaxShapeLights> lights{};
    LightMix mix;
};

class LightChoice {
public:
    // Takes the frame's lit lights and the view they are seen through (from
    // `eye`, by `view_projection`); `shadows` says whether a spot may cast them this frame.
    void gather(const std::vector<Light*>& lights, Vec3 eye, const Mat4& view_projection, bool shadows);
    // The spot light whose shadow map is drawn this frame: the first spot marked
    // `shadows` whose reach is in view, suns first and then the lamps whose reach comes nearest the eye; null when none.
    const Light* caster() const { return caster_; }
    // The lights that reach a box, in the order its program takes them: of the
    // lamps, those whose reach comes nearest the eye, as for the caster.
    ShapeLights reaching(const WorldBox& box);

    // How many lamp and shape pairs reaching() has given since gather(), suns left out: what the lit pixels pay for.
    int lamp_pairs() const { return lamp_pairs_; }

    // A point or spot lamp as the frame sees it: where its light can fall, the
    // box of its range cut down to its room.
    struct Lamp {
        const Light* light = nullptr;
        Vec3 lo{0.0f}, hi{0.0f};
    };

private:
    Mat4 view_projection_{1.0f};
    std::vector<const Light*> suns_;
    std::vector<Lamp> lamps_;
    int lamp_pairs_ = 0;
    const Light* caster_ = nullptr;
};

}  // namespace he
