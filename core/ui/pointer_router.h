#pragma once
// Follows each pointer from press to release and turns it into the pointer
// events of screen controls: press and release on the control that got the
// press, a drag once the pointer has moved far enough from where it
// pressed, and a click for a button released over.
//
// A finger that presses where no control is stands for the primary mouse
// button, as desktop engines simulate the mouse from touches: key::Mouse0
// goes down in the frame of that press (scripts reading key 323 see it)
// and up in the frame the last such finger lifts.

#include <functional>
#include <vector>

#include "core/math.h"
#include "core/ref.h"
#include "core/scene_script.h"

namespace he {

class Host;
class UILayer;

// Called with a press that landed on no screen control.
using UnclaimedPressHandler = std::function<void(const PointerEvent&)>;

class PointerRouter {
public:
    PointerRouter(Host& host, UILayer& ui) : host_(host), ui_(ui) {}

    // Reads this frame's touches and mouse button and delivers their events;
    // stops as soon as a delivered hook replaced the scene.
    void route();
    // Forgets every pointer (a new scene took over). Fingers holding the
    // mouse button down are input, not scene state: they keep it until they lift.
    void reset() { pointers_.clear(); }

    // Receives presses that landed on no control.
    void set_unclaimed_press_handler(UnclaimedPressHandler handler) { unclaimed_ = std::move(handler); }
    // Pixels from the press before a drag starts.
    float drag_threshold() const { return drag_threshold_; }
    void set_drag_threshold(float pixels) { drag_threshold_ = pixels; }

private:
    struct Pointer {
        int id = 0;
        Vec2 press_position{0.0f};
        Vec2 last_position{0.0f};   // where the last delivered event was
        Ref<SceneObject> receiver;  // the object whose scripts get this pointer's events
        bool dragging = false;
    };
    using Hook = void (*)(SceneScript&, const PointerEvent&);

    Pointer* find(int id);
    // Each returns false when delivery must stop.
    bool press(int id, Vec2 at);
    bool move(int id, Vec2 at);
    bool release(int id, Vec2 at, bool cancelled);
    // A finger that stood for the mouse button lifted (or was lost).
    void release_tap_finger(int id);
    bool deliver(const Ref<SceneObject>& receiver, Hook hook, const PointerEvent& e);
    bool alive() const;
    // The object whose scripts answer for a hit control.
    static SceneObject* receiver_for(SceneObject& control);

    Host& host_;
    UILayer& ui_;
    std::vector<Pointer> pointers_;
    std::vector<int> tap_fingers_;  // fingers down on no control, holding key::Mouse0
    UnclaimedPressHandler unclaimed_;
    float drag_threshold_ = 10.0f;
    uint64_t epoch_ = 0;  // the scene epoch the current routing started in
};

}  // namespace he
