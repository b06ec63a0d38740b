#pragma once
// What the scare volumes share: who sets them off, and the two places of the
// apparition every volume's scene settings give (where it is shown, where it
// waits when it is sent away).

#include "core/field_types.h"
#include "core/math.h"
#include "core/physics/collider.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/scene_script.h"

namespace he {

namespace encounter {

// The collider's own object must be the player: a child collider of the
// player with another tag does not count, nor does anything else that moves.
inline bool is_player(const Collider& other) { return other.object().compare_tag("Player"); }

// Where an apparition is put back when it leaves, unless the scene says otherwise.
inline constexpr float kMeanX = -0.02f;
inline constexpr float kMeanY = 0.0197f;
inline constexpr float kMeanZ = 4.28f;

}  // namespace encounter

// A scare volume. Some volumes only keep the places for their scenes and
// move nothing; the others show the apparition at appear_position() and send
// it to mean_position().
class EncounterVolume : public SceneScript {
public:
    float AppearPositionX = 0;  // where the apparition is shown
    float AppearPositionY = 0;
    float AppearPositionZ = 0;
    float MeanPositionX = encounter::kMeanX;  // where it waits once sent away
    float MeanPositionY = encounter::kMeanY;
    float MeanPositionZ = encounter::kMeanZ;

protected:
    Vec3 appear_position() const { return {AppearPositionX, AppearPositionY, AppearPositionZ}; }
    Vec3 mean_position() const { return {MeanPositionX, MeanPositionY, MeanPositionZ}; }

    // The six place fields, at the point of the volume's own field list where
    // its scene files and dumps have them.
    template <class T>
    static void describe_places(ClassBuilder<T>& c) {
        c.field("AppearPositionX", &EncounterVolume::AppearPositionX)
            .field("AppearPositionY", &EncounterVolume::AppearPositionY)
            .field("AppearPositionZ", &EncounterVolume::AppearPositionZ)
            .field("MeanPositionX", &EncounterVolume::MeanPositionX)
            .field("MeanPositionY", &EncounterVolume::MeanPositionY)
            .field("MeanPositionZ", &EncounterVolume::MeanPositionZ);
    }
};

}  // namespace he
