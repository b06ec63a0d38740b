/*
 * Compares the object's placement with the one stored a frame earlier and turns the difference
 * into play and stop calls on the sound. The first frame stores the starting pose, so there is
 * something real to compare with. After that moved() must run just once a frame, because each call
 * overwrites the stored pose, and moving_ carries its last answer over so that starts and stops
 * show as edges.
 */
#include "core/audio/motion_sound.h"

#include <cmath>

#include "core/placement.h"
#include "core/registry.h"

namespace he {

namespace {
// Below these a frame's change is rounding, not motion.
constexpr float kStillDistance = 1e-4f;
constexpr float kStillTurn = 1e-5f;  // 1 - |cos| of half the angle turned
}  // namespace

void MotionSound::on_first_frame() {
    last_position_ = placement().position();
    last_rotation_ = placement().rotation();
}

void MotionSound::on_frame() {
    const bool was_moving = moving_;
    moving_ = moved();
    if (moving_ && !was_moving) {
        Sound->play();
    } else if (moving_ && WhileMoving && !Sound->is_playing()) {
        Sound->play();
    } else if (!moving_ && was_moving && WhileMoving) {
        Sound->stop();
    }
}

bool MotionSound::moved() {
    const Vec3 position = placement().position();
    const Quat rotation = placement().rotation();
    // q and -q are the same turn, hence the abs. The turn limit of 1e-5 comes to about half a
    // degree in one frame.
    const bool went = glm::length(position - last_position_) > kStillDistance ||
                      1.0f - std::abs(glm::dot(rotation, last_rotation_)) > kStillTurn;
    last_position_ = position;
    last_rotation_ = rotation;
    return went;
}

void MotionSound::describe(ClassBuilder<MotionSound>& c) {
    c.field("Sound", &MotionSound::Sound).field("WhileMoving", &MotionSound::WhileMoving);
}
HE_REGISTER_SCRIPT(MotionSound);

}  // namespace he
