// The player and the ghost on the game's own scene, driven by input
// timelines frame by frame as the runner drives them.

#include <nlohmann/json.hpp>

#include "runner/input_timeline.h"
#include "runner/runner.h"
#include "core/ui/label.h"
#include "enemy/enemy_control.h"
#include "support/host_fixture.h"
#include "support/temp_dir.h"

#include <fstream>
#include <sstream>

namespace he {
namespace {

const std::string kGhostHouseScene = std::string(HE_CONTENT_DIR) + "/scenes/ghost_house.json";
constexpr double kGhostHouseFrame = 1.0 / 60.0;

class GhostHouse : public testing::HostTest {
protected:
    GhostHouse() {
        Problems problems = host.load_scene_file(kGhostHouseScene);
        EXPECT_TRUE(problems.empty()) << problems.format();
    }
    SceneObject& at(const char* path) {
        SceneObject* o = scene().find(path);
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        return *o;
    }
    enemy_control& ghost() { return *at("Ghost").get_part<enemy_control>(); }
    std::string text(const char* path) { return at(path).get_part<Label>()->text(); }
    bool active(const char* path) { return at(path).active_self(); }
    Vec3 player_position() { return at("Player").placement().position(); }

    void use(const std::string& timeline_text) {
        Problems problems;
        auto t = InputTimeline::parse(timeline_text, "timeline", problems);
        ASSERT_TRUE(t) << problems.format();
        timeline = std::move(*t);
    }
    // Plays frames until `done` holds (true) or `seconds` pass (false).
    template <class Done>
    bool play_until(double seconds, Done done) {
        for (double end = timeline.clock() + seconds; timeline.clock() < end - 1e-9;) {
            timeline.play_frame(host, kGhostHouseFrame);
            if (done()) return true;
        }
        return false;
    }
    void play(double seconds) {
        play_until(seconds, [] { return false; });
    }
    // Plays on until `seconds` after the moment `since` on the timeline's clock.
    void play_to(double since, double seconds) { play(since + seconds - timeline.clock()); }
    // Puts the player right in front of the ghost, within its reach.
    void face_the_ghost() {
        Placement& g = at("Ghost").placement();
        at("Player").placement().set_position(g.position() + g.forward() * 1.5f + Vec3(0, 0.18f, 0));
    }

    InputTimeline timeline;
};

// A thumb on the left half pushed up: the player walks forward until 2 s.
const char* kWalkForward = R"({
  "events": [
    { "at": 0.1, "touch": 0, "down": [320, 200] },
    { "at": 0.2, "touch": 0, "move": [320, 420], "over": 0.2 },
    { "at": 2.0, "touch": 0, "up": true }
  ] })";

TEST_F(GhostHouse, TheGhostSeesChasesAndKillsOnItsTimeline) {
    use(kWalkForward);
    bool chased = false;
    ASSERT_TRUE(play_until(20.0, [&] {
        chased = chased || ghost().AwareOFPlayer;
        return ghost().alreadyKilled;
    })) << "no kill; the player stands at z = " << player_position().z;
    EXPECT_TRUE(chased);
    const double kill = timeline.clock();
    EXPECT_NE(player_position(), enemy_control::kRespawnPoint);
    // 0 s: the kill camera replaces the player's, the death overlay shows.
    EXPECT_TRUE(active("KillCam"));
    EXPECT_FALSE(active("Player/MainCamera"));
    EXPECT_TRUE(active("HUD/DeadUI"));
    EXPECT_EQ(text("HUD/Day"), "1");
    play_to(kill, 0.98);
    EXPECT_EQ(text("HUD/Day"), "1");
    play_to(kill, 1.01);  // 1 s: the day advances
    EXPECT_EQ(text("HUD/Day"), "2");
    play_to(kill, 3.98);
    EXPECT_FALSE(active("HUD/KillUI"));
    play_to(kill, 4.01);  // 4 s: the kill overlay
    EXPECT_TRUE(active("HUD/KillUI"));
    play_to(kill, 4.98);
    EXPECT_NE(player_position(), enemy_control::kRespawnPoint);
    play_to(kill, 5.01);  // 5 s: back at the respawn point with the player's camera
    EXPECT_EQ(player_position(), enemy_control::kRespawnPoint);
    EXPECT_FALSE(active("KillCam"));
    EXPECT_TRUE(active("Player/MainCamera"));
    play_to(kill, 6.98);
    EXPECT_TRUE(ghost().alreadyKilled);
    play_to(kill, 7.01);  // 7 s: a new kill becomes possible
    EXPECT_FALSE(ghost().alreadyKilled);
    EXPECT_EQ(host.log().count(LogLevel::Error), 0u);
}

