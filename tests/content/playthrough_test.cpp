// The whole story played through from the menu, once for every loot layout,
// with nothing but touches: the pilot walks with the left thumb, turns with
// the right finger and taps the buttons the game shows. The red key, the
// plasma panel and the gate, the TNT set at the tunnel's mouth and blown with
// the remote, the way down the tunnel and up into the temple; the candles lit
// there, the lift up the tower to the last puzzle, the cat let out of its
// cage and followed to the engine, the battery and the gas can fitted and the
// grease dropped at its mark, the dome's stones set (a wrong order refused
// first), the stone mask in the lift's mold, the planks broken off the sword,
// and the way home to the ending screen and the menu. In one of the runs the
// pilot first walks up to the ghost and is caught, and the story goes on from
// the respawn point. A screenshot is kept at every step where the offscreen
// drawing path is there.
//
// All the way, every prompt the player sees is checked against the prompt
// table (prompt_watch.h beside this file); each run goes a little out of the story's
// way for the rows the story does not pass (the letters, the gold key, the
// cubes, the lab's disk taken and set in its mold), and kRowChecks says which
// run answers for each of the 37 rows.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "content/level_planner.h"
#include "content/pilot.h"
#include "content/prompt_watch.h"
#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/motion/moving_platform.h"
#include "interaction/door_tag_manager.h"
#include "interaction/pickup_manager.h"
#include "objectives/loot_system.h"
#include "objectives/map_manager.h"
#include "platform/offscreen_renderer.h"

