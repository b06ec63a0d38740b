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
bool Input::key_held(int code) const { return contains(held_, code); }

void Input::hold(int code) {
    if (!key_held(code)) held_.push_back(code);
}

void Input::release(int code) { std::erase(held_, code); }

void Input::simulate_key_down(int code) {
    if (key_held(code)) return;
    frame_.keys_down.push_back(code);
    hold(code);
}

void Input::simulate_key_up(int code) {
    if (!key_held(code)) return;
    frame_.keys_up.push_back(code);
    release(code);
}

float Input::axis(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    if (name == "Mouse X") return mouse_delta_.x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return mouse_delta_.y * kMouseAxisPerPixel;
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
    for (int code : frame_.keys_down) hold(code);
    for (int code : frame_.keys_up) release(code);
    auto held = [&](int a, int b) { return key_held(a) || key_held(b); };
    float h = (held(key::RightArrow, 'd') ? 1.0f : 0.0f) - (held(key::LeftArrow, 'a') ? 1.0f : 0.0f);
    float v = (held(key::UpArrow, 'w') ? 1.0f : 0.0f) - (held(key::DownArrow, 's') ? 1.0f : 0.0f);
    horizontal_ = smooth(horizontal_, h, dt);
    vertical_ = smooth(vertical_, v, dt);
    follow_pointer();
}

void Input::follow_pointer() {
    const bool device_moved = frame_.mouse_delta != Vec2(0.0f) || frame_.mouse_position != device_mouse_;
    device_mouse_ = frame_.mouse_position;
    for (const Touch& t : frame_.touches)
        if (t.phase == TouchPhase::Began) pointer_finger_ = t.finger_id;
    const Touch* finger = nullptr;
    for (const Touch& t : frame_.touches)
        if (t.finger_id == pointer_finger_) finger = &t;
    // The finger that played the pointer lifted earlier: the last one reported takes over.
    if (!finger && !frame_.touches.empty()) {
        finger = &frame_.touches.back();
        pointer_finger_ = finger->finger_id;
    }
    if (device_moved || !finger) {
        // A real mouse always wins; with no finger down the pointer stays where it was left.
        if (device_moved) mouse_position_ = frame_.mouse_position;
        mouse_delta_ = device_moved ? frame_.mouse_delta : Vec2(0.0f);
        if (!finger) pointer_finger_ = -1;
        return;
    }
    mouse_position_ = finger->position;
    mouse_delta_ = finger->delta;
}

}  // namespace he
