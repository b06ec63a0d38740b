#pragma once
// A light source as data for the drawing back end.

#include <cstdint>

#include "core/color.h"
#include "core/field_types.h"
#include "core/part.h"

namespace he {

template <class T>
class ClassBuilder;

class Light : public Part {
public:
    static const char* kind_name() { return "light"; }
    static void describe(ClassBuilder<Light>& c);

    enum class Type : int32_t { Directional = 0, Point = 1, Spot = 2 };

    Type type = Type::Directional;  // sun-like, from a point, or a cone
    ColorF color{1, 1, 1, 1};       // the light's colour
    float intensity = 1.0f;         // brightness multiplier
    float range = 10.0f;            // reach of point and spot lights
    float spot_angle = 30.0f;       // full opening angle of a spot light, degrees
    bool shadows = false;           // a spot light casts shadows (the first such one drawn)
    // The room a point or spot lamp stands in: a box in the lamp's own frame,
    // as a box collider's centre and size. The lamp lights only shapes that
    // meet it, so its light stops at the floor and ceiling (and the walls)
    // around it instead of reaching through into the rooms beyond. A size of
    // zero is no room: the lamp lights whatever its range reaches.
    Vec3 room_center{0.0f};
    Vec3 room_size{0.0f};
    bool has_room() const { return room_size != Vec3(0.0f); }

protected:
    void on_part_activated() override;
    void on_part_deactivated() override;
};

}  // namespace he

HE_ENUM(he::Light::Type, {{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
