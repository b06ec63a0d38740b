// The game's mechanisms played as a person would: from the respawn point the
// player walks and looks with the two thumbs, taps the world for the door
// ray's action key and presses only the buttons that are shown (a press on a
// hidden button is a warning in the log, and the runs allow none).

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "content/story_dump.h"
#include "support/expect_near.h"

namespace he {
namespace {

using testing::complaints;
using testing::dumped_fields;
using testing::label_text;
using testing::position_of;
using testing::run_story;
using testing::shown;

constexpr int kGame = 2;

// A seed that lays the loot out in layout 1 (the red key near the respawn
// point), found by trying: which seed draws it moves with every script that draws numbers.
int layout_one_seed() {
    static const int seed = [] {
        for (int s = 0; s < 64; ++s)
            if (dumped_fields(run_story(kGame, 1.1, "", s), "HUD/Map", "MapManager")["randomNum"] == 1) return s;
        ADD_FAILURE() << "no seed below 64 draws layout 1";
        return 0;
    }();
    return seed;
}

float yaw(const nlohmann::json& dump, const std::string& path) {
    return testing::dumped_object(dump, path)["euler_angles"][1].get<float>();
}

TEST(MechanismsRun, EachDoorButtonOpensItsDoorOnce) {
    const nlohmann::json dump = run_story(kGame, 13.0, "mechanisms_doors.json");
    EXPECT_THAT(complaints(dump), ::testing::IsEmpty());
    const auto& doors = dumped_fields(dump, "Mechanisms/Doors", "door_tag_manager");
    for (const char* flag : {"isOpened1", "isOpened2", "isOpened2_1", "isOpened2_2", "isOpened3_1"}) EXPECT_EQ(doors[flag], true) << flag;
    EXPECT_EQ(doors["isOpened3"], false) << "no button opens the door without a prompt";
    for (const char* door : {"Door1", "Door2", "Door3", "Door4"}) EXPECT_NEAR(yaw(dump, std::string("Mechanisms/Doors/") + door), 80, 1e-3) << door;
    EXPECT_NEAR(yaw(dump, "Mechanisms/Doors/MainDoor"), 70, 1e-3);
    EXPECT_NEAR(yaw(dump, "Mechanisms/Doors/Door5"), 0, 1e-3);
    EXPECT_EQ(label_text(dump, "HUD/Prompt"), "Main Door");
}

TEST(MechanismsRun, TheLockedDoorShowsItsNoticeUntilTheKeyCardIsTakenThenSwingsOpen) {
    // Tried at 10.8 s: the notice for a second.
    const nlohmann::json locked = run_story(kGame, 11.3, "mechanisms_locked_door.json");
    EXPECT_TRUE(shown(locked, "HUD/DoorLocked"));
    EXPECT_EQ(dumped_fields(locked, "Mechanisms/KeyDoors/LockedDoor", "KeyDoorController")["doorOpen"], false);
    // The card taken by a tap at 13.4 s.
    const nlohmann::json taken = run_story(kGame, 13.6, "mechanisms_locked_door.json");
    EXPECT_FALSE(shown(taken, "HUD/DoorLocked"));
    EXPECT_FALSE(shown(taken, "Mechanisms/KeyDoors/RedKeyCard"));
    EXPECT_EQ(dumped_fields(taken, "Mechanisms/KeyDoors", "KeyDoorInventory")["hasRedKey"], true);
    // Opened by a tap at 15.5 s: half-way through its swing a quarter of a second later, open after half a second.
    const nlohmann::json swinging = run_story(kGame, 15.75, "mechanisms_locked_door.json");
    const float mid = yaw(swinging, "Mechanisms/KeyDoors/LockedDoor");
    EXPECT_GT(mid, 20.0f);
    EXPECT_LT(mid, 70.0f);
    const nlohmann::json open = run_story(kGame, 16.3, "mechanisms_locked_door.json");
    EXPECT_EQ(dumped_fields(open, "Mechanisms/KeyDoors/LockedDoor", "KeyDoorController")["doorOpen"], true);
    EXPECT_NEAR(yaw(open, "Mechanisms/KeyDoors/LockedDoor"), 90, 1e-3);
    EXPECT_FALSE(shown(open, "HUD/DoorLocked"));
    EXPECT_THAT(complaints(open), ::testing::IsEmpty());
}

TEST(MechanismsRun, UseKeyAtThePlasmaPanelOpensTheGarageGate) {
    const nlohmann::json dump = run_story(kGame, 10.5, "mechanisms_gate.json", layout_one_seed());
    EXPECT_THAT(complaints(dump), ::testing::IsEmpty());
    EXPECT_EQ(label_text(dump, "HUD/Prompt"), "Plasma Panel");
    EXPECT_EQ(dumped_fields(dump, "Interaction", "PickupManager")["plasmakeyinhand"], true);
    EXPECT_FALSE(shown(dump, "Mechanisms/GarageGate/Closed"));
    EXPECT_TRUE(shown(dump, "Mechanisms/GarageGate/Open"));
}

TEST(MechanismsRun, TheTrapdoorTheWheelTheLetterMoldsAndTheLadderDoWhatTheirButtonsSay) {
    // At the wheel, after its two turns: the trapdoor behind is open and its button gone.
    const nlohmann::json wheel = run_story(kGame, 9.4, "mechanisms_east.json", layout_one_seed());
    EXPECT_THAT(complaints(wheel), ::testing::IsEmpty());
    EXPECT_TRUE(dumped_fields(wheel, "Mechanisms/Trapdoor", "Trapdoor_corol")["animator"].is_string());
    // The lid stands lifted by 100 degrees, which Euler angles in [0, 360) report as (280, 180, 180).
    const nlohmann::json& lid = testing::dumped_object(wheel, "Mechanisms/Trapdoor/Hinge")["euler_angles"];
    EXPECT_NEAR(lid[0].get<float>(), 280, 1e-2);
    EXPECT_NEAR(lid[1].get<float>(), 180, 1e-2);
    EXPECT_FALSE(shown(wheel, "HUD/TrapdoorButton"));
    EXPECT_TRUE(shown(wheel, "HUD/WheelButton"));
    EXPECT_TRUE(shown(wheel, "Mechanisms/Wheel/Main1"));
    EXPECT_FALSE(shown(wheel, "Mechanisms/Wheel/Local2"));
    EXPECT_TRUE(shown(wheel, "Mechanisms/Wheel/GreenLight"));
    EXPECT_FALSE(shown(wheel, "Mechanisms/Wheel/RedLight"));
    EXPECT_EQ(dumped_fields(wheel, "Mechanisms/Wheel", "PasswordScrool")["current"], 2);

    const nlohmann::json end = run_story(kGame, 23.0, "mechanisms_east.json", layout_one_seed());
    EXPECT_THAT(complaints(end), ::testing::IsEmpty());
    for (const char* letter : {"B", "R", "A", "I", "N"})
        EXPECT_TRUE(shown(end, std::string("Mechanisms/LetterMolds/") + letter + "/Letter")) << letter;
    testing::expect_near(position_of(end, "Player"), Vec3(4.251228f, 0.5799999f, -3.470279f));
    EXPECT_FALSE(shown(end, "HUD/LadderButton")) << "the climb carried the player out of the ladder's zone";
}

}  // namespace
}  // namespace he