namespace he {
namespace {

using testing::LevelPlanner;
using testing::Pilot;

constexpr int kCaughtInLayout = 2;  // the run where the ghost catches the player once
constexpr float kFps = 10.0f;
const Vec3 kOutsideTheTower(0.0f, -0.1f, 12.5f);  // in the court, before the tower's door  // coarse frames keep six whole runs quick: the controller's speeds are per second

// The runs that go out of the story's way for the prompts it does not pass.
constexpr int kLettersInLayout = 1;  // the pot of letters and the five molds
constexpr int kDoorsInLayout = 3;    // the story's own walk meets all five doors
constexpr int kGoldKeyInLayout = 4;  // the gold key lies in the yard, west of the gate
constexpr int kCubesInLayout = 5;    // the cubes on the tower's first floor
constexpr int kLabInLayout = 6;      // the lab's disk set in its mold, each fitting without its item
constexpr int kEveryRun = 0;

// Which run checks each row of the prompt table.
const std::pair<const char*, int> kRowChecks[] = {
    {"boomremote", kEveryRun}, {"Boompt", kEveryRun}, {"tnt", kEveryRun}, {"door_1", kEveryRun},
    {"doorS_2", kDoorsInLayout}, {"doorS_2_1", kDoorsInLayout}, {"doorS_2_2", kDoorsInLayout}, {"doorS_3_1", kEveryRun},
    {"screwdriver", kEveryRun}, {"goldkey", kGoldKeyInLayout}, {"hammer", kEveryRun}, {"redkey", kEveryRun},
    {"greasecan", kEveryRun}, {"cubeone", kCubesInLayout}, {"pannel", kEveryRun}, {"spoon", kEveryRun},
    {"bat", kEveryRun}, {"gas", kEveryRun}, {"cubetwo", kCubesInLayout}, {"garagegate", kEveryRun},
    {"letterset", kLettersInLayout}, {"B", kLettersInLayout}, {"R", kLettersInLayout}, {"A", kLettersInLayout},
    {"I", kLettersInLayout}, {"N", kLettersInLayout}, {"Curseremovingframe", kEveryRun}, {"CurseRemover", kEveryRun},
    {"cage", kEveryRun}, {"lamp", kEveryRun}, {"candles", kEveryRun}, {"Circlemold", kLabInLayout},
    {"gasf", kLabInLayout}, {"batf", kLabInLayout}, {"Planks", kEveryRun}, {"opengrgate", kEveryRun},
    {"plasmapanel", kEveryRun},
};

const char* const kSteps[] = {
    "Find Plasma Key, Check your MAPS",
    "Unlock Plasma Using key Check location in MAPS",
    "Go to the tunnel now",
    "Visit to temple, use undergroud tunnel, I know you will face some problems",
    "Find something like this in temple",
    "Go to the tower use lift to go to 1st floor",
    "Now second floor",
    "Time to solve the last one",
    "Follow the Cat, it will take you to a engine",
    "Find Something to give engine power Check the Lab (Tunnel Room)",
    "Grease the engine, Grease location marked",
    "Find the Dome, following cat",
    "Place all stones there, in correct sequence! Blue Green Red",
    "Now you must use lift, put the stone mask in the mold in LIFT",
    "Get Sword Be prepared for fight",
    "Get Sword Be prepared for fight",
    "Now get back HOME, Meet me again in Chapter 2",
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

        auto made = OffscreenRenderer::create(HE_CONTENT_DIR);
        offscreen = made.take().release();
        if (!offscreen) std::cerr << "playthrough: no screenshots (" << made.error() << ")\n";
    }
    static void TearDownTestSuite() {
        delete offscreen;
        offscreen = nullptr;
        WithLevelPlanner::TearDownTestSuite();
    }
    static OffscreenRenderer* offscreen;
};
OffscreenRenderer* Playthrough::offscreen = nullptr;

// Where the pilot stands to reach `target` (placed there, and shown, in the planner's copy) with the look ray.
Vec3 viewpoint(LevelPlanner& planner, const std::string& object, Vec3 target, const std::string& tag, Vec3 from) {
    SceneObject* copy = planner.find(object);
    const bool hidden = !copy->active_self();
    copy->placement().set_position(target);
    copy->set_active(true);
    // A collider just shown (the mask) joins the world at the next physics tick.
    planner.host().step(hidden ? 0.05f : 0.0f);
    auto v = planner.viewpoint(target, tag, {}, from);
    EXPECT_TRUE(v.has_value()) << "nowhere to stand for " << object;
    return v.value_or(target);
}

TEST_P(Playthrough, FromTheMenuToHomeByTouchAlone) {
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
    testing::PromptWatch prompts(pilot);
    pilot.keep_screenshots(offscreen, std::filesystem::path(HE_TEST_OUTPUT) / "playthrough" / ("layout" + std::to_string(layout)));
    auto step_shown = [&](int step) {
        const bool ok = pilot.wait_until([&] { return pilot.label("HUD/TaskText") == kSteps[step - 1]; }, 3.0f);
        EXPECT_TRUE(ok) << "step " << step << " did not come; the line reads '" << pilot.label("HUD/TaskText") << "'";
        pilot.screenshot("step" + std::to_string(step));
        return ok;
    };
    // An item at `path` (lying at `at`) taken into the hand.
    auto take_at = [&](const std::string& path, const char* tag, Vec3 at) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(pilot.walk_to(viewpoint(*planner, path, at, tag, pilot.player_feet())));
        // At the top of the item: from below, a ray at its middle can graze the edge of what it rests on.
        ASSERT_TRUE(pilot.look_at(at + Vec3(0.0f, 0.07f, 0.0f)));
        SceneObject* item = pilot.find(path);
        ASSERT_TRUE(pilot.wait_until([&] { return pilot.shown("HUD/PickButton"); }, 1.0f))
            << pilot.label("HUD/Prompt") << "; the item lies at " << Pilot::describe(item->placement().position()) << ", the pilot stands at "
            << Pilot::describe(pilot.player_feet());
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(pilot.tap("HUD/PickButton"));
        const Placement* hand = &pilot.find("Player/Camera/Hand")->placement();
        ASSERT_TRUE(pilot.wait_until([&] { return item->placement().parent() == hand; }, 1.0f))
            << "not taken; the prompt reads '" << pilot.label("HUD/Prompt") << "', the refusal notice is "
            << (pilot.shown("HUD/PickNotification") ? "shown" : "hidden") << ", the pilot stands at " << Pilot::describe(pilot.player_feet());
    };
    auto take = [&](const char* name, const char* tag, Vec3 at) { take_at(std::string("Loot/") + name, tag, at); };
    auto take_here = [&](const std::string& path, const char* tag) { take_at(path, tag, pilot.find(path)->placement().position()); };
    // The hand emptied before the next pick-up, as the refusal notice would ask:
    // looking down first, so the item falls at the feet and not onto what is next.
    auto empty_hand = [&] {
        if (!pilot.shown("HUD/DropButton")) return;
        ASSERT_TRUE(pilot.look_at(pilot.player_feet() + pilot.find("Player")->placement().forward() * 0.5f));
        ASSERT_TRUE(pilot.tap("HUD/DropButton"));
    };
    // An item taken and let go again: it leaves the hand and falls to rest below it.
    auto take_and_drop = [&](const std::string& path, const char* tag, Vec3 at) {
        // Let go, the item leaves its parent's path: hold on to it first.
        SceneObject* item = pilot.find(path);
        ASSERT_NE(item, nullptr) << path;
        ASSERT_NO_FATAL_FAILURE(take_at(path, tag, at));
        ASSERT_NO_FATAL_FAILURE(empty_hand());
        EXPECT_EQ(item->placement().parent(), nullptr) << path << " still held after the drop";
        const float hand = pilot.find("Player/Camera/Hand")->placement().position().y;
        const RigidBody* body = item->get_part<RigidBody>();
        EXPECT_TRUE(pilot.wait_until([&] { return glm::length(body->velocity()) < 0.05f; }, 3.0f)) << path << " did not come to rest";
        EXPECT_LT(item->placement().position().y, hand - 0.5f) << path << " did not fall";
    };
    // The view turned onto the object at `path` from a place within reach of it: first onto the
    // ground before it, so that what the last look showed is reset and the turn up sweeps over nothing else.
    auto look_from_near = [&](const std::string& path, const char* tag) {
        SCOPED_TRACE(path);
        const Vec3 target = pilot.find(path)->placement().position();
        ASSERT_TRUE(pilot.walk_to(viewpoint(*planner, path, target, tag, pilot.player_feet())));
        Vec3 heading = target - pilot.player_feet();
        heading.y = 0.0f;
        ASSERT_TRUE(pilot.look_at(pilot.player_feet() + glm::normalize(heading) * 0.6f));
        ASSERT_TRUE(pilot.look_at(target));
        pilot.frames(2);
    };
    // A place's button, at the object at `path` with `tag`, tapped once it shows.
    auto use_at = [&](const std::string& path, const char* tag, const char* button) {
        SCOPED_TRACE(path);
        const Vec3 at = pilot.find(path)->placement().position();
        const auto stand = planner->viewpoint(at, tag, {}, pilot.player_feet());
        ASSERT_TRUE(stand.has_value()) << "nowhere to stand for " << path;
        ASSERT_TRUE(pilot.walk_to(*stand));
        ASSERT_TRUE(pilot.look_at(at));
        ASSERT_TRUE(pilot.wait_until([&] { return pilot.shown(button); }, 1.0f)) << pilot.label("HUD/Prompt");
        ASSERT_TRUE(pilot.tap(button));
    };
    // The disk, whose look shows no pick-up: a pick-up takes whatever the look ray next meets that has a
    // body. So the pick is asked for at the battery beside it, with the view turned away into the dark
    // room first (a look that meets nothing within reach leaves the button up), then the view is
    // turned down onto the disk.
    auto take_the_disk = [&] {
        const Vec3 disk = pilot.find("Level/Tunnel/Disk")->placement().position();
        const Vec3 battery = pilot.find("EngineWorks/Battery")->placement().position();
        const Placement& bench = pilot.find("Level/Tunnel/Bench")->placement();
        // Before the bench between the two, as near as a walker comes; the room lies behind, to the north.
        Vec3 before = (disk + battery) * 0.5f;
        before.y = pilot.player_feet().y;
        before.z = bench.position().z + bench.lossy_scale().z * 0.5f;
        const auto stand = planner->mesh()->nearest_point(before, Vec3(0.1f, 0.5f, 1.0f));
        ASSERT_TRUE(stand.has_value()) << "nowhere to stand before the bench";
        ASSERT_TRUE(pilot.walk_to(stand->position));
        ASSERT_TRUE(pilot.look_at(battery + Vec3(0.0f, 0.07f, 0.0f)));
        ASSERT_TRUE(pilot.wait_until([&] { return pilot.shown("HUD/PickButton"); }, 1.0f)) << pilot.label("HUD/Prompt");
        const Vec3 eye = pilot.find("Player/Camera")->placement().position();
        ASSERT_TRUE(pilot.look_at(eye + Vec3(0.0f, 0.5f, 4.0f)));  // north, a little up, toward the ramp
        const Placement& view = pilot.find("Player/Camera")->placement();
        ASSERT_FALSE(pilot.host().service<PhysicsWorld>()->raycast(view.position(), view.forward(), PickupManager::kLookRange))
            << "the look into the room meets something within reach";
        pilot.frames(2);
        ASSERT_TRUE(pilot.tap("HUD/PickButton"));
        const SceneObject& hand = *pilot.find("Player/Camera/Hand");
        ASSERT_TRUE(hand.children().empty()) << "a pick-up looking at nothing took " << hand.children().front()->path();
        ASSERT_TRUE(pilot.look_at(disk));
        ASSERT_TRUE(pilot.wait_until([&] { return !hand.children().empty(); }, 1.0f)) << "nothing taken from the disk's look";
        EXPECT_EQ(hand.children().front()->tag(), "Disk") << "took " << hand.children().front()->path() << " instead of the disk";
    };
    // A button shown by the volume the pilot stands in, tapped.
    auto press = [&](const char* button) {
        ASSERT_TRUE(pilot.wait_until([&] { return pilot.shown(button); }, 1.5f)) << button << " not shown";
        ASSERT_TRUE(pilot.tap(button));
    };
    auto feet_height = [&] { return pilot.player_feet().y; };
    // A lift button pressed, and the ride waited out until the car stands at its stop.
    auto ride = [&](const char* button) {
        ASSERT_NO_FATAL_FAILURE(press(button));
        const MovingPlatform* lift = pilot.find("TowerWorks/Lift")->get_part<MovingPlatform>();
        ASSERT_TRUE(pilot.wait_until([&] { return lift->at_stop(); }, 8.0f)) << "the car did not get there";
    };
    // Where the feet stand on the lift's car at the height the player is at: the car's middle.
    auto on_car = [&] {
        const Vec3 stop = pilot.find("TowerWorks/Lift")->get_part<MovingPlatform>()->Stops.front();
        return Vec3(stop.x, feet_height(), stop.z);
    };

