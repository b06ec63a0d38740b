// The game's mechanisms in the house played as a person would: from the
// respawn point the pilot walks and looks with the two thumbs, taps the world
// for the door ray's action key and presses only the buttons that are shown.
// The routes come from the planner's copy of the level, where the doors stand
// open; the pilot opens each shut door it meets by its own button.

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "content/level_planner.h"
#include "content/pilot.h"
#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "doors/key_doors.h"
#include "interaction/door_tag_manager.h"
#include "interaction/ladders.h"
#include "interaction/password_scrool.h"
#include "support/expect_near.h"

namespace he {
namespace {

using testing::LevelPlanner;
using testing::Pilot;

constexpr float kMechanismsFps = 20.0f;

class MechanismsRun : public testing::WithLevelPlanner<> {
protected:
    void SetUp() override {
        host.log().set_echo(false);
        host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
        const Problems problems = host.load_scene_file(testing::kGameScene);
        ASSERT_TRUE(problems.empty()) << problems.format();
        pilot = std::make_unique<Pilot>(host, *planner, kMechanismsFps);
        pilot->frames(2);
    }

    // Where to stand to reach the object at `path` with the look ray; the
    // planner's copy has it where the game has it now.
    Vec3 stand_for(const std::string& path, const std::string& tag) {
        const Vec3 at = pilot->find(path)->placement().position();
        planner->find(path)->placement().set_position(at);
        planner->host().step(0.0f);
        auto v = planner->viewpoint(at, tag);
        EXPECT_TRUE(v.has_value()) << "nowhere to stand for " << path;
        return v.value_or(at);
    }
    // Walks to reach `path`, looks at it and waits for `button` to show.
    void reach(const std::string& path, const std::string& tag, const std::string& button) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(pilot->walk_to(stand_for(path, tag)));
        ASSERT_TRUE(pilot->look_at(pilot->find(path)->placement().position()));
        if (!button.empty()) {
            ASSERT_TRUE(pilot->wait_until([&] { return pilot->shown(button); }, 1.0f)) << pilot->label("HUD/Prompt");
        }
    }
    // The walkable point nearest `p` (a floor's height is the mesh's, not the slab's).
    Vec3 on_floor(Vec3 p) {
        auto on = planner->mesh()->nearest_point(p, Vec3(0.5f, 1.0f, 0.5f));
        EXPECT_TRUE(on.has_value()) << "no floor at " << Pilot::describe(p);
        return on ? on->position : p;
    }
    float yaw(const std::string& path) { return pilot->find(path)->placement().local_euler_angles().y; }

