#pragma once
// Steps every active Animator once a frame, after the scripts' frame ticks
// and the delayed calls, by the frame's game delta: at time scale 0 the
// clips stand still.

#include <vector>

#include "core/host_service.h"
#include "core/slot_list.h"

namespace he {

class Animator;
class Host;

class Animation : public HostService {
public:
    explicit Animation(Host& host) : host_(host) {}

    // Animators register while their object is active in the hierarchy.
    void add(Animator& animator);
    void remove(Animator& animator);
    // Animators being stepped, in the order they became active.
    size_t active_count() const { return animators_.size(); }

    void late_frame(float dt) override;
    void scene_started(Scene& scene) override;

private:
    Host& host_;
    SlotList<Animator> animators_;
};

}  // namespace he
