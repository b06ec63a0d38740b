// The action buttons on the real HUD: a prompt's button may stay up beside
// the next one's, so each must be where a tap finds it and no other.

#include <string>
#include <vector>

#include "core/input.h"
#include "core/ui/button.h"
#include "core/ui/ui_rect.h"
#include "pickup_bench.h"

namespace he {
namespace {

using testing::PickupBench;

class ActionButtonPlaces : public PickupBench {
protected:
    // A finger down on the middle of the button at `path`, and up in the next frame.
    void tap(const std::string& path) {
        const Rect2 r = obj(path).get_part<UIRect>()->screen_rect();
        const Vec2 at = (r.min + r.max) * 0.5f;
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
            InputFrame in;
            in.screen_width = 1280;
            in.screen_height = 720;
            in.touches.push_back(Touch{5, phase, at, Vec2(0.0f)});
            host.step(1.0f / 60.0f, std::move(in));
        }
    }
    static bool overlap(const Rect2& a, const Rect2& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
};

TEST_F(ActionButtonPlaces, AfterADoorATapOnPickTakesTheItemBesideTheStaleDoorButton) {
    aim("Door1");
    aim("Spoon");
    ASSERT_TRUE(shown("HUD/Doorbtn1"));
    ASSERT_TRUE(shown("HUD/PickButton"));
    tap("HUD/PickButton");
    frames(1);
    EXPECT_TRUE(held("Spoon"));
}

TEST_F(ActionButtonPlaces, NoTwoShownButtonsCoverEachOther) {
    // Two doors, an item, then the lamp carried to the candles and the battery to its socket:
    // each look leaves the last one's button up.
    aim("Door1");
    aim("HingedDoor");
    aim("Spoon");
    hold("Lamp");
    aim("Candles");
    aim("Hammer");
    aim("Socket");
    std::vector<std::string> up;
    for (SceneObject* b : obj("HUD").children())
        if (b->active_in_hierarchy() && b->get_part<Button>()) up.push_back(b->path());
    ASSERT_GE(up.size(), 5u);  // two doors, pick, drop, light
    for (size_t i = 0; i < up.size(); ++i)
        for (size_t j = i + 1; j < up.size(); ++j)
            EXPECT_FALSE(overlap(obj(up[i]).get_part<UIRect>()->screen_rect(), obj(up[j]).get_part<UIRect>()->screen_rect()))
                << up[i] << " covers " << up[j];
}

}  // namespace
}  // namespace he
