#pragma once
// Desktop and gamepad play on the touch model the scripts already read
// (docs/desktop-controls.md): nothing here reaches a script. W/A/S/D, the arrow keys
// and a gamepad's left stick hold a virtual finger on the left half of the
// screen, offset the way the player walks; the mouse (relative while the game
// has focus) and the right stick move a virtual finger on the right half.
// The action inputs (E, a click, the pad's south button), F for the flashlight
// and the pause inputs (Escape, the pad's start button, losing focus) tap the scene's own shown
// controls at their centre, so what they do is what a finger on that button
// does, and a recorded run replays it as touches.

#include <cstdint>
#include <map>
#include <set>

#include <SDL2/SDL_events.h>

#include "core/math.h"

struct _SDL_GameController;

namespace he {

class Host;
class SceneObject;
class SdlInput;

class DesktopControls {
public:
    explicit DesktopControls(SdlInput& input);
    ~DesktopControls();
    DesktopControls(const DesktopControls&) = delete;
    DesktopControls& operator=(const DesktopControls&) = delete;

    // Takes the keyboard, mouse, gamepad and focus events it maps; false for the rest.
    bool handle(const SDL_Event& e);
    // Before each frame is taken: places the virtual fingers and taps the
    // controls asked for, from the scene's UI as the last frame left it.
    void update(Host& host, float dt);

    // F11 or Alt+Return since the last call.
    bool take_fullscreen_toggle();
    // The mouse is looking (relative mode) rather than pointing.
    bool mouse_looking() const { return mouse_looking_; }

    // Look rate of the right stick at full tilt, in pixels of finger movement a second.
    static constexpr float kStickLookSpeed = 900.0f;

private:
    struct Stick {
        Vec2 left{0.0f}, right{0.0f};  // -1..1, y up, after the dead zone
    };
    Vec2 walk_direction() const;
    // The control to tap for an action press: the shown button that appeared last.
    SceneObject* action_control(Host& host, bool playing);
    void tap(SceneObject& control);
    void track_shown(Host& host);

    SdlInput& input_;
    std::set<SDL_Keycode> held_;
    std::map<int32_t, _SDL_GameController*> pads_;  // open controllers by joystick instance id
    std::map<int32_t, Stick> sticks_;
    Vec2 mouse_look_{0.0f};  // pixels moved since the last frame, y up
    bool action_ = false, light_ = false, map_ = false, pause_ = false, fullscreen_toggle_ = false;
    bool focused_ = true, focus_lost_ = false;
    bool mouse_looking_ = false;
    bool walking_ = false, looking_ = false;
    Vec2 walk_from_{0.0f}, look_at_{0.0f};
    // When each shown button was first seen, in frames, to tell what a prompt just showed.
    std::map<const SceneObject*, int64_t> shown_since_;
    const void* scene_ = nullptr;
    int64_t frame_ = 0;
};

}  // namespace he
