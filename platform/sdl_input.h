#pragma once
// The window's input as the host reads it: SDL events in, one InputFrame
// out per frame. Touches keep small finger ids (0 for the first finger
// down, the lowest free one after), positions are pixels with the origin at
// the lower-left corner, and deltas are the movement since the last frame.
// The mouse is the pointer; with mouse_as_touch the left button drags as a
// finger instead, so the split-screen touch controls play on a desktop.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <SDL2/SDL_events.h>

#include "core/input.h"

struct SDL_Window;

namespace he {

// SDL key code to the host's key code (core/input.h); 0 for keys the host has no code for.
int host_key_code(SDL_Keycode key);

class SdlInput {
public:
    // The window whose size and cursor this input follows (null in tests: the size is then set by hand).
    explicit SdlInput(SDL_Window* window = nullptr);

    // Drag with the left mouse button as a touch instead of as the pointer.
    bool mouse_as_touch() const { return mouse_as_touch_; }
    void set_mouse_as_touch(bool on) { mouse_as_touch_ = on; }

    // Takes one event; returns false for the ones input has no use for.
    bool handle(const SDL_Event& e);
    // Takes every queued event (SDL_PollEvent), offering each to `first`
    // before itself; an event `first` returns true for is its alone.
    void poll_events(const std::function<bool(const SDL_Event&)>& first = {});
    // poll_events, then take_frame.
    InputFrame poll_frame();
    // This frame's input from the events handled since the last frame.
    InputFrame take_frame();

    // The window asked to close.
    bool quit_requested() const { return quit_; }
    // The screen size frames report, in pixels of the drawable.
    void set_screen_size(int width, int height);
    int screen_width() const { return width_; }
    int screen_height() const { return height_; }
    // SDL key codes pressed this frame that the host has no code for (F keys and the like), for the game's own use.
    const std::vector<SDL_Keycode>& other_keys_down() const { return other_keys_; }

    // Applies the host's pointer lock and visibility to the window; mouse look
    // (below) locks the pointer too.
    void apply_cursor(const Input& input);

    // Virtual fingers, for inputs that play the touch controls (platform/desktop_controls.h).
    // Puts the finger `key` down at `at`, or moves it there when it is down.
    void hold_finger(int64_t key, Vec2 at);
    // Lifts the finger `key` where it is; nothing when it is not down.
    void lift_finger(int64_t key);
    // A finger that touches `at` and lifts again: Began this frame, Ended the next.
    void tap(Vec2 at);
    // While the mouse looks around, frames report the pointer at the screen's
    // centre, so a click presses what lies under the crosshair rather than
    // wherever the hidden pointer was left.
    void set_mouse_look(bool on) { mouse_look_ = on; }

private:
    struct Finger {
        int id = 0;
        Vec2 position{0.0f};
        Vec2 last{0.0f};         // position given to the previous frame
        bool cancelled = false;  // lifted by the system rather than the player
        bool reported = false;   // its Began has been given to a frame
    };
    static constexpr int64_t kMouseFinger = -0x4d4f555345;  // the mouse's own key among SDL finger ids
    static constexpr int64_t kTapFingers = -0x544150000000;  // taps count down from here

    Vec2 to_pixels(float nx, float ny) const;
    Vec2 mouse_pixels(int x, int y) const;
    Vec2 point_scale() const;
    void finger_down(int64_t key, Vec2 at);
    void finger_move(int64_t key, Vec2 at);
    void finger_up(int64_t key, Vec2 at, bool cancelled);
    int free_id() const;

    SDL_Window* window_;
    bool mouse_as_touch_ = false;
    bool quit_ = false;
    int width_ = 1280, height_ = 720;
    std::map<int64_t, Finger> fingers_;  // down now, by SDL finger id
    std::vector<Finger> lifted_;         // lifted since the last frame, still to be reported
    std::vector<int> keys_down_, keys_up_;
    std::vector<SDL_Keycode> other_keys_;
    Vec2 mouse_{0.0f};
    Vec2 mouse_delta_{0.0f};
    bool mouse_look_ = false;
    int64_t next_tap_ = 0;
    CursorLock applied_lock_ = CursorLock::None;
    bool applied_visible_ = true;
};

}  // namespace he
