// The game's screens as a player meets them, at 16:9 and at 4:3: the text of
// every shown label fits its rectangle (wrapped or shrunk as the drawing
// does), no two shown controls cover each other, and no text runs under a
// control it does not belong to. Notices shown for a moment go away, and
// the last day's controls take the place of the day's end controls.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/hook_dispatch.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/ui/button.h"
#include "core/ui/label.h"
#include "core/ui/ui_layer.h"
#include "core/ui/ui_rect.h"
#include "enemy/enemy_control.h"
#include "objectives/task_manager.h"
#include "platform/text_fit.h"
#include "support/host_fixture.h"

namespace he {
namespace {

// Loads the shipped scenes into a host at two screen shapes, steps them for a short while, and
// checks the layout after each change of screen. The checks meet in layout_faults, which measures
// label text with the fixture's font, gathers the usable buttons, and returns one line of text per
// fault, so an empty list is a pass. Tests reach a state by switching objects, pressing controls
// or calling operations by name, and then run some frames at the chosen size before they measure.
struct ScreenSize {
    const char* name;
    int width, height;
};
constexpr ScreenSize kSizes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}};

// These go as text to HookDispatch::call on the TaskManager, so the spelling has to stay exactly
// as it is here.
const char* const kLayoutSteps[] = {"SetTaskone", "SetTasktwo",  "SetTaskthre", "SetTaskfor",  "SetTaskfiv",  "SetTasksix",
                              "SetTasksvn", "SetTaskegt",  "SetTasknin",  "SetTaskten",  "SetTaskelvn", "SetTasktwlv",
                              "SetTasktht", "SetTaskfott", "SetTaskfift", "SetTasksixt", "SetTasksvet"};

// Both axes must overlap by more than one unit. If a ends at x = 100, b starting at 99 is clear of
// it, while b starting at 98 overlaps when they also meet in y.
bool overlap(const Rect2& a, const Rect2& b) {
    // Touching edges do not count: a pixel of shared border is no overlap.
    return a.min.x < b.max.x - 1 && b.min.x < a.max.x - 1 && a.min.y < b.max.y - 1 && b.min.y < a.max.y - 1;
}

// The corners are sorted again because a flip in the matrix can swap min and max. Two opposite
// corners are enough for moves and scales, but would not bound a tilted rectangle.
Rect2 to_screen(const Mat4& m, const Rect2& r) {
    const Vec4 a = m * Vec4(r.min, 0, 1), b = m * Vec4(r.max, 0, 1);
    return {glm::min(Vec2(a), Vec2(b)), glm::max(Vec2(a), Vec2(b))};
}

// The walk begins at the object itself, so a label on the button's own object counts as within it,
// as does one on a descendant. A null object gives false.
bool is_within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

