// The look-and-press doors: the ray, its crosshair and the door toggle's pause.

#include <gmock/gmock.h>

#include "door_ring.h"

namespace he {
namespace {

using testing::DoorRing;
using testing::kRed;
using testing::kWhite;

TEST_F(DoorRing, APressInTheFrameTheRayFirstLandsOnADoorActsAtOnce) {
    look(0, true);
    EXPECT_EQ(state("BasicDoor"), "DoorOpen");
    EXPECT_TRUE(script<BasicDoorController>("BasicDoor").doorOpen);
    EXPECT_EQ(colour("BasicCross"), kRed);
}

TEST_F(DoorRing, PressesDuringThePauseAreDroppedAndDoNotLengthenIt) {
    look(0, true);
    const auto& door = script<BasicDoorController>("BasicDoor");
    EXPECT_TRUE(door.pauseInteraction);
    wait(0.5);
    frame(true);  // half-way through the pause: dropped
    EXPECT_EQ(state("BasicDoor"), "DoorOpen");
    EXPECT_TRUE(door.doorOpen);
    wait(0.5);
    EXPECT_FALSE(door.pauseInteraction) << "the dropped press must not restart the pause";
    frame(true);
    EXPECT_EQ(state("BasicDoor"), "DoorClose");
    EXPECT_FALSE(door.doorOpen);
}

TEST_F(DoorRing, TheCrosshairTurnsWhiteOnlyOnAFrameWithNoHit) {
    look(0);
    EXPECT_EQ(colour("BasicCross"), kRed);
    EXPECT_EQ(colour("KeyCross"), kRed);  // the key ray reacts to the same tag
    EXPECT_EQ(colour("ButtonCross"), kWhite);
    look(180);  // the untagged wall, within reach and on the mask
    const auto& ray = script<BasicDoorRaycast>("View");
    EXPECT_EQ(colour("BasicCross"), kRed);
    EXPECT_TRUE(ray.isCrosshairActive);
    EXPECT_TRUE(ray.doOnce);
    look_up();
    frame();
    EXPECT_EQ(colour("BasicCross"), kWhite);
    EXPECT_FALSE(ray.isCrosshairActive);
    EXPECT_FALSE(ray.doOnce);
}

TEST_F(DoorRing, TheRayKeepsTheFirstDoorUntilAFrameWithNoHit) {
    look(0);
    look(-45, true);  // straight onto the other door: the press still goes to the first
    EXPECT_EQ(state("BasicDoor"), "DoorOpen");
    EXPECT_EQ(state("OtherDoor"), "DoorClose");
    look_up();
    frame();
    look(-45, true);
    EXPECT_EQ(state("OtherDoor"), "DoorOpen");
}

TEST_F(DoorRing, TheButtonRayWorksTheDoorOfItsButtonAndHonoursItsPause) {
    look(45, true);
    EXPECT_EQ(state("ButtonDoor"), "DoorOpen");
    EXPECT_EQ(colour("ButtonCross"), kRed);
    EXPECT_EQ(colour("BasicCross"), kWhite);  // the basic ray does not react to "DoorButton"
    wait(1.5);
    frame(true);  // inside its 2 s pause
    EXPECT_EQ(state("ButtonDoor"), "DoorOpen");
    wait(0.5);
    frame(true);
    EXPECT_EQ(state("ButtonDoor"), "DoorClose");
    EXPECT_EQ(errors(), 0u);
}

// The mask the ray is cast with: the named layer is added, and a name that
// names no layer (index -1) adds layer 31.
struct MaskCase {
    uint32_t interact;
    const char* name;
    uint32_t cast;
};

TEST_F(DoorRing, TheNamedLayerIsAddedToTheMask) {
    host.layers().set(8, "Doors");
    const MaskCase cases[] = {
        {0b1, "Doors", 0b1 | 1u << 8},
        {0b1, "NoSuchLayer", 0b1 | 1u << 31},
        {0b1, "", 0b1 | 1u << 31},
        {0b1, "Default", 0b1},
        {0, "UI", 1u << 5},
    };
    auto& ray = script<BasicDoorRaycast>("View");
    for (const MaskCase& c : cases) {
        ray.layerMaskInteract.bits = c.interact;
        ray.exludeLayerName = c.name;
        EXPECT_EQ(ray.cast_mask().bits, c.cast) << "'" << c.name << "'";
    }
}

TEST_F(DoorRing, AnExclusionNameThatNamesNoLayerLetsTheRayHitLayer31) {
    look(135, true);  // the door on layer 31; the mask itself holds only layer 0
    EXPECT_EQ(state("HighDoor"), "DoorOpen");
}

TEST_F(DoorRing, AnExclusionNameThatNamesALayerLeavesLayer31Out) {
    host.layers().set(8, "Doors");
    look(135, true);
    EXPECT_EQ(state("HighDoor"), "DoorClose");
    EXPECT_EQ(colour("BasicCross"), kWhite);
}

}  // namespace
}  // namespace he