TEST_F(GhostHouse, FourSightKillsRunTheDayCounterToItsEndAndOfferTheExtraChance) {
    struct Step {
        const char* day;
        const char* caption;
        bool ad;
    };
    const Step steps[] = {{"2", "", false},
                          {"3", "The last Day...", false},
                          {"*_*", "Deadly Ending!!", true},
                          {"*_*", "Deadly Ending!!", true}};
    for (const Step& s : steps) {
        face_the_ghost();
        ASSERT_TRUE(play_until(1.0, [&] { return ghost().alreadyKilled; }));
        play(7.1);
        EXPECT_EQ(text("HUD/Day"), s.day);
        EXPECT_EQ(text("HUD/Caption"), s.caption);
        EXPECT_EQ(active("HUD/WatchAd"), s.ad);
        EXPECT_EQ(player_position(), enemy_control::kRespawnPoint);
    }
}

TEST_F(GhostHouse, TheExtraChanceReplacesTheDayTextsForGood) {
    use(R"({ "events": [ { "at": 0.5, "call": "Ghost", "script": "enemy_control", "operation": "GiveExtraChance" } ] })");
    play(0.6);
    EXPECT_EQ(text("HUD/Caption"), "Extra Chance");
    EXPECT_EQ(text("HUD/Day"), "Get way back.....To home");
    EXPECT_EQ(player_position(), enemy_control::kRespawnPoint);
    face_the_ghost();
    ASSERT_TRUE(play_until(1.0, [&] { return ghost().alreadyKilled; }));
    play(7.1);
    EXPECT_EQ(text("HUD/Caption"), "Extra Chance");
    EXPECT_EQ(text("HUD/Day"), "Get way back.....To home");
}

TEST_F(GhostHouse, APlayerBehindTheWallIsNeitherChasedNorKilled) {
    // 14 units from the ghost and well inside its view, but the divider stands between.
    at("Player").placement().set_position({-38, 1.179232f, 1});
    bool chased = play_until(5.0, [&] { return ghost().AwareOFPlayer || ghost().alreadyKilled; });
    EXPECT_FALSE(chased);
    EXPECT_TRUE(ghost().inSight);
    EXPECT_FALSE(ghost().playerInVision);
    EXPECT_EQ(text("HUD/Day"), "1");
}

TEST(GhostHouseRunner, ARunWithATimelineEndsWithTheDayAdvancedAndThePlayerBack) {
    const std::string dir = testing::unique_temp_dir();
    std::ofstream(dir + "walk.json") << kWalkForward;
    RunOptions o;
    o.scene_file = kGhostHouseScene;
    o.timeline_file = dir + "walk.json";
    o.seconds = 14.0;  // the kill comes near 8 s: past its respawn, before a second kill can start
    o.dump_path = dir + "dump.json";
    o.quiet = true;
    std::ostringstream out, err;
    ASSERT_EQ(run(o, out, err), 0) << err.str();
    nlohmann::json dump = nlohmann::json::parse(std::ifstream(dir + "dump.json"));
    for (const auto& obj : dump["objects"]) {
        if (obj["path"] == "HUD/Day") {
            EXPECT_EQ(obj["parts"][1]["fields"]["text"], "2") << obj.dump();
        }
        if (obj["path"] == "Player") {
            const auto& p = obj["position"];
            EXPECT_NEAR(p[0].get<double>(), -32.594, 1e-4);
            EXPECT_NEAR(p[2].get<double>(), -7.465, 1e-4);
        }
    }
}

}  // namespace
}  // namespace he
