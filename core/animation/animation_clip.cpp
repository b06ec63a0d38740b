#include "core/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace he {

namespace {
// Index of the last key at or before t (0 when t lies before the first key)
// and the fraction of the way to the next one.
std::pair<size_t, float> locate(const std::vector<Keyframe>& keys, float t) {
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (next == keys.begin()) return {0, 0.0f};
    size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    if (i + 1 >= keys.size()) return {i, 0.0f};
    float span = keys[i + 1].time - keys[i].time;
    return {i, span > 0.0f ? (t - keys[i].time) / span : 1.0f};
}
}  // namespace

Vec3 Track::sample_vector(float t) const {
    if (keys.empty()) return Vec3(0.0f);
    auto [i, f] = locate(keys, t);
    if (f <= 0.0f) return keys[i].value;
    return glm::mix(keys[i].value, keys[i + 1].value, f);
}

Quat Track::sample_rotation(float t) const {
    if (keys.empty()) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    auto [i, f] = locate(keys, t);
    if (f <= 0.0f) return keys[i].rotation;
    return nlerp(keys[i].rotation, keys[i + 1].rotation, f);
}

bool Track::sample_active(float t) const {
    if (keys.empty()) return true;
    return keys[locate(keys, t).first].value.x != 0.0f;
}

float AnimationClip::clip_time(double elapsed) const {
    if (length <= 0.0f) return 0.0f;
    if (!loop) return static_cast<float>(std::min<double>(elapsed, length));
    return static_cast<float>(std::fmod(elapsed, static_cast<double>(length)));
}

}  // namespace he