    Host host;
    std::unique_ptr<Pilot> pilot;
};

TEST_F(MechanismsRun, TheDoorsOnTheWayOpenByTheirButtonsOnce) {
    // The east hall, the kitchen, the store, the rooms north of it, the study, the court.
    for (Vec3 goal : {Vec3(-15.0f, 0.0f, -4.0f), Vec3(-5.0f, 0.0f, -18.0f), Vec3(-11.0f, 4.38f, -16.0f), Vec3(-11.0f, 4.38f, -8.0f),
                      Vec3(-35.0f, 4.38f, -4.0f), Vec3(-20.0f, -0.1f, 12.0f)}) {
        SCOPED_TRACE(Pilot::describe(goal));
        ASSERT_TRUE(pilot->walk_to(on_floor(goal)));
    }
    const door_tag_manager& doors = *pilot->find("Mechanisms/Doors")->get_part<door_tag_manager>();
    EXPECT_TRUE(doors.isOpened1 && doors.isOpened2 && doors.isOpened2_1 && doors.isOpened2_2 && doors.isOpened3_1);
    EXPECT_FALSE(doors.isOpened3) << "no button opens the door without a prompt";
    for (const char* door : {"Door1", "Door2", "Door3", "Door4"})
        EXPECT_NEAR(yaw(std::string("Mechanisms/Doors/") + door), 80, 1e-2) << door;
    EXPECT_NEAR(yaw("Mechanisms/Doors/MainDoor"), 70, 1e-2);
    EXPECT_NEAR(yaw("Mechanisms/Doors/Door5"), 0, 1e-2);
}

// The door ray keeps addressing what it first rested on for as long as it
// hits anything, so between the door and the card the view is turned out
// over the open attic, where the ray meets nothing. Every touch-down of a
// look drag is itself a press of the action key, so each tap is given only
// when the look alone did not do it.
TEST_F(MechanismsRun, TheLockedCupboardShowsItsNoticeUntilTheKeyCardIsTakenThenSwingsOpen) {
    const KeyDoorController& door = *pilot->find("Mechanisms/KeyDoors/LockedDoor")->get_part<KeyDoorController>();
    const Vec3 panel = pilot->find("Mechanisms/KeyDoors/LockedDoor/Panel")->placement().position();
    const Vec3 card = pilot->find("Mechanisms/KeyDoors/RedKeyCard")->placement().position();
    auto look_away = [&] {
        ASSERT_TRUE(pilot->look_at(pilot->find("Player/Camera")->placement().position() + Vec3(0.0f, 0.0f, 10.0f)));
    };
    const Vec3 before_door = on_floor(panel + Vec3(0.0f, -1.0f, 2.0f));
    ASSERT_TRUE(pilot->walk_to(before_door));
    ASSERT_NO_FATAL_FAILURE(look_away());
    ASSERT_TRUE(pilot->look_at(panel));
    if (!pilot->shown("HUD/DoorLocked")) pilot->tap_world();
    EXPECT_TRUE(pilot->wait_until([&] { return pilot->shown("HUD/DoorLocked"); }, 0.5f));
    EXPECT_FALSE(door.doorOpen);

    ASSERT_NO_FATAL_FAILURE(look_away());
    ASSERT_TRUE(pilot->walk_to(stand_for("Mechanisms/KeyDoors/RedKeyCard", "InteractiveObject")));
    ASSERT_NO_FATAL_FAILURE(look_away());
    ASSERT_TRUE(pilot->look_at(card));
    if (pilot->shown("Mechanisms/KeyDoors/RedKeyCard")) pilot->tap_world();
    EXPECT_TRUE(pilot->wait_until([&] { return !pilot->shown("Mechanisms/KeyDoors/RedKeyCard"); }, 0.5f));
    EXPECT_TRUE(pilot->find("Mechanisms/KeyDoors")->get_part<KeyDoorInventory>()->hasRedKey);

    ASSERT_NO_FATAL_FAILURE(look_away());
    ASSERT_TRUE(pilot->walk_to(before_door));
    ASSERT_NO_FATAL_FAILURE(look_away());
    ASSERT_TRUE(pilot->look_at(panel));
    if (!door.doorOpen) pilot->tap_world();
    EXPECT_TRUE(pilot->wait_until([&] { return door.doorOpen && yaw("Mechanisms/KeyDoors/LockedDoor") > 89.9f; }, 1.5f));
    EXPECT_FALSE(pilot->shown("HUD/DoorLocked"));
}

TEST_F(MechanismsRun, TheTrapdoorTheWheelTheLetterMoldsAndTheLadderDoWhatTheirButtonsSay) {
    ASSERT_TRUE(pilot->walk_to(on_floor(Vec3(-5.0f, 0.0f, -4.0f))));
    ASSERT_TRUE(pilot->wait_until([&] { return pilot->shown("HUD/TrapdoorButton"); }, 1.0f));
    ASSERT_TRUE(pilot->tap("HUD/TrapdoorButton"));
    // The lid lifts by 100 degrees in a second and a half.
    pilot->wait_until([] { return false; }, 1.6f);
    EXPECT_NEAR(pilot->find("Mechanisms/Trapdoor/Hinge")->placement().local_euler_angles().x, 280, 0.1);

    const Vec3 wheel = pilot->find("Mechanisms/Wheel")->placement().position();
    ASSERT_TRUE(pilot->walk_to(on_floor(Vec3(wheel.x, 0.0f, wheel.z + 2.0f))));
    ASSERT_TRUE(pilot->wait_until([&] { return pilot->shown("HUD/WheelButton"); }, 1.0f));
    ASSERT_TRUE(pilot->tap("HUD/WheelButton"));
    ASSERT_TRUE(pilot->tap("HUD/WheelButton"));
    EXPECT_EQ(pilot->find("Mechanisms/Wheel")->get_part<PasswordScrool>()->current, 2);
    EXPECT_TRUE(pilot->shown("Mechanisms/Wheel/Main1"));
    EXPECT_TRUE(pilot->shown("Mechanisms/Wheel/GreenLight"));
    EXPECT_FALSE(pilot->shown("Mechanisms/Wheel/RedLight"));

    ASSERT_NO_FATAL_FAILURE(reach("Mechanisms/LetterMolds/LetterSet", "letterset", "HUD/PickButton"));
    ASSERT_TRUE(pilot->tap("HUD/PickButton"));
    for (const char* letter : {"B", "R", "A", "I", "N"}) {
        const std::string mold = std::string("Mechanisms/LetterMolds/") + letter;
        ASSERT_NO_FATAL_FAILURE(reach(mold, letter, std::string("HUD/PasswordButton") + letter));
        ASSERT_TRUE(pilot->tap(std::string("HUD/PasswordButton") + letter));
        EXPECT_TRUE(pilot->shown(mold + "/Letter")) << letter;
    }

    ASSERT_TRUE(pilot->walk_to(on_floor(Vec3(4.2f, 0.0f, -3.47f))));
    ASSERT_TRUE(pilot->wait_until([&] { return pilot->shown("HUD/LadderButton"); }, 1.0f));
    ASSERT_TRUE(pilot->tap("HUD/LadderButton"));
    testing::expect_near(pilot->find("Player")->placement().position(), ladders::kTop, 0.05f);
}

}  // namespace
}  // namespace he
