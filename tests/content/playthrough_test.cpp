// The first half of the story played through from the menu, once for every
// loot layout, with nothing but touches: the pilot walks with the left thumb,
// turns with the right finger and taps the buttons the game shows. From the
// first objective to the temple: the red key, the plasma panel and the gate,
// the TNT set at the tunnel's mouth and blown with the remote, the way down
// the tunnel and up into the temple. A screenshot is kept at every step
// where the offscreen drawing path is there.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/level_planner.h"
#include "content/pilot.h"
#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "interaction/pickup_manager.h"
#include "objectives/loot_system.h"
#include "objectives/map_manager.h"
#include "platform/offscreen_renderer.h"

namespace he {
namespace {

using testing::LevelPlanner;
using testing::Pilot;

constexpr float kFps = 10.0f;  // coarse frames keep six whole runs quick: the controller's speeds are per second

const char* const kSteps[] = {
    "Find Plasma Key, Check your MAPS",
    "Unlock Plasma Using key Check location in MAPS",
    "Go to the tunnel now",
    "Visit to temple, use undergroud tunnel, I know you will face some problems",
    "Find something like this in temple",
};

// A seed that lays out `layout`. Scenery draws from the same random source
// before the loot does, so each seed is tried on a copy of the game scene:
// its first-frame hooks (where the scenery draws), then the loot's own
// laying out. The menu and the intro draw nothing, so the same seed lays
// out the same when the game is reached from the menu.
uint32_t seed_for(int layout) {
    for (uint32_t seed = 0; seed < 200; ++seed) {
        Host host;
        host.log().set_echo(false);
        host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
        host.random().seed(seed);
        if (!host.load_scene_file(testing::kGameScene).empty()) break;
        host.frame_tick();
        host.scene()->find("Loot")->get_part<loot_system>()->SetUpLoot();
        if (host.scene()->find("HUD/Map")->get_part<MapManager>()->randomNum == layout) return seed;
    }
    ADD_FAILURE() << "no seed lays out layout " << layout;
    return 0;
}

class Playthrough : public testing::WithLevelPlanner<::testing::TestWithParam<int>> {
protected:
    static void SetUpTestSuite() {
        WithLevelPlanner::SetUpTestSuite();

        std::string why;
        offscreen = OffscreenRenderer::create(HE_CONTENT_DIR, why).release();
        if (!offscreen) std::cerr << "playthrough: no screenshots (" << why << ")\n";
    }
    static void TearDownTestSuite() {
        delete offscreen;
        offscreen = nullptr;
        WithLevelPlanner::TearDownTestSuite();
    }
    static OffscreenRenderer* offscreen;
};
OffscreenRenderer* Playthrough::offscreen = nullptr;

// Where the pilot stands to reach `target` (placed there in the planner's copy) with the look ray.
Vec3 viewpoint(LevelPlanner& planner, const std::string& object, Vec3 target, const std::string& tag) {
    planner.find(object)->placement().set_position(target);
    planner.host().step(0.0f);
    auto v = planner.viewpoint(target, tag);
    EXPECT_TRUE(v.has_value()) << "nowhere to stand for " << object;
    return v.value_or(target);
}

TEST_P(Playthrough, FromTheMenuToTheTempleByTouchAlone) {
    const int layout = GetParam();
    const auto& places = loot_system::kLayouts[static_cast<size_t>(layout - 1)];

    Host host;
    host.log().set_echo(false);
    host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
    host.random().seed(seed_for(layout));
    Problems problems;
    ASSERT_TRUE(host.build_list().load(std::string(HE_CONTENT_DIR) + "/build.json", problems)) << problems.format();
    problems = host.load_scene_file(*host.build_list().scene_path(0));
    ASSERT_TRUE(problems.empty()) << problems.format();

    Pilot pilot(host, *planner, kFps);
    pilot.keep_screenshots(offscreen, std::filesystem::current_path() / "playthrough" / ("layout" + std::to_string(layout)));
    auto step_shown = [&](int step) {
        const bool ok = pilot.wait_until([&] { return pilot.label("HUD/TaskText") == kSteps[step - 1]; }, 3.0f);
        EXPECT_TRUE(ok) << "step " << step << " did not come; the line reads '" << pilot.label("HUD/TaskText") << "'";
        pilot.screenshot("step" + std::to_string(step));
        return ok;
    };
    auto take = [&](const char* name, const char* tag, Vec3 at) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(pilot.walk_to(viewpoint(*planner, std::string("Loot/") + name, at, tag)));
        // At the top of the item: from below, a ray at its middle can graze the edge of what it rests on.
        ASSERT_TRUE(pilot.look_at(at + Vec3(0.0f, 0.07f, 0.0f)));
        SceneObject* item = pilot.find(std::string("Loot/") + name);
        ASSERT_TRUE(pilot.wait_until([&] { return pilot.shown("HUD/PickButton"); }, 1.0f))
            << pilot.label("HUD/Prompt") << "; the item lies at " << Pilot::describe(item->placement().position()) << ", the pilot stands at "
            << Pilot::describe(pilot.player_feet());
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(pilot.tap("HUD/PickButton"));
        const Placement* hand = &pilot.find("Player/Camera/Hand")->placement();
        ASSERT_TRUE(pilot.wait_until([&] { return item->placement().parent() == hand; }, 1.0f)) << "not taken";
    };

