// The game scene's pieces working together in whole runs: the loot layout
// and the first objective with its marker, a scare set off by walking into
// it, and the trap's kill that wakes the player in the cellar and the way
// back up, on the first trip and on a later one.

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "content/story_dump.h"
#include "enemy/bgtrig.h"
#include "enemy/enemy_control.h"
#include "objectives/loot_system.h"
#include "support/expect_near.h"

namespace he {
namespace {

using testing::complaints;
using testing::expect_near;
using testing::label_text;
using testing::position_of;
using testing::run_story;
using testing::shown;

constexpr int kGame = 2;

const char* const kLootItems[] = {"Loot/TNT", "Loot/GreaseCan", "Loot/BoomRemote", "Loot/ScrewDriver",
                                  "Loot/Hammer", "Loot/RedKey", "Loot/GoldKey"};
const char* const kMarkers[] = {"PlasmakeyMarker1", "PlasmakeyMarker2", "PlasmakeyMarker3", "PlasmakeyMarker4",
                                "PlasmakeyMarker5", "PlasmakeyMarker6", "UsageOfPlasma",    "TunnelMarker",
                                "TempleMarker",     "TowerMarker",      "GreaseMarker"};

// The names of the map's markers that are shown.
std::vector<std::string> shown_markers(const nlohmann::json& dump) {
    std::vector<std::string> out;
    for (const char* m : kMarkers)
        if (shown(dump, std::string("HUD/Map/") + m)) out.push_back(m);
    return out;
}

TEST(GameScene, ASecondInTheLootLiesInTheLayoutDrawnAndStepOneMarksItsRedKey) {
    std::set<int> drawn;
    for (int seed = 0; seed < 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Laid out at 1 s; the story's first step comes at 1.2 s.
        const nlohmann::json laid = run_story(kGame, 1.1, "", seed);
        const int layout = testing::dumped_fields(laid, "HUD/Map", "MapManager")["randomNum"].get<int>();
        ASSERT_GE(layout, 1);
        ASSERT_LE(layout, 6);
        drawn.insert(layout);
        for (size_t i = 0; i < std::size(kLootItems); ++i) {
            SCOPED_TRACE(kLootItems[i]);
            expect_near(position_of(laid, kLootItems[i]), loot_system::kLayouts[layout - 1][i], 1e-3f);
        }
        EXPECT_EQ(label_text(laid, "HUD/TaskText"), "");
        EXPECT_EQ(shown_markers(laid), std::vector<std::string>{});

        const nlohmann::json told = run_story(kGame, 1.5, "", seed);
        EXPECT_EQ(label_text(told, "HUD/TaskText"), "Find Plasma Key, Check your MAPS");
        EXPECT_TRUE(shown(told, "HUD/MapNotifier"));
        EXPECT_FALSE(shown(told, "HUD/liftImage"));
        EXPECT_EQ(shown_markers(told), std::vector<std::string>{"PlasmakeyMarker" + std::to_string(layout)});
        // The loot rests where it was put.
        expect_near(position_of(told, "Loot/RedKey"), loot_system::kLayouts[layout - 1][5], 1e-3f);
        EXPECT_EQ(complaints(told), std::vector<std::string>{});
    }
    EXPECT_GT(drawn.size(), 1u) << "every seed drew the same layout";
}

TEST(GameScene, WalkingAheadLeavesTheEntranceAndSetsOffTheHallScare) {
    const nlohmann::json entered = run_story(kGame, 2.5, "walk_into_hall.json");
    EXPECT_TRUE(shown(entered, "HUD/FloorMessage"));  // left the entrance floor
    EXPECT_EQ(testing::dumped_fields(entered, "Scares/HallScare", "bgutrig")["AlreadyExperinced"], true);
    EXPECT_TRUE(shown(entered, "Apparitions/HallFigure"));
    expect_near(position_of(entered, "Apparitions/HallFigure"), {-32.6f, 0.9f, 1.5f});
    EXPECT_FALSE(shown(entered, "Walls/HallShutter"));
    // The scares elsewhere stay armed.
    EXPECT_FALSE(shown(entered, "Apparitions/KitchenFigure"));
    EXPECT_FALSE(shown(entered, "Apparitions/PantryFigure"));
    EXPECT_TRUE(shown(entered, "Walls/PantryWall"));

    // The entry came near 1.1 s: the way back shuts at 4 s, the figure leaves at 7 s.
    const nlohmann::json shut = run_story(kGame, 5.5, "walk_into_hall.json");
    EXPECT_TRUE(shown(shut, "Walls/HallShutter"));
    EXPECT_TRUE(shown(shut, "Apparitions/HallFigure"));
    const nlohmann::json gone = run_story(kGame, 8.5, "walk_into_hall.json");
    EXPECT_FALSE(shown(gone, "Apparitions/HallFigure"));
    expect_near(position_of(gone, "Apparitions/HallFigure"), {-0.02f, 0.0197f, 4.28f});
    EXPECT_EQ(complaints(gone), std::vector<std::string>{});
}

TEST(GameScene, TheTrapKillsWakesThePlayerInTheCellarAndTheWayOutLeadsBack) {
    // The player reaches the trap near 2.85 s.
    const nlohmann::json killed = run_story(kGame, 4.5, "trap_and_cellar.json");
    EXPECT_TRUE(shown(killed, "HUD/DeadUI"));
    EXPECT_EQ(label_text(killed, "HUD/Day"), "2");
    EXPECT_TRUE(shown(killed, "Player/Camera"));  // the triggered kill keeps the player's view

    const nlohmann::json woken = run_story(kGame, 11.5, "trap_and_cellar.json");
    expect_near(position_of(woken, "Player"), bgtrig::kDestination);
    EXPECT_NEAR(testing::dumped_object(woken, "Player")["euler_angles"][1].get<float>(), bgtrig::kTurnDegrees, 1e-3f);
    EXPECT_TRUE(shown(woken, "Apparitions/CellarFigure"));
    expect_near(position_of(woken, "Apparitions/CellarFigure"), {-22.0f, -8.6f, 7.5f});
    EXPECT_TRUE(shown(woken, "HUD/KillUI"));
    EXPECT_FALSE(shown(woken, "HUD/CellarExit"));

    // Three seconds after the figure shows, its animation brings up the way out.
    const nlohmann::json offered = run_story(kGame, 15.0, "trap_and_cellar.json");
    EXPECT_TRUE(shown(offered, "HUD/CellarExit"));

    // Climbed out at 15.5 s, the death screen cleared at 16 s.
    const nlohmann::json back = run_story(kGame, 16.5, "trap_and_cellar.json");
    expect_near(position_of(back, "Player"), enemy_control::kRespawnPoint);
    EXPECT_FALSE(shown(back, "Apparitions/CellarFigure"));
    EXPECT_TRUE(shown(back, "Apparitions/CellarFigureTwo"));
    EXPECT_FALSE(shown(back, "HUD/CellarExit"));
    EXPECT_FALSE(shown(back, "HUD/KillUI"));
    EXPECT_FALSE(shown(back, "HUD/DeadUI"));
    EXPECT_TRUE(shown(back, "Player/Camera"));
    EXPECT_FALSE(shown(back, "KillCam"));
    EXPECT_EQ(complaints(back), std::vector<std::string>{});
}

TEST(GameScene, ASecondTripThroughTheTrapAlsoFindsTheWayOut) {
    // The cellar's scare is spent on the first trip; on the second (the day
    // steps to 3) the player wakes in the cellar near 27.3 s, and the way out
    // pressed at 28 s only works if it was shown.
    const nlohmann::json out = run_story(kGame, 29.0, "trap_twice.json");
    EXPECT_EQ(label_text(out, "HUD/Day"), "3");
    expect_near(position_of(out, "Player"), enemy_control::kRespawnPoint);
    EXPECT_NEAR(testing::dumped_object(out, "Player")["euler_angles"][1].get<float>(), 2 * bgtrig::kTurnDegrees, 1e-3f);
    EXPECT_FALSE(shown(out, "HUD/CellarExit"));
    EXPECT_FALSE(shown(out, "HUD/KillUI"));
    EXPECT_FALSE(shown(out, "HUD/DeadUI"));
    EXPECT_EQ(complaints(out), std::vector<std::string>{});
}

}  // namespace
}  // namespace he
