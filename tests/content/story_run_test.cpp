// The story from its first scene: the menu's start control leads through the
// intro into the game, the way out of the game (giving up after the last
// day) leads to the death screen and back to the menu, and quitting from the
// pause lets time run again, so the intro still moves on.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "content/story_dump.h"

namespace he {
namespace {

using testing::complaints;
using testing::run_story;
using testing::shown;

TEST(StoryRun, TheStartControlLeadsThroughTheIntroIntoTheGame) {
    // Start pressed at 0.5 s; the intro holds 2 s of game time, so the game comes near 2.5 s.
    struct Stop {
        double seconds;
        const char* scene;
    };
    for (const Stop& s : {Stop{0.45, "menu"}, Stop{1.0, "intro"}, Stop{2.45, "intro"}, Stop{2.6, "game"}, Stop{6.0, "game"}}) {
        SCOPED_TRACE(s.seconds);
        const nlohmann::json dump = run_story(0, s.seconds, "press_start.json");
        EXPECT_EQ(dump["scene"], s.scene);
        EXPECT_EQ(complaints(dump), std::vector<std::string>{});
    }
    // The game got going on its own clock: the loot is out and the story has begun.
    const nlohmann::json game = run_story(0, 6.0, "press_start.json");
    EXPECT_EQ(testing::label_text(game, "HUD/TaskText"), "Find Plasma Key, Check your MAPS");
    EXPECT_GE(testing::dumped_fields(game, "HUD/Map", "MapManager")["randomNum"].get<int>(), 1);
}

TEST(StoryRun, GivingUpAfterTheLastDayReachesTheDeathScreenAndItLeadsBackToTheMenu) {
    const nlohmann::json offered = run_story(2, 18.4, "give_up_and_back.json");
    EXPECT_EQ(testing::label_text(offered, "HUD/Day"), "*_*");
    EXPECT_TRUE(shown(offered, "HUD/WatchAd"));

    const nlohmann::json ending = run_story(2, 21.9, "give_up_and_back.json");
    EXPECT_EQ(ending["scene"], "ending");

    // Continue at 19 s and the ad closed at 19.5 s: the game waited under it,
    // so the menu comes three seconds after the close. The ending
    // interstitial's follow-up names an operation its controller lacks; that
    // one warning is known.
    EXPECT_EQ(run_story(2, 22.3, "give_up_and_back.json")["scene"], "ending");
    const nlohmann::json menu = run_story(2, 22.7, "give_up_and_back.json");
    EXPECT_EQ(menu["scene"], "menu");
    EXPECT_THAT(complaints(menu), ::testing::ElementsAre(::testing::HasSubstr("'StartGame'")));
}

TEST(StoryRun, QuittingFromThePauseLetsTimeRunSoTheIntroMovesOnAgain) {
    // Paused from 1 s to 2 s, then the menu, the start at 2.5 s, its ad closed
    // at 2.75 s, the intro's 2 s of game time from then.
    const nlohmann::json paused = run_story(2, 1.9, "pause_and_quit.json");
    EXPECT_EQ(paused["time_scale"], 0.0);
    EXPECT_TRUE(shown(paused, "HUD/PauseMenu"));

    EXPECT_EQ(run_story(2, 4.6, "pause_and_quit.json")["scene"], "intro");
    const nlohmann::json back = run_story(2, 5.0, "pause_and_quit.json");
    EXPECT_EQ(back["scene"], "game");
    EXPECT_EQ(back["time_scale"], 1.0);
    EXPECT_EQ(complaints(back), std::vector<std::string>{});
}

}  // namespace
}  // namespace he
