#pragma once
// The input of one frame, as scripts read it: touches, keys pressed this
// frame, the mouse, the named axes, the screen size and the pointer's lock
// and visibility. A back end (the window) or a timeline (the runner, tests)
// fills an InputFrame before each frame.

#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"

namespace he {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int finger_id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};  // pixels, origin at the lower-left corner
    Vec2 delta{0.0f};     // change of position since the previous frame
};

// Key codes scripts use.
namespace key {
inline constexpr int Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32;
inline constexpr int UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276;
inline constexpr int Mouse0 = 323, Mouse1 = 324, Mouse2 = 325;  // primary, secondary, middle button
// Letters and digits are their lower-case ASCII codes ('a' = 97).
}  // namespace key

enum class CursorLock { None, Locked, Confined };

// What a back end reports for one frame.
struct InputFrame {
    std::vector<Touch> touches;
    std::vector<int> keys_down;  // pressed during this frame
    std::vector<int> keys_up;    // released during this frame
    Vec2 mouse_position{0.0f};
    Vec2 mouse_delta{0.0f};
    int screen_width = 1280;
    int screen_height = 720;
};

class Input {
public:
    const std::vector<Touch>& touches() const { return frame_.touches; }
    // Pressed during this frame.
    bool key_down(int code) const;
    // Released during this frame.
    bool key_up(int code) const;
    // Held now.
    bool key_held(int code) const;
    // The mouse pointer. While the back end's mouse stands still and fingers
    // are down, a finger plays the pointer, as on a phone: the one that
    // touched down last of those still reported (docs/controls.md).
    Vec2 mouse_position() const { return mouse_position_; }
    // The pointer's movement this frame, in pixels.
    Vec2 mouse_delta() const { return mouse_delta_; }
    // "Horizontal", "Vertical" (smoothed from the arrow and WASD keys),
    // "Mouse X", "Mouse Y" (raw pointer movement); 0 for any other name.
    float axis(std::string_view name) const;
    int screen_width() const { return frame_.screen_width; }
    int screen_height() const { return frame_.screen_height; }

    CursorLock cursor_lock() const { return cursor_lock_; }
    void set_cursor_lock(CursorLock mode) { cursor_lock_ = mode; }
    bool cursor_visible() const { return cursor_visible_; }
    void set_cursor_visible(bool visible) { cursor_visible_ = visible; }

    // Takes the next frame's input; `dt` is the real frame time the smoothing runs on.
    void begin_frame(InputFrame frame, float dt);
    // A key going down or up in the current frame on behalf of another
    // input (a tap stands for the primary mouse button): from now on this
    // frame reads it as pressed (or released) and it is held (or not).
    // A key already in that state is left alone.
    void simulate_key_down(int code);
    void simulate_key_up(int code);
    const InputFrame& frame() const { return frame_; }

private:
    float smooth(float current, float target, float dt) const;
    // Where the pointer stands this frame: the back end's mouse when it moved, else a finger.
    void follow_pointer();

    InputFrame frame_;
    void hold(int code);
    void release(int code);

    std::vector<int> held_;  // keys held now, each once: a hand holds few
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    Vec2 mouse_position_{0.0f};
    Vec2 mouse_delta_{0.0f};
    Vec2 device_mouse_{0.0f};  // the back end's mouse position last frame
    int pointer_finger_ = -1;  // the finger playing the mouse pointer, -1 for none
    CursorLock cursor_lock_ = CursorLock::None;
    bool cursor_visible_ = true;
};

}  // namespace he
