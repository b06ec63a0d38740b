// The carried-item room played through the runner: the dumps after chosen
// frames of one timeline show each step of the way.

#include <gmock/gmock.h>

#include <cmath>

#include "runner_dump.h"

namespace he {
namespace {

using testing::DumpView;
using testing::kItemsScene;
using testing::run_dump;
using ::testing::IsEmpty;

DumpView at_frame(const std::string& timeline, int frame) { return DumpView(run_dump(kItemsScene, timeline, frame)); }

const char* const kManager = "Interaction";

TEST(ItemsScene, TheRedKeyGoesFromPromptToHandToThePlasmaPanel) {
    // Frame 30 ends at 0.5 s: the press comes after it, so the key is still on its shelf.
    const DumpView pressed = at_frame("pick_key_then_panel.json", 30);
    EXPECT_EQ(pressed.text("HUD/Prompt"), "Plasma Key");
    EXPECT_TRUE(pressed.shown("HUD/PickButton"));
    EXPECT_TRUE(pressed.shown("HUD/CrossHairActive"));
    EXPECT_FALSE(pressed.shown("HUD/CrossHairIdle"));
    EXPECT_TRUE(pressed.shown("HUD/DropButton"));  // shown at the press, before anything is taken
    EXPECT_TRUE(pressed.has("Items/RedKey"));
    EXPECT_EQ(pressed.fields(kManager, "PickupManager")["picked"], true);
    EXPECT_EQ(pressed.fields(kManager, "PickupManager")["plasmakeyinhand"], false);

    const DumpView taken = at_frame("pick_key_then_panel.json", 31);
    ASSERT_TRUE(taken.has("Player/Camera/Hand/RedKey"));
    const auto& pm = taken.fields(kManager, "PickupManager");
    EXPECT_EQ(pm["plasmakeyinhand"], true);
    EXPECT_EQ(pm["AlreadyInHand"], true);
    EXPECT_EQ(pm["dropable"], true);
    EXPECT_EQ(pm["picked"], false);
    EXPECT_EQ(pm["Col"], "Player/Camera/Hand/RedKey");
    const auto key = taken.position("Player/Camera/Hand/RedKey");
    const auto hand = taken.position("Player/Camera/Hand");
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(key[i], hand[i], 1e-4);
    EXPECT_EQ(taken.fields("Player/Camera/Hand/RedKey", "BoxCollider")["enabled"], false);
    EXPECT_EQ(taken.fields("Player/Camera/Hand/RedKey", "RigidBody")["useGravity"], false);

    // The next ray passes the taken key and meets the board behind, out of reach: the prompt line stays.
    const DumpView past = at_frame("pick_key_then_panel.json", 32);
    EXPECT_TRUE(past.shown("HUD/CrossHairIdle"));
    EXPECT_FALSE(past.shown("HUD/CrossHairActive"));
    EXPECT_FALSE(past.shown("HUD/PickButton"));
    EXPECT_EQ(past.text("HUD/Prompt"), "Plasma Key");

    // Turned 90 degrees right: the panel takes the key.
    const DumpView panel = at_frame("pick_key_then_panel.json", 90);
    EXPECT_EQ(panel.text("HUD/Prompt"), "Plasma Panel");
    EXPECT_TRUE(panel.shown("HUD/panelBtn"));
    EXPECT_TRUE(panel.shown("HUD/CrossHairActive"));
    EXPECT_TRUE(panel.has("Player/Camera/Hand/RedKey"));
    EXPECT_THAT(panel.problems(), IsEmpty());
}

TEST(ItemsScene, ADroppedKeyFallsUnderGravityAlongTheView) {
    // The drop is pressed after frame 90.
    const DumpView held = at_frame("drop_key.json", 89);
    ASSERT_TRUE(held.has("Player/Camera/Hand/RedKey"));
    const auto start = held.position("Player/Camera/Hand/RedKey");
    // The view after turning 135 degrees left from +z.
    const float view_x = -std::sqrt(0.5f), view_z = -std::sqrt(0.5f);

    // A quarter second later: about 0.5 units along the view, a third of a unit lower, and nothing sideways.
    const DumpView falling = at_frame("drop_key.json", 105);
    ASSERT_TRUE(falling.has("RedKey"));  // a root again
    const auto p = falling.position("RedKey");
    const float dx = p[0] - start[0], dz = p[2] - start[2];
    EXPECT_NEAR(dx * view_x + dz * view_z, 0.5f, 0.05f);
    EXPECT_NEAR(dx * view_z - dz * view_x, 0.0f, 0.01f);
    EXPECT_NEAR(p[1] - start[1], -0.5f * 9.81f * 0.25f * 0.25f, 0.06f);
    EXPECT_EQ(falling.fields("RedKey", "RigidBody")["useGravity"], true);
    EXPECT_EQ(falling.fields("RedKey", "BoxCollider")["enabled"], true);
    const auto& pm = falling.fields(kManager, "PickupManager");
    EXPECT_EQ(pm["AlreadyInHand"], false);
    EXPECT_EQ(pm["plasmakeyinhand"], false);
    EXPECT_EQ(pm["Prb"], "RedKey");
    EXPECT_FALSE(falling.shown("HUD/DropButton"));

    // Two seconds on it lies on the floor, further along the same line.
    const DumpView landed = at_frame("drop_key.json", 210);
    const auto rest = landed.position("RedKey");
    EXPECT_NEAR(rest[1], 0.1f, 0.02f);
    EXPECT_GT((rest[0] - start[0]) * view_x + (rest[2] - start[2]) * view_z, 0.5f);
    EXPECT_THAT(landed.problems(), IsEmpty());
}

TEST(ItemsScene, TheTntIsSetAtItsPlaceAndBlownUpWithTheRemote) {
    const DumpView facing = at_frame("tnt_blast.json", 36);
    EXPECT_EQ(facing.text("HUD/Prompt"), "A Big sized TNT !!!");
    EXPECT_TRUE(facing.shown("HUD/PickButton"));

    // Once the TNT is in the hand the ray reaches the place behind it.
    const DumpView carried = at_frame("tnt_blast.json", 47);
    EXPECT_TRUE(carried.has("Player/Camera/Hand/TNT"));
    EXPECT_EQ(carried.text("HUD/Prompt"), "Place TNT");
    EXPECT_TRUE(carried.shown("HUD/tntplacebtn"));
    EXPECT_EQ(carried.fields(kManager, "PickupManager")["tntinhand"], true);

    const DumpView placed = at_frame("tnt_blast.json", 48);
    EXPECT_FALSE(placed.has("Player/Camera/Hand/TNT"));
    EXPECT_FALSE(placed.has("TNT"));
    EXPECT_TRUE(placed.shown("TNTPlace/PlacedTNT"));
    EXPECT_FALSE(placed.shown("TNTPlace/Frame"));
    EXPECT_EQ(placed.fields("TNTPlace", "TNT")["IsPlaced"], true);
    EXPECT_EQ(placed.fields(kManager, "PickupManager")["AlreadyInHand"], false);
    EXPECT_EQ(placed.fields(kManager, "PickupManager")["tntinhand"], false);

    const DumpView armed = at_frame("tnt_blast.json", 102);
    EXPECT_TRUE(armed.has("Player/Camera/Hand/Remote"));
    EXPECT_TRUE(armed.shown("HUD/boomBtn"));
    EXPECT_EQ(armed.fields(kManager, "PickupManager")["remoteinhand"], true);
    EXPECT_EQ(armed.fields("TNTPlace", "TNT")["Isactive"], true);
    EXPECT_FALSE(armed.has("Rubble"));
    EXPECT_FALSE(armed.has("TNTPlace/PlacedTNT"));
    EXPECT_TRUE(armed.shown("RubbleBroken"));
    EXPECT_TRUE(armed.shown("TNTPlace/Blast"));
    EXPECT_THAT(armed.problems(), IsEmpty());
}

}  // namespace
}  // namespace he
