// The flow end to end: the runner plays the flow's fixture scenes from a
// build list with a timeline, and the dump tells what became of them. Runs
// go at 32 frames a second, so every frame and every event lands exactly.

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runner/runner.h"
#include "enemy/enemy_control.h"
#include "flow/test_mover.h"

namespace he {
namespace {

using json = nlohmann::json;

const std::string kFlowRunFixtures = std::string(HE_TEST_DATA) + "/flow/fixtures/";
constexpr int kFlowFps = 32;

// The dump after `frames` frames of the scene at `index` under `timeline`.
json run_flow(int index, const std::string& timeline, int frames) {
    std::ostringstream out, err;
    const int code = run_command_line({"--build", kFlowRunFixtures + "flow_build.json", "--index", std::to_string(index), "--timeline",
                                       kFlowRunFixtures + timeline, "--fps", std::to_string(kFlowFps), "--frames", std::to_string(frames),
                                       "--dump", "-", "--quiet"},
                                      out, err);
    EXPECT_EQ(code, kRunOk) << err.str();
    return code == kRunOk ? json::parse(out.str()) : json::object();
}

const json& flow_object_at(const json& dump, const std::string& path) {
    static const json none;
    for (const json& o : dump["objects"])
        if (o["path"] == path) return o;
    ADD_FAILURE() << "no object " << path << " in the dump";
    return none;
}

const json& fields_of(const json& dump, const std::string& path, const std::string& cls) {
    static const json none;
    for (const json& p : flow_object_at(dump, path)["parts"])
        if (p["class"] == cls) return p["fields"];
    ADD_FAILURE() << "no " << cls << " on " << path;
    return none;
}

std::vector<std::string> errors_in(const json& dump) {
    std::vector<std::string> out;
    for (const json& line : dump["log"])
        if (line["level"] == "error") out.push_back(line["text"]);
    return out;
}

bool at(const json& object, Vec3 p) {
    const json& q = object["position"];
    return std::abs(q[0].get<float>() - p.x) < 1e-3f && std::abs(q[1].get<float>() - p.y) < 1e-3f &&
           std::abs(q[2].get<float>() - p.z) < 1e-3f;
}

constexpr int kMenu = 0, kWaitswitch = 1, kGame = 2;

TEST(FlowRun, APauseDuringAKillHoldsTheRespawnAtFiveSecondsOfGameTime) {
    const json paused = run_flow(kGame, "pause_during_kill.json", 9 * kFlowFps);
    EXPECT_EQ(paused["time_scale"], 0.0);
    EXPECT_DOUBLE_EQ(paused["time"].get<double>(), 2.0);
    EXPECT_EQ(fields_of(paused, "Screens", "pause_menu")["GameIsPaused"], true);
    EXPECT_EQ(flow_object_at(paused, "Canvas/PauseMenu")["active_self"], true);
    EXPECT_EQ(flow_object_at(paused, "KillCam")["active_self"], true);

    // One frame before the respawn is due: still the kill camera, the player where it died.
    const json before = run_flow(kGame, "pause_during_kill.json", 14 * kFlowFps - 1);
    EXPECT_EQ(before["time_scale"], 1.0);
    EXPECT_EQ(fields_of(before, "Screens", "pause_menu")["GameIsPaused"], false);
    EXPECT_EQ(flow_object_at(before, "Canvas/PauseMenu")["active_self"], false);
    EXPECT_EQ(flow_object_at(before, "KillCam")["active_self"], true);
    EXPECT_EQ(flow_object_at(before, "Player/Camera")["active_self"], false);
    EXPECT_EQ(flow_object_at(before, "Canvas/KillUI")["active_self"], true);  // 4 s of game time have passed
    EXPECT_TRUE(at(flow_object_at(before, "Player"), Vec3(0.0f)));

    const json after = run_flow(kGame, "pause_during_kill.json", 14 * kFlowFps);
    EXPECT_DOUBLE_EQ(after["time"].get<double>(), 6.0);
    EXPECT_EQ(flow_object_at(after, "KillCam")["active_self"], false);
    EXPECT_EQ(flow_object_at(after, "Player/Camera")["active_self"], true);
    EXPECT_TRUE(at(flow_object_at(after, "Player"), enemy_control::kRespawnPoint));
    EXPECT_EQ(errors_in(after), std::vector<std::string>{});
}

TEST(FlowRun, TheMenuStartWithNoInterstitialReadyLoadsTheGameAtOnce) {
    // The run ends on the frame of the press: the game is already the scene.
    const json d = run_flow(kMenu, "menu_start.json", kFlowFps / 4);
    EXPECT_EQ(d["scene"], "game");
    EXPECT_EQ(d["frame"], kFlowFps / 4);
    EXPECT_EQ(errors_in(d), std::vector<std::string>{});
}

TEST(FlowRun, TheThirdDeathOffersTheRewardAndItsFinishGivesTheExtraChance) {
    // The ad is still playing: the player has wandered off, the last day is over.
    const json playing = run_flow(kGame, "reward_road.json", 23 * kFlowFps);
    EXPECT_EQ(fields_of(playing, "Canvas/Day", "Label")["text"], "*_*");
    EXPECT_EQ(fields_of(playing, "Canvas/Caption", "Label")["text"], "Deadly Ending!!");
    EXPECT_EQ(flow_object_at(playing, "Canvas/WatchAdPanel")["active_self"], true);
    EXPECT_TRUE(at(flow_object_at(playing, "Player"), TEST::kSpot));

    const json rewarded = run_flow(kGame, "reward_road.json", 25 * kFlowFps);
    EXPECT_EQ(fields_of(rewarded, "Canvas/Day", "Label")["text"], "Get way back.....To home");
    EXPECT_EQ(fields_of(rewarded, "Canvas/Caption", "Label")["text"], "Extra Chance");
    EXPECT_EQ(flow_object_at(rewarded, "Canvas/WatchAdPanel")["active_self"], false);
    EXPECT_EQ(flow_object_at(rewarded, "Canvas/Message")["active_self"], false);  // no failure message
    EXPECT_TRUE(at(flow_object_at(rewarded, "Player"), enemy_control::kRespawnPoint));
    EXPECT_EQ(errors_in(rewarded), std::vector<std::string>{});
}

TEST(FlowRun, WaitswitchPressedTwiceLoadsOnceTheFirstLoadEndsTheSecond) {
    const json waiting = run_flow(kWaitswitch, "waitswitch_twice.json", 3 * kFlowFps + kFlowFps / 2 - 1);
    EXPECT_EQ(waiting["scene"], "waitswitch");

    const json loaded = run_flow(kWaitswitch, "waitswitch_twice.json", 3 * kFlowFps + kFlowFps / 2);
    EXPECT_EQ(loaded["scene"], "ending");

    // Past the moment the second press would have loaded: the ending was not loaded again.
    const json later = run_flow(kWaitswitch, "waitswitch_twice.json", 6 * kFlowFps);
    EXPECT_EQ(later["scene"], "ending");
    EXPECT_EQ(flow_object_at(later, "Thing")["active_self"], false);
    EXPECT_EQ(errors_in(later), std::vector<std::string>{});
}

}  // namespace
}  // namespace he