    // The menu, the intro, the game.
    pilot.frames(3);
    ASSERT_TRUE(pilot.tap("Canvas/Start"));
    ASSERT_TRUE(pilot.wait_until([&] { return pilot.scene_name() == "game"; }, 10.0f));
    ASSERT_TRUE(step_shown(1));
    ASSERT_EQ(pilot.find("HUD/Map")->get_part<MapManager>()->randomNum, layout);

    // In one run the pot of letters is carried along the kitchen's molds, setting each letter.
    if (layout == kLettersInLayout) {
        ASSERT_NO_FATAL_FAILURE(take_here("Mechanisms/LetterMolds/LetterSet", "letterset"));
        for (const char* letter : {"B", "R", "A", "I", "N"}) {
            const std::string mold = std::string("Mechanisms/LetterMolds/") + letter;
            ASSERT_NO_FATAL_FAILURE(use_at(mold, letter, ("HUD/PasswordButton" + std::string(letter)).c_str()));
            EXPECT_TRUE(pilot.wait_until([&] { return pilot.shown(mold + "/Letter"); }, 1.0f)) << "no letter in mold " << letter;
        }
        ASSERT_NO_FATAL_FAILURE(empty_hand());
    }

    // Step 2: the red key.
    ASSERT_NO_FATAL_FAILURE(take("RedKey", "redkey", places[5]));
    ASSERT_TRUE(step_shown(2));

