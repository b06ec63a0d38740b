#include "controls/footsteps.h"

#include "core/placement.h"

namespace he {

namespace {
// Farther than a frame's walk at any speed the controls give: the body was put somewhere.
constexpr float kLongestStride = 1.5f;
}  // namespace

void Footsteps::on_first_frame() { last_ = placement().position(); }

void Footsteps::on_frame() {
    const Vec3 now = placement().position();
    const float moved = glm::length(Vec2(now.x - last_.x, now.z - last_.z));
    last_ = now;
    if (moved > kLongestStride) return;
    if (const CharacterMover* mover = Mover.get_if(); mover && !mover->is_grounded()) return;
    walked_ += moved;
    if (walked_ < StepLength) return;
    walked_ = 0.0f;
    Step->play();
}

void Footsteps::describe(ClassBuilder<Footsteps>& c) {
    c.field("Step", &Footsteps::Step).field("Mover", &Footsteps::Mover).field("StepLength", &Footsteps::StepLength);
}

HE_REGISTER_SCRIPT(Footsteps);

}  // namespace he
