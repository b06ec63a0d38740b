#include "core/input.h"

#include <algorithm>
#include <cmath>

namespace he {

namespace {
// Units per second at which a smoothed axis follows its keys, and the scale
// of raw mouse axes per pixel of movement.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kMouseAxisPerPixel = 0.1f;

bool contains(const std::vector<int>& v, int code) { return std::find(v.begin(), v.end(), code) != v.end(); }
}  // namespace

bool Input::key_down(int code) const { return contains(frame_.keys_down, code); }
bool Input::key_up(int code) const { return contains(frame_.keys_up, code); }

void Input::simulate_key_down(int code) {
    if (key_held(code)) return;
    frame_.keys_down.push_back(code);
    held_.insert(code);
}

void Input::simulate_key_up(int code) {
    if (!key_held(code)) return;
    frame_.keys_up.push_back(code);
    held_.erase(code);
}

float Input::axis(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    if (name == "Mouse X") return frame_.mouse_delta.x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return frame_.mouse_delta.y * kMouseAxisPerPixel;
    return 0.0f;
}

float Input::smooth(float current, float target, float dt) const {
    // Reversing direction snaps through zero, as a player expects of a stick.
    if (target != 0.0f && current != 0.0f && std::signbit(target) != std::signbit(current)) current = 0.0f;
    float step = kAxisSensitivity * dt;
    if (current < target) return std::min(target, current + step);
    return std::max(target, current - step);
}

void Input::begin_frame(InputFrame frame, float dt) {
    frame_ = std::move(frame);
    for (int code : frame_.keys_down) held_.insert(code);
    for (int code : frame_.keys_up) held_.erase(code);
    auto held = [&](int a, int b) { return key_held(a) || key_held(b); };
    float h = (held(key::RightArrow, 'd') ? 1.0f : 0.0f) - (held(key::LeftArrow, 'a') ? 1.0f : 0.0f);
    float v = (held(key::UpArrow, 'w') ? 1.0f : 0.0f) - (held(key::DownArrow, 's') ? 1.0f : 0.0f);
    horizontal_ = smooth(horizontal_, h, dt);
    vertical_ = smooth(vertical_, v, dt);
}

}  // namespace he