    // Step 3: the plasma panel opens the garage gate; the gate, shut and then rolled up, only tells.
    ASSERT_NO_FATAL_FAILURE(look_from_near("Mechanisms/GarageGate/Closed", "garagegate"));
    const Vec3 panel = pilot.find("Mechanisms/GarageGate/PlasmaPanel")->placement().position();
    ASSERT_TRUE(pilot.walk_to(*planner->viewpoint(panel, "plasmapanel")));
    ASSERT_TRUE(pilot.look_at(panel));
    ASSERT_TRUE(pilot.wait_until([&] { return pilot.shown("HUD/panelBtn"); }, 1.0f)) << pilot.label("HUD/Prompt");
    ASSERT_TRUE(pilot.tap("HUD/panelBtn"));
    ASSERT_TRUE(step_shown(3));
    ASSERT_TRUE(pilot.tap("HUD/DropButton"));
    // The key let go, the panel asks for it again.
    ASSERT_TRUE(pilot.look_at(panel));
    pilot.frames(2);
    ASSERT_TRUE(pilot.wait_until([&] { return pilot.shown("Mechanisms/GarageGate/Open"); }, 3.0f));
    ASSERT_NO_FATAL_FAILURE(look_from_near("Mechanisms/GarageGate/Open", "opengrgate"));