class ScreenLayout : public testing::HostTest {
protected:
    void SetUp() override {
        // This font is the measure for fit_text. A fatal failure in SetUp makes gtest skip the
        // test body, so no test measures without it.
        auto loaded = FontAtlas::load(std::string(HE_CONTENT_DIR) + "/fonts/DejaVuSans.ttf");
        font = loaded.take();
        ASSERT_NE(font, nullptr) << loaded.error();
    }
    void load(const std::string& scene) {
        Problems p = host.load_scene_file(std::string(HE_CONTENT_DIR) + "/scenes/" + scene + ".json");
        ASSERT_TRUE(p.empty()) << p.format();
    }
    void run(float seconds, const ScreenSize& size) {
        // Adding 0.5 rounds to the nearest whole frame, so float error cannot drop one: 0.1 s
        // gives 3 frames and 1.5 s gives 45. The screen size is set on every frame because each
        // InputFrame starts afresh.
        for (int i = 0; i < static_cast<int>(seconds * 30.0f + 0.5f); ++i) {
            InputFrame f;
            f.screen_width = size.width;
            f.screen_height = size.height;
            host.step(1.0f / 30.0f, std::move(f));
        }
    }
    SceneObject& object(const std::string& path) {
        SceneObject* o = scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    void call(const std::string& path, const char* operation) {
        auto* s = object(path).get_part<T>();
        ASSERT_NE(s, nullptr) << path;
        EXPECT_TRUE(HookDispatch::call(*s, operation)) << path << "." << operation;
    }

    // Every complaint about the screen as it is drawn now.
    std::vector<std::string> layout_faults() {
        struct Shown {
            SceneObject* object;
            Rect2 box;  // screen pixels
        };
        std::vector<Shown> controls, texts;
        std::vector<std::string> faults;
        auto* ui = host.service<UILayer>();
        // Tests switch objects on and off directly, so the layout is brought up to date before any
        // rectangle is read.
        ui->layout();
        for (SceneObject* o : ui->draw_order()) {
            auto* rect = o->get_part<UIRect>();
            if (!rect) continue;
            const Mat4 m = o->placement().local_to_world();
            // A button that is not interactable is left out of the controls, but its label is
            // still measured below.
            if (auto* b = o->get_part<Button>(); b && b->interactable()) controls.push_back({o, rect->screen_rect()});
            auto* label = o->get_part<Label>();
            if (!label || label->text().empty()) continue;
            const Rect2 local = rect->local_rect();
            const FittedText fitted = fit_text(*font, label->text(), static_cast<float>(label->font_size()), local, label->alignment());
            const Rect2 inner = fitted.bounds;
            // The fitted text and the rectangle are compared in the same local units, with half a
            // unit of slack on each side: a right edge at 100 allows text up to 100.5.
            if (inner.min.x < local.min.x - 0.5f || inner.max.x > local.max.x + 0.5f || inner.min.y < local.min.y - 0.5f ||
                inner.max.y > local.max.y + 0.5f)
                faults.push_back(o->path() + ": \"" + label->text() + "\" does not fit its rectangle");
            // The text's own bounds are kept, not the label's whole rectangle, so empty space in a
            // large label hides nothing. Text that failed to fit is added too, and is still
            // checked against its neighbours.
            texts.push_back({o, to_screen(m, inner)});
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                if (overlap(controls[i].box, controls[j].box))
                    faults.push_back(controls[i].object->path() + " and " + controls[j].object->path() + " overlap");
        for (const Shown& t : texts) {
            // A button's caption lies over the button by design, so a control is skipped when the
            // text belongs to it.
            for (const Shown& c : controls)
                if (!is_within(t.object, c.object) && overlap(t.box, c.box))
                    faults.push_back(t.object->path() + "'s text runs under " + c.object->path());
            // Comparing the object addresses takes each pair once and keeps a text from being
            // compared with itself.
            for (const Shown& u : texts)
                if (t.object < u.object && overlap(t.box, u.box))
                    faults.push_back(t.object->path() + "'s text and " + u.object->path() + "'s overlap");
        }
        return faults;
    }

    std::unique_ptr<FontAtlas> font;
};

TEST_F(ScreenLayout, TheMenuIntroAndEndingFitAtBothShapes) {
    for (const ScreenSize& size : kSizes) {
        SCOPED_TRACE(size.name);
        load("menu");
        run(0.2f, size);
        EXPECT_THAT(layout_faults(), ::testing::IsEmpty());
        // The mode sign's tap brings up the modes beside it.
        object("Canvas/Modes").set_active(true);
        object("Canvas/Esc").set_active(true);
        run(0.1f, size);
        EXPECT_THAT(layout_faults(), ::testing::IsEmpty());
        load("intro");
        run(0.2f, size);
        EXPECT_THAT(layout_faults(), ::testing::IsEmpty());
        load("ending");
        run(0.2f, size);
        EXPECT_THAT(layout_faults(), ::testing::IsEmpty());
    }
}

TEST_F(ScreenLayout, EveryObjectiveTheMapAndThePauseFitTheGameScreen) {
    for (const ScreenSize& size : kSizes) {
        SCOPED_TRACE(size.name);
        load("game");
        run(1.5f, size);  // the first objective is up, with its map notice
        EXPECT_TRUE(object("HUD/MapNotifier").active_self());
        EXPECT_THAT(layout_faults(), ::testing::IsEmpty());
        for (const char* step : kLayoutSteps) {
            SCOPED_TRACE(step);
            call<TaskManager>("Objectives", step);
            run(0.1f, size);
            EXPECT_THAT(layout_faults(), ::testing::IsEmpty());
        }
        // The steps above ran only 0.1 s each, so the first objective is set again and followed by
        // ten seconds, or 300 frames, for its notice to run out.
        call<TaskManager>("Objectives", "SetTaskone");
        run(10.0f, size);
        EXPECT_FALSE(object("HUD/MapNotifier").active_self()) << "a notice shown for a moment stays up";

        // The flashlight's control switches the lamp off and on again.
        ASSERT_TRUE(object("Player/Camera/Flashlight").active_self());
        ASSERT_TRUE(host.service<UILayer>()->press(object("HUD/LightButton")));
        EXPECT_FALSE(object("Player/Camera/Flashlight").active_self());
        ASSERT_TRUE(host.service<UILayer>()->press(object("HUD/LightButton")));
        EXPECT_TRUE(object("Player/Camera/Flashlight").active_self());

        ASSERT_TRUE(host.service<UILayer>()->press(object("HUD/MapButton")));
        run(0.1f, size);
        EXPECT_THAT(layout_faults(), ::testing::IsEmpty());
        // The map is closed before the pause button is pressed, so the last check measures the
        // pause menu without the map.
        ASSERT_TRUE(host.service<UILayer>()->press(object("HUD/Map/Close")));
        ASSERT_TRUE(host.service<UILayer>()->press(object("HUD/PauseButton")));
        run(0.1f, size);
        EXPECT_TRUE(object("HUD/PauseMenu").active_self());
        EXPECT_THAT(layout_faults(), ::testing::IsEmpty());
    }
}

TEST_F(ScreenLayout, TheLastDayControlsTakeThePlaceOfTheDayEndControls) {
    for (const ScreenSize& size : kSizes) {
        SCOPED_TRACE(size.name);
        load("game");
        run(0.5f, size);
        // The day is set through this label's text before the attack, so that the kill screen
        // comes up as it does on the last day.
        object("Ghost").get_part<enemy_control>()->CurrentDay->set_text("3");
        call<enemy_control>("Ghost", "AttackPlayer");
        run(4.5f, size);  // the kill screen is up on the last day
        ASSERT_TRUE(object("HUD/KillUI").active_self());
        ASSERT_TRUE(object("HUD/WatchAd").active_self());
        EXPECT_FALSE(object("HUD/KillUI/Continue").active_in_hierarchy());
        EXPECT_FALSE(object("HUD/KillUI/NextDay").active_in_hierarchy());
        EXPECT_THAT(layout_faults(), ::testing::IsEmpty());
        // A tap on each shown control reaches that control and no other.
        for (const char* path : {"HUD/WatchAd/Watch", "HUD/WatchAd/GiveUp"}) {
            // The tap goes to the middle of the control: a rectangle from (100, 50) to (300, 90)
            // is tapped at (200, 70).
            const Rect2 r = object(path).get_part<UIRect>()->screen_rect();
            EXPECT_EQ(host.service<UILayer>()->control_at((r.min + r.max) * 0.5f), &object(path)) << path;
        }
        // The reward takes the offer away, and the way on comes back.
        object("HUD/WatchAd").set_active(false);
        // No frame runs between hiding the offer and these checks, so the buttons have to be back
        // as soon as set_active returns.
        EXPECT_TRUE(object("HUD/KillUI/Continue").active_in_hierarchy());
        EXPECT_TRUE(object("HUD/KillUI/NextDay").active_self());
        run(0.1f, size);
        EXPECT_THAT(layout_faults(), ::testing::IsEmpty());
    }
}

}  // namespace
}  // namespace he
