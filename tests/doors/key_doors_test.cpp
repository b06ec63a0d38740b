// Key doors: locked until the red key is taken, the locked notice, and the
// key vanishing under the ray.

#include <gmock/gmock.h>

#include "door_ring.h"

namespace he {
namespace {

using testing::DoorRing;
using testing::kRed;
using testing::kWhite;

class KeyDoors : public DoorRing {
protected:
    // A key item finds its door on its first frame, which may come after the ray's: let one frame pass.
    void SetUp() override {
        DoorRing::SetUp();
        look_up();
        frame();
    }
    bool has_red_key() { return script<KeyDoorInventory>("Inventory").hasRedKey; }
    bool notice() { return obj("HUD/Locked").active_self(); }
};

TEST_F(KeyDoors, TheDoorSaysLockedUntilTheKeyIsTakenThenOpens) {
    look(90, true);
    EXPECT_TRUE(notice());
    EXPECT_EQ(state("KeyDoor"), "DoorClose");
    EXPECT_FALSE(script<KeyDoorController>("KeyDoor").doorOpen);
    look_up();
    frame();
    look(-90, true);
    EXPECT_TRUE(has_red_key());
    EXPECT_FALSE(obj("RedKey").active_self());
    look_up();
    frame();
    look(90, true);
    EXPECT_EQ(state("KeyDoor"), "DoorOpen");
    EXPECT_EQ(errors(), 0u);
}

TEST_F(KeyDoors, TwoPressesInsideTheNoticeTimeHideItOneNoticeTimeAfterTheFirst) {
    look(90, true);
    const double first = host.time().now();
    wait(0.5);
    frame(true);  // the ray never left the door: this press goes to it too
    EXPECT_TRUE(notice());
    EXPECT_FALSE(script<KeyDoorController>("KeyDoor").pauseInteraction) << "the locked path takes no pause";
    while (host.time().now() < first + 1.0 - 1e-6) {
        EXPECT_TRUE(notice()) << "at " << host.time().now() - first;
        frame();
    }
    EXPECT_FALSE(notice()) << "the first showing ends at " << host.time().now() - first;
    wait(0.6);  // past the end of the second showing
    EXPECT_FALSE(notice());
}

TEST_F(KeyDoors, TheTakenKeyVanishesAndTheCrosshairTurnsWhiteOnTheNextFrame) {
    look(-90, true);
    EXPECT_FALSE(obj("RedKey").active_self());
    EXPECT_EQ(colour("KeyCross"), kRed);
    frame();  // nothing left where the key was
    EXPECT_EQ(colour("KeyCross"), kWhite);
    EXPECT_FALSE(script<KeyDoorRaycast>("View").isCrosshairActive);
}

TEST_F(KeyDoors, PressesStillGoToTheVanishedKeyUntilTheRayHitsNothing) {
    look(-90, true);
    look(90, true);  // straight from the key's place onto the door, without a frame of no hit
    EXPECT_EQ(state("KeyDoor"), "DoorClose");
    EXPECT_FALSE(notice()) << "the press went to the key, not the door";
    look_up();
    frame();
    look(90, true);
    EXPECT_EQ(state("KeyDoor"), "DoorOpen");
}

TEST_F(KeyDoors, ARedDoorWithoutADoorControllerDoesNothingEvenWhenMarkedAsAKey) {
    look(-135, true);
    EXPECT_TRUE(obj("BareRedDoor").active_self());
    EXPECT_FALSE(has_red_key());
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace he