    // The gold key, which opens nothing here, taken on the way through the yard and let go.
    if (layout == kGoldKeyInLayout) {
        ASSERT_NO_FATAL_FAILURE(take_and_drop("Loot/GoldKey", "goldkey", places[6]));
    }

    // One run meets the ghost in the north yard on its way: caught, the player
    // wakes at the respawn point, takes the day's "Continue" and goes on.
    if (layout == kCaughtInLayout) {
        const std::string day = pilot.label("HUD/Day");
        // Into its sight: a few steps before it, where it looks.
        const Placement& ghost = pilot.find("Ghost")->placement();
        Vec3 before = ghost.position() + ghost.forward() * 5.0f;
        before.y = ghost.position().y;
        auto caught = [&] { return pilot.shown("KillCam"); };
        ASSERT_TRUE(pilot.walk_to(before, 120.0f, caught));
        ASSERT_TRUE(pilot.wait_until(caught, 10.0f)) << "stood before the ghost and was not caught";
        ASSERT_TRUE(pilot.wait_until([&] { return pilot.shown("HUD/KillUI/Continue"); }, 8.0f));
        EXPECT_NE(pilot.label("HUD/Day"), day) << "the day did not move on";
        pilot.screenshot("caught");
        ASSERT_TRUE(pilot.tap("HUD/KillUI/Continue"));
        ASSERT_TRUE(pilot.wait_until([&] { return pilot.shown("Player/Camera") && !pilot.shown("HUD/KillUI"); }, 3.0f));
    }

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

    // Step 6: the lamp lights the candles before the idol.
    ASSERT_NO_FATAL_FAILURE(empty_hand());
    ASSERT_NO_FATAL_FAILURE(take_here("TempleWorks/Lamp", "lamp"));
    ASSERT_NO_FATAL_FAILURE(use_at("TempleWorks/Candles/Wax", "candles", "HUD/LitButton"));
    ASSERT_TRUE(step_shown(6));

    // Steps 7 and 8: the spoon as the lever of the lift's panel, the car up to the first floor, then the second.
    ASSERT_NO_FATAL_FAILURE(empty_hand());
    ASSERT_NO_FATAL_FAILURE(take_here("TowerWorks/Spoon", "spoon"));
    // The spoon stays in hand up the tower: dropped here, it could roll out of the car's volume and hide its buttons.
    ASSERT_NO_FATAL_FAILURE(use_at("TowerWorks/Panel", "pannel", "HUD/wallButton"));
    ASSERT_TRUE(pilot.walk_to(on_car()));
    ASSERT_NO_FATAL_FAILURE(ride("HUD/LiftUp"));
    ASSERT_TRUE(step_shown(7));
    ASSERT_NO_FATAL_FAILURE(ride("HUD/LiftUp"));
    ASSERT_TRUE(step_shown(8));

    // Step 9: the wheel turned to its right face.
    const Vec3 wheel = pilot.find("TowerWorks/Wheel")->placement().position();
    ASSERT_TRUE(pilot.walk_to(Vec3(wheel.x, feet_height(), wheel.z + 2.0f)));
    ASSERT_NO_FATAL_FAILURE(press("HUD/TowerWheelButton"));
    ASSERT_NO_FATAL_FAILURE(press("HUD/TowerWheelButton"));
    ASSERT_TRUE(step_shown(9));

    // Step 10: down again, the cage opened with the screwdriver, the cat followed to the engine.
    ASSERT_TRUE(pilot.walk_to(on_car()));
    ASSERT_NO_FATAL_FAILURE(ride("HUD/LiftDown"));
    ASSERT_NO_FATAL_FAILURE(ride("HUD/LiftDown"));
    ASSERT_TRUE(pilot.walk_to(kOutsideTheTower));
    ASSERT_NO_FATAL_FAILURE(empty_hand());
    ASSERT_NO_FATAL_FAILURE(take("ScrewDriver", "screwdriver", places[3]));
    ASSERT_NO_FATAL_FAILURE(use_at("CatWorks/Cage/Bars", "cage", "HUD/ScrewDriverButton"));
    ASSERT_TRUE(pilot.walk_to(pilot.find("CatWorks/EngineStop")->placement().position() + Vec3(0.0f, 0.0f, 1.0f)));
    ASSERT_TRUE(step_shown(10));

