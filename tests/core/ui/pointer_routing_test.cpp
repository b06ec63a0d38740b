/*
 * Checks which control receives each pointer and in what order its events come. Touches and mouse
 * states are fed in frame by frame, and log parts on the controls record the hooks they get, which
 * kinds() joins into strings such as "down begin drag up end". The tests go from picking the
 * topmost control, through drags and several pointers at once, to presses that no control takes
 * and a scene replaced in the middle of routing. Recorded events are also checked for position,
 * delta and pointer id.
 */
#include "ui_fixture.h"

namespace he::testing {
namespace {

using PointerRouting = UiTest;
using P = TouchPhase;

// Reads the raw touch list in its frame tick, as the split-screen controller does.
class UiTestTouchCounter : public SceneScript {
public:
    static void describe(ClassBuilder<UiTestTouchCounter>&) {}
    // A sum over frames, not a count of fingers: one finger pressed in one frame and released in
    // the next adds 2.
    size_t seen = 0;
    void on_frame() override { seen += host().input().touches().size(); }
};
HE_REGISTER_SCRIPT(UiTestTouchCounter);

// Replaces the scene from inside its press hook.
class UiTestSceneSwitcher : public SceneScript {
public:
    static void describe(ClassBuilder<UiTestSceneSwitcher>&) {}
    void on_pointer_down(const PointerEvent&) override { host().new_scene("Next"); }
};
HE_REGISTER_SCRIPT(UiTestSceneSwitcher);

TEST_F(PointerRouting, APressGoesToTheTopmostControlThatTakesPointers) {
    SceneObject& back = image("Back", canvas_object, {0, 0}, {400, 400});
    SceneObject& front = image("Front", canvas_object, {0, 0}, {100, 100});  // later sibling: on top
    SceneObject& glass = image("Glass", front, {0, 0}, {100, 100});          // child of the front, over it
    // The glass lies over the front but does not take pointers, so the first case also shows that
    // a press passes through it.
    glass.get_part<Image>()->set_raycast_target(false);
    auto& back_log = log_on(back);
    auto& front_log = log_on(front);

    struct Case {
        const char* what;
        Vec2 at;
        // The log that should get the press and release; null means neither does, and control_at
        // must find nothing there either.
        UiTestPointerLog* expect;
    };
    const Case cases[] = {
        {"overlap: the later sibling", centre(), &front_log},
        {"only the back is there", centre({150, 0}), &back_log},
        {"no control", centre({500, 0}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        back_log.events.clear();
        front_log.events.clear();
        touch(0, P::Began, c.at);
        touch(0, P::Ended, c.at);
        EXPECT_EQ(back_log.kinds(), c.expect == &back_log ? "down up" : "");
        EXPECT_EQ(front_log.kinds(), c.expect == &front_log ? "down up" : "");
        EXPECT_EQ(ui().control_at(c.at), c.expect ? &c.expect->object() : nullptr);
    }

    // A canvas of higher sorting order lies over the first one, whatever the creation order.
    SceneObject& overlay = make("Overlay");
    overlay.add_part<Canvas>().set_sorting_order(1);
    SceneObject& cover = image("Cover", overlay, {0, 0}, {50, 50});
    // With 2 against the overlay's 1 the first canvas is on top, although it was created earlier.
    // Dropping it to 0 turns the order round.
    canvas.set_sorting_order(2);
    EXPECT_EQ(ui().control_at(centre()), &front);
    canvas.set_sorting_order(0);
    EXPECT_EQ(ui().control_at(centre()), &cover);
    // Of two canvases of one sorting order, the one activated later lies on top.
    overlay.get_part<Canvas>()->set_sorting_order(0);
    EXPECT_EQ(ui().control_at(centre()), &cover);
}

TEST_F(PointerRouting, HiddenControlsTakeNothing) {
    SceneObject& back = image("Back", canvas_object, {0, 0}, {400, 400});
    SceneObject& panel = rect("Panel", canvas_object, {0, 0}, {100, 100});
    SceneObject& front = image("Front", panel, {0, 0}, {100, 100});
    auto& back_log = log_on(back);
    auto& front_log = log_on(front);

    panel.set_active(false);  // hides the front through its parent
    touch(0, P::Began, centre());
    touch(0, P::Ended, centre());
    EXPECT_EQ(front_log.kinds(), "");
    EXPECT_EQ(back_log.kinds(), "down up");

    // A control hidden between press and release gets nothing more.
    panel.set_active(true);
    // With the back hidden as well, nothing lies beneath the front, so control_at must return null
    // at the end.
    back.set_active(false);
    touch(0, P::Began, centre());
    front.set_active(false);
    touch(0, P::Ended, centre());
    // No "up" follows: the release is dropped and not delivered to the hidden control.
    EXPECT_EQ(front_log.kinds(), "down");
    EXPECT_EQ(ui().control_at(centre()), nullptr);
}

TEST_F(PointerRouting, ABareImagePassesItsPointerToTheNearestScriptedParent) {
    SceneObject& bg = image("Joystick", canvas_object, {0, 0}, {200, 200});
    SceneObject& knob = image("Knob", bg, {0, 0}, {50, 50});
    auto& joystick = log_on(bg);
    touch(3, P::Began, centre());
    touch(3, P::Ended, centre());
    // The control hit and the receiver of the events are two objects: control_at still names the
    // knob, while the hooks run on its parent.
    EXPECT_EQ(ui().control_at(centre()), &knob);
    EXPECT_EQ(joystick.kinds(), "down up");
}

TEST_F(PointerRouting, DragStartsPastTheThresholdAndStaysWithThePressedControl) {
    SceneObject& pad = image("Pad", canvas_object, {0, 0}, {100, 100});
    SceneObject& other = image("Other", canvas_object, {300, 0}, {100, 100});
    auto& log = log_on(pad);
    auto& other_log = log_on(other);
    const Vec2 press = centre();

    touch(2, P::Began, press);
    touch(2, P::Moved, press + Vec2(6, 0));  // under 10 px: no event
    touch(2, P::Stationary, press + Vec2(6, 0));
    EXPECT_EQ(log.kinds(), "down");
    // An offset of (8, 8) has a length of about 11.3, past the threshold of 10, where the earlier
    // (6, 0) fell short. This single move yields both "begin" and "drag".
    touch(2, P::Moved, press + Vec2(8, 8));  // 11.3 px from the press
    EXPECT_EQ(log.kinds(), "down begin drag");
    touch(2, P::Moved, press + Vec2(300, 8));  // over the other control now
    touch(2, P::Ended, press + Vec2(301, 9));
    // The release sends "up" before "end". The other control gets nothing, though the finger was
    // lifted over it.
    EXPECT_EQ(log.kinds(), "down begin drag drag up end");
    EXPECT_EQ(other_log.kinds(), "");

    const auto& ev = log.events;
    for (const auto& [kind, e] : ev) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(e.pointer_id, 2);
        EXPECT_EQ(e.press_position, press);
        EXPECT_EQ(e.press_camera, nullptr);
    }
    EXPECT_EQ(ev[0].second.position, press);
    EXPECT_EQ(ev[0].second.delta, Vec2(0, 0));
    EXPECT_FALSE(ev[0].second.dragging);
    // The movement below the threshold is not lost: it is in the first drag delta.
    EXPECT_EQ(ev[1].second.delta, Vec2(8, 8));
    // The flag is still false in the begin event and true from the first drag on, through "up" and
    // "end". A hook can use it to tell a drag's release from a click.
    EXPECT_FALSE(ev[1].second.dragging);
    // Begin and the first drag come from the same move and carry the same delta, so adding up both
    // would count it twice.
    EXPECT_EQ(ev[2].second.delta, Vec2(8, 8));
    EXPECT_TRUE(ev[2].second.dragging);
    EXPECT_EQ(ev[3].second.position, press + Vec2(300, 8));
    // Deltas run from the last reported position: from (8, 8) to (300, 8) is (292, 0), and the
    // release at (301, 9) adds (1, 1).
    EXPECT_EQ(ev[3].second.delta, Vec2(292, 0));
    EXPECT_EQ(ev[4].second.delta, Vec2(1, 1));
    EXPECT_TRUE(ev[4].second.dragging);
    EXPECT_TRUE(ev[5].second.dragging);

    // A press and release without moving is no drag.
    log.events.clear();
    // The offset (30, 30) is about 42.4 long, which the default threshold would call a drag but 50
    // does not.
    ui().set_drag_threshold(50.0f);
    touch(2, P::Began, press);
    touch(2, P::Moved, press + Vec2(30, 30));
    touch(2, P::Ended, press + Vec2(30, 30));
    EXPECT_EQ(log.kinds(), "down up");
    EXPECT_FALSE(log.last("up").dragging);
    // No drag event took the movement, so the release reports all of it.
    EXPECT_EQ(log.last("up").delta, Vec2(30, 30));
}

TEST_F(PointerRouting, FingersAndTheMouseAreSeparatePointers) {
    SceneObject& left = image("Left", canvas_object, {-300, 0}, {100, 100});
    SceneObject& right = image("Right", canvas_object, {300, 0}, {100, 100});
    auto& left_log = log_on(left);
    auto& right_log = log_on(right);
    const Vec2 l = centre({-300, 0}), r = centre({300, 0});

    touches({{0, P::Began, l, {}}, {1, P::Began, r, {}}});
    // One finger drags while the other lifts in the same frame. Each control must see its own
    // pointer's events and none of the other's.
    touches({{0, P::Moved, l + Vec2(20, 0), {}}, {1, P::Ended, r, {}}});
    touches({{0, P::Ended, l + Vec2(20, 0), {}}});
    EXPECT_EQ(left_log.kinds(), "down begin drag up end");
    EXPECT_EQ(right_log.kinds(), "down up");
    EXPECT_EQ(right_log.last("up").pointer_id, 1);

    // The primary mouse button is pointer -1; a click within one frame is a press and a release.
    left_log.events.clear();
    // The two flags are pressed and released in this frame. The button stays held through the next
    // call, where both are false and the 15 pixel move starts a drag.
    mouse(l, true, false);
    mouse(l + Vec2(0, 15), false, false);
    mouse(l + Vec2(0, 15), false, true);
    EXPECT_EQ(left_log.kinds(), "down begin drag up end");
    EXPECT_EQ(left_log.last("up").pointer_id, -1);
    right_log.events.clear();
    mouse(r, true, true);
    EXPECT_EQ(right_log.kinds(), "down up");
}

TEST_F(PointerRouting, AFingerThatVanishesIsReleasedWhereItWasLastSeen) {
    SceneObject& pad = image("Pad", canvas_object, {0, 0}, {100, 100});
    auto& log = log_on(pad);
    touch(4, P::Began, centre());
    touch(4, P::Moved, centre({20, 0}));
    // An empty touch list with no Ended phase for finger 4. The release is made up at its last
    // known position, and the drag is closed as well.
    touches({});
    EXPECT_EQ(log.kinds(), "down begin drag up end");
    EXPECT_EQ(log.last("up").position, centre({20, 0}));
    touches({});
    // The second empty frame adds nothing, so the pointer was dropped after its one release.
    EXPECT_EQ(log.kinds(), "down begin drag up end");
}

TEST_F(PointerRouting, TouchesOnControlsStayInTheFramesTouchList) {
    image("Pad", canvas_object, {0, 0}, {100, 100});
    auto& counter = make("Reader").add_part<UiTestTouchCounter>();
    touch(0, P::Began, centre());
    touch(0, P::Ended, centre());
    // One touch in each of two frames, both seen by the script even though the pad took them.
    EXPECT_EQ(counter.seen, 2u);
}

TEST_F(PointerRouting, PressesNoControlTakesGoToTheUnclaimedHandler) {
    image("Pad", canvas_object, {0, 0}, {100, 100});
    std::vector<PointerEvent> unclaimed;
    // Called for presses alone: finger 6 also moves and lifts, yet adds a single entry. The mouse
    // click in the corner makes the second.
    ui().set_unclaimed_press_handler([&](const PointerEvent& e) { unclaimed.push_back(e); });
    touch(5, P::Began, centre());  // on the pad
    touch(5, P::Ended, centre());
    touch(6, P::Began, centre({400, 100}));
    touch(6, P::Moved, centre({450, 100}));
    touch(6, P::Ended, centre({450, 100}));
    mouse({10, 10}, true, true);
    ASSERT_EQ(unclaimed.size(), 2u);
    EXPECT_EQ(unclaimed[0].pointer_id, 6);
    EXPECT_EQ(unclaimed[0].position, centre({400, 100}));
    EXPECT_EQ(unclaimed[1].pointer_id, -1);
}

TEST_F(PointerRouting, RoutingStopsWhenAHookReplacesTheScene) {
    SceneObject& pad = image("Pad", canvas_object, {0, 0}, {100, 100});
    pad.add_part<UiTestSceneSwitcher>();
    std::vector<std::string> old_scene_got;
    // The list lives outside the scene, so it can still be read once the scene holding the logs
    // has been replaced.
    log_on(pad).sink = &old_scene_got;
    SceneObject& other = image("Other", canvas_object, {300, 0}, {100, 100});
    log_on(other).sink = &old_scene_got;
    // Both presses arrive in one frame, so the second is still to be routed when the first
    // replaces the scene. It must not reach the old control.
    touches({{0, P::Began, centre(), {}}, {1, P::Began, centre({300, 0}), {}}});
    EXPECT_EQ(scene().name(), "Next");
    EXPECT_TRUE(old_scene_got.empty());
    // The new scene starts with no pointers held.
    touches({{0, P::Ended, centre(), {}}});
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace he::testing
