#pragma once
// What one state of an animation controller plays: keyframe tracks on the
// animator's object and its children, a length, whether it loops, and the
// events that call operations by name at moments of the clip.

#include <string>
#include <vector>

#include "core/math.h"

namespace he {

// The property of an object a track drives.
enum class TrackProperty { Position, Rotation, Scale, Active };

// One keyframe. Rotation keys are written as Euler degrees; the quaternion is
// kept beside them so sampling never converts. Active keys use value.x != 0.
struct Keyframe {
    float time = 0.0f;   // seconds from the start of the clip
    Vec3 value{0.0f};    // position, scale, Euler degrees, or the active flag in x
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // from value, for rotation tracks
};

// Keys of one property of one object, in ascending time.
struct Track {
    std::string path;  // names from the animator's object joined by '/', empty for the object itself
    TrackProperty property = TrackProperty::Position;  // what the keys set
    std::vector<Keyframe> keys;                        // at least one, ascending in time

    // Local position or scale at `t`: linear between keys, held before the first and after the last.
    Vec3 sample_vector(float t) const;
    // Local rotation at `t`: normalised linear interpolation between keys.
    Quat sample_rotation(float t) const;
    // Active flag at `t`: the value of the last key at or before `t` (the first key before it).
    bool sample_active(float t) const;
};

// An operation called by name when the clip passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string target;     // object path from the animator's object; empty for the object itself
    std::string script;     // script class on that object
    std::string operation;  // operation of that class
};

struct AnimationClip {
    float length = 0.0f;  // seconds of one pass
    bool loop = false;    // a looping clip starts a new pass at each multiple of its length
    std::vector<Track> tracks;           // applied in this order each step
    std::vector<AnimationEvent> events;  // each called once per pass

    // Time within the clip after `elapsed` seconds in the state: wrapped when looping, held at the end otherwise.
    float clip_time(double elapsed) const;
};

}  // namespace he