    // Step 11: the battery and the gas can from the lab, fitted.
    ASSERT_NO_FATAL_FAILURE(empty_hand());
    const bool lab_detour = layout == kLabInLayout;
    if (lab_detour) {
        // The lab's mold and the disk lying under it on the bench: with the hand empty the mold only
        // tells, and the disk, which no row knows, shows nothing.
        ASSERT_NO_FATAL_FAILURE(look_from_near("Level/Tunnel/MoldWall", "Circlemold"));
        ASSERT_NO_FATAL_FAILURE(look_from_near("Level/Tunnel/Disk", "Disk"));
        EXPECT_TRUE(prompts.reset_at("Disk")) << "the disk was not seen within reach";
        ASSERT_NO_FATAL_FAILURE(take_the_disk());
        // Carried to the mold, it is offered a place (the prompt watch reads "Place it"), and placed it sits there.
        ASSERT_NO_FATAL_FAILURE(use_at("Level/Tunnel/MoldWall", "Circlemold", "HUD/DiskButton"));
        EXPECT_TRUE(pilot.wait_until([&] { return pilot.shown("Level/Tunnel/MoldSeat/Disk"); }, 1.0f)) << "no disk in the mold";
        pilot.screenshot("disk placed");
        EXPECT_TRUE(pilot.find("Player/Camera/Hand")->children().empty()) << "the disk placed is still in the hand";
        EXPECT_FALSE(pilot.shown("HUD/DropButton")) << "the hand is empty and still offers a drop";
    }
    ASSERT_NO_FATAL_FAILURE(take_here("EngineWorks/Battery", "bat"));
    if (lab_detour) {
        // Each fitting asks for its own item while the other is in the hand.
        ASSERT_NO_FATAL_FAILURE(look_from_near("EngineWorks/GasFitting/Fitting", "gasf"));
    }
    ASSERT_NO_FATAL_FAILURE(use_at("EngineWorks/BatterySocket/Socket", "batf", "HUD/BatteryButton"));
    ASSERT_NO_FATAL_FAILURE(take_here("EngineWorks/GasCan", "gas"));
    if (lab_detour) {
        ASSERT_NO_FATAL_FAILURE(look_from_near("EngineWorks/BatterySocket/Socket", "batf"));
    }
    ASSERT_NO_FATAL_FAILURE(use_at("EngineWorks/GasFitting/Fitting", "gasf", "HUD/GasButton"));
    ASSERT_TRUE(step_shown(11));

    // Step 12: the grease can dropped on its mark.
    ASSERT_NO_FATAL_FAILURE(take("GreaseCan", "greasecan", places[1]));
    const Vec3 mark = pilot.find("EngineWorks/GreaseMark/Point")->placement().position();
    ASSERT_TRUE(pilot.walk_to(Vec3(mark.x, -0.1f, mark.z)));
    ASSERT_TRUE(pilot.look_at(pilot.player_feet() + pilot.find("Player")->placement().forward() * 0.4f));
    ASSERT_TRUE(pilot.tap("HUD/DropButton"));
    ASSERT_TRUE(step_shown(12));

    // Steps 13 and 14: into the dome; the green stone first is refused, then blue, green, red.
    const Vec3 dome = pilot.find("DomeWorks/Entry/Volume")->placement().position();
    ASSERT_TRUE(pilot.walk_to(Vec3(dome.x, -0.1f, dome.z)));
    ASSERT_TRUE(step_shown(13));
    ASSERT_NO_FATAL_FAILURE(press("HUD/StoneBlue"));
    ASSERT_NO_FATAL_FAILURE(press("HUD/StoneRed"));
    ASSERT_TRUE(pilot.shown("HUD/StonesRefused")) << "red after blue was not refused";
    ASSERT_FALSE(pilot.shown("DomeWorks/Stand1/Stone")) << "the refused order left a stone set";
    for (const char* stone : {"HUD/StoneBlue", "HUD/StoneGreen", "HUD/StoneRed"}) ASSERT_NO_FATAL_FAILURE(press(stone));
    ASSERT_TRUE(step_shown(14));