    // The menu, the intro, the game.
    pilot.frames(3);
    ASSERT_TRUE(pilot.tap("Canvas/Start"));
    ASSERT_TRUE(pilot.wait_until([&] { return pilot.scene_name() == "game"; }, 10.0f));
    ASSERT_TRUE(step_shown(1));
    ASSERT_EQ(pilot.find("HUD/Map")->get_part<MapManager>()->randomNum, layout);

    // Step 2: the red key.
    ASSERT_NO_FATAL_FAILURE(take("RedKey", "redkey", places[5]));
    ASSERT_TRUE(step_shown(2));

    // Step 3: the plasma panel opens the garage gate.
    const Vec3 panel = pilot.find("Mechanisms/GarageGate/PlasmaPanel")->placement().position();
    ASSERT_TRUE(pilot.walk_to(*planner->viewpoint(panel, "plasmapanel")));
    ASSERT_TRUE(pilot.look_at(panel));
    ASSERT_TRUE(pilot.wait_until([&] { return pilot.shown("HUD/panelBtn"); }, 1.0f)) << pilot.label("HUD/Prompt");
    ASSERT_TRUE(pilot.tap("HUD/panelBtn"));
    ASSERT_TRUE(step_shown(3));
    ASSERT_TRUE(pilot.tap("HUD/DropButton"));

    // Step 4: the TNT set at the tunnel's mouth, the remote fetched, the blast.
    ASSERT_NO_FATAL_FAILURE(take("TNT", "tnt", places[0]));
    const Vec3 place = pilot.find("TNTPlace")->placement().position();
    const Vec3 before_rubble = *planner->viewpoint(place, "Boompt", {"TunnelRubble"});
    ASSERT_TRUE(pilot.walk_to(before_rubble));
    ASSERT_TRUE(pilot.look_at(place));
    ASSERT_TRUE(pilot.wait_until([&] { return pilot.shown("HUD/tntplacebtn"); }, 1.0f)) << pilot.label("HUD/Prompt");
    ASSERT_TRUE(pilot.tap("HUD/tntplacebtn"));
    ASSERT_TRUE(pilot.shown("TNTPlace/PlacedTNT"));
    ASSERT_NO_FATAL_FAILURE(take("BoomRemote", "boomremote", places[2]));
    ASSERT_TRUE(pilot.walk_to(before_rubble));
    ASSERT_TRUE(pilot.look_at(place));
    ASSERT_TRUE(pilot.wait_until([&] { return pilot.shown("HUD/boomBtn"); }, 1.0f));
    ASSERT_TRUE(pilot.tap("HUD/boomBtn"));
    ASSERT_TRUE(step_shown(4));

    // Step 5: down the tunnel, past the lab, under the yard and up into the temple.
    const Vec3 temple = pilot.find("Scares/TempleReached")->placement().position();
    ASSERT_TRUE(pilot.walk_to(Vec3(temple.x, -0.1f, temple.z)));
    ASSERT_TRUE(step_shown(5));
    std::cerr << "layout " << layout << ": the temple reached after " << pilot.seconds() << " s of game time\n";
}

INSTANTIATE_TEST_SUITE_P(EveryLootLayout, Playthrough, ::testing::Range(1, 7),
                         [](const ::testing::TestParamInfo<int>& i) { return "Layout" + std::to_string(i.param); });

}  // namespace
}  // namespace he
