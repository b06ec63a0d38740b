// Trigger doors: the player walking in plays the door's state once.

#include <gtest/gtest.h>

#include <string>

#include "core/animation/animator.h"
#include "core/scene_object.h"
#include "support/host_fixture.h"

namespace he {
namespace {

// Loads a scene of trigger volumes around one door and checks which entries change the door's
// animator state and which volumes switch themselves off. Each test moves an object by setting its
// position, runs one frame so that physics notices, then reads the door's state and the volume's
// active flag.
constexpr float kTriggerDoorFrame = 0.02f;  // one physics tick per frame

class TriggerDoors : public testing::HostTest {
protected:
    TriggerDoors() {
        Problems p = host.load_scene_file(std::string(HE_TEST_DATA) + "/doors/fixtures/trigger_doors.json");
        EXPECT_TRUE(p.empty()) << p.format();
        frames(1, kTriggerDoorFrame);
    }
    void put(const std::string& what, Vec3 to) {
        at(what).placement().set_position(to);
        frames(1, kTriggerDoorFrame);
    }
    std::string door() { return std::string(at("Door").get_part<Animator>()->current_state()); }
    // A volume that has fired shows it by its own object being inactive, so the active flag stands
    // for "can still fire".
    bool armed(const std::string& volume) { return at(volume).active_self(); }
};

TEST_F(TriggerDoors, AVolumeWithBothFlagsOpensOnceAndSwitchesOff) {
    put("Player", {10, 1.005f, 0});
    EXPECT_EQ(door(), "DoorOpen");
    EXPECT_FALSE(armed("Both"));
}

TEST_F(TriggerDoors, AVolumeWithNeitherFlagNeverFiresAndStaysArmed) {
    put("Player", {20, 1.005f, 0});
    // Stepping back to x = 0 makes the next move a fresh entry rather than a continued stay.
    put("Player", {0, 1.005f, 0});
    put("Player", {20, 1.005f, 0});
    EXPECT_EQ(door(), "Idle");
    EXPECT_TRUE(armed("Neither"));
}

TEST_F(TriggerDoors, OnlyThePlayerSetsAVolumeOff) {
    put("Crate", {30, 1, 0});
    EXPECT_EQ(door(), "Idle");
    EXPECT_TRUE(armed("CloseOnly"));
    // The crate still stands at z = 0, so the player goes in beside it at z = 1.
    put("Player", {30, 1.005f, 1});
    EXPECT_EQ(door(), "DoorClose");
    EXPECT_FALSE(armed("CloseOnly"));
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace he
