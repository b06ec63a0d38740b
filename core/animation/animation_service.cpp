#include "core/animation/animation_service.h"

#include <algorithm>

#include "core/animation/animator.h"
#include "core/host.h"

namespace he {

void Animation::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void Animation::remove(Animator& animator) { std::erase(animators_, &animator); }

void Animation::late_frame(float dt) {
    // Events may switch, destroy or add animators while we walk: walk a copy of handles.
    std::vector<Ref<Animator>> batch(animators_.begin(), animators_.end());
    const uint64_t epoch = host_.scene_epoch();
    for (const Ref<Animator>& ref : batch) {
        Animator* a = ref.get_if();
        if (!a || !a->object().active_in_hierarchy()) continue;
        if (!a->advance(dt) || host_.scene_epoch() != epoch) return;
    }
}

void Animation::scene_started(Scene&) {
    // The old scene's animators let go at its end; nothing of it is stepped again.
    animators_.clear();
}

HE_REGISTER_SERVICE(Animation, 300);

}  // namespace he