    // Step 15: the stone mask into the lift's mold.
    ASSERT_NO_FATAL_FAILURE(take_here("DomeWorks/MaskSwitch/Mask", "CurseRemover"));
    ASSERT_NO_FATAL_FAILURE(use_at("TowerWorks/Lift/Frame/Mold", "Curseremovingframe", "HUD/CursePlaceButton"));
    ASSERT_TRUE(step_shown(15));

    // Steps 16 and 17: the hammer up to the first floor, the planks broken, the sword taken.
    ASSERT_NO_FATAL_FAILURE(take("Hammer", "hammer", places[4]));
    ASSERT_TRUE(pilot.walk_to(on_car()));
    ASSERT_NO_FATAL_FAILURE(ride("HUD/LiftUp"));
    ASSERT_NO_FATAL_FAILURE(use_at("TowerWorks/SwordCase/Planks", "Planks", "HUD/Hammerbutton"));
    ASSERT_TRUE(step_shown(16));
    if (layout == kCubesInLayout) {
        ASSERT_NO_FATAL_FAILURE(empty_hand());
        for (const char* cube : {"Cube1", "Cube2"}) {
            const std::string path = std::string("TowerWorks/") + cube;
            ASSERT_NO_FATAL_FAILURE(take_and_drop(path, cube == std::string("Cube1") ? "cubeone" : "cubetwo", pilot.find(path)->placement().position()));
        }
    }
    const Vec3 sword = pilot.find("TowerWorks/SwordReach/Zone")->placement().position();
    ASSERT_TRUE(pilot.walk_to(Vec3(sword.x, feet_height(), sword.z)));
    ASSERT_TRUE(step_shown(17));

    // The doors the walk met were opened by their buttons.
    if (layout == kDoorsInLayout) {
        const door_tag_manager& doors = *pilot.find("Mechanisms/Doors")->get_part<door_tag_manager>();
        EXPECT_TRUE(doors.isOpened1 && doors.isOpened2 && doors.isOpened2_1 && doors.isOpened2_2 && doors.isOpened3_1)
            << "a door's button was shown and the door stayed shut";
    }

    // Home: down, and back to the hall where the player woke; the ending leads to the menu.
    ASSERT_TRUE(pilot.walk_to(on_car()));
    ASSERT_NO_FATAL_FAILURE(ride("HUD/LiftDown"));
    ASSERT_TRUE(pilot.walk_to(planner->start()->position));
    ASSERT_TRUE(pilot.wait_until([&] { return pilot.scene_name() == "homecoming"; }, 2.0f)) << pilot.scene_name();
    pilot.screenshot("home");
    std::cerr << "layout " << layout << ": home after " << pilot.seconds() << " s of game time\n";
    pilot.frames(3);
    ASSERT_TRUE(pilot.tap("Canvas/Menu"));
    ASSERT_TRUE(pilot.wait_until([&] { return pilot.scene_name() == "menu"; }, 5.0f));

    // Every row this run stands for was seen as the table has it.
    for (const auto& [tag, run] : kRowChecks)
        if (run == kEveryRun || run == layout) prompts.require(*testing::expectation_for(tag));
}

TEST(PlaythroughPrompts, EveryRowOfTheTableIsCheckedByOneRun) {
    std::set<std::string> rows, checked;
    for (const auto& row : testing::kPromptTable) rows.insert(row.tag);
    EXPECT_EQ(rows.size(), 37u) << "two rows share a tag";
    for (const auto& [tag, run] : kRowChecks) {
        EXPECT_TRUE(checked.insert(tag).second) << tag << " is listed twice";
        EXPECT_TRUE(run == kEveryRun || (run >= 1 && run <= 6)) << tag << " is left to a run that does not exist";
    }
    EXPECT_EQ(rows, checked);
}

INSTANTIATE_TEST_SUITE_P(EveryLootLayout, Playthrough, ::testing::Range(1, 7),
                         [](const ::testing::TestParamInfo<int>& i) { return "Layout" + std::to_string(i.param); });

}  // namespace
}  // namespace he
