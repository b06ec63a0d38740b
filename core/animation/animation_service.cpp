#include "core/animation/animation_service.h"

#include <algorithm>

#include "core/animation/animator.h"
#include "core/host.h"

namespace he {

void Animation::add(Animator& animator) { animators_.add(&animator); }

void Animation::remove(Animator& animator) { animators_.remove(&animator); }

void Animation::late_frame(float dt) {
    // Events may switch, destroy or add animators while we walk: walk a copy of handles.
    const std::vector<Animator*>& listed = animators_.items();
    std::vector<Ref<Animator>> batch(listed.begin(), listed.end());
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

HE_REGISTER_SERVICE(Animation, kAnimation);

}  // namespace he
