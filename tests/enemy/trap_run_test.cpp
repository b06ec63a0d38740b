// The trap through the runner: the player is put into it at one second, and
// runs of different lengths show its whole sequence, the triggered kill and
// then, eight seconds after the entry, the carry to the trap's destination.

#include <optional>
#include <string>

#include "core/math.h"
#include "enemy/bgtrig.h"
#include "enemy/enemy_control.h"
#include "support/run_dump.h"

namespace he {
namespace {

using json = nlohmann::json;

const std::string kTrapFixtures = std::string(HE_TEST_DATA) + "/enemy/fixtures/";

Vec3 vec3(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

TEST(TrapRun, TheTriggeredKillThenThePlayerCarriedAwayAndTurned) {
    // The entry comes with the first physics tick after the call, a few hundredths after 1 s;
    // each moment lies a tenth of a second or more off a step.
    struct Moment {
        const char* seconds;
        bool dead_ui, kill_ui, already_killed;
        const char* day;
        Vec3 player;
        float yaw;
    };
    const Vec3 home{0.0f, 1.005f, 0.0f};
    const Vec3 respawn = enemy_control::kRespawnPoint;
    const Vec3 destination = bgtrig::kDestination;
    const Moment moments[] = {
        {"0.9", false, false, false, "1", home, 0},
        {"1.5", true, false, true, "1", respawn, 0},       // 0 s: the kill sound and the death overlay
        {"2.5", true, false, true, "2", respawn, 0},       // 1 s: the day step
        {"2.9", true, false, true, "2", respawn, 0},
        {"3.2", true, true, true, "2", respawn, 0},        // 2 s: the kill overlay (again at 4 s)
        {"7.9", true, true, true, "2", respawn, 0},
        {"8.2", true, true, false, "2", respawn, 0},       // 7 s: a new sight kill is possible
        {"8.9", true, true, false, "2", respawn, 0},
        {"9.2", true, true, false, "2", destination, 70},  // 8 s: carried away and turned
        {"12", true, true, false, "2", destination, 70},   // once
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(std::string("after ") + m.seconds + " s");
        const json dump = testing::run_and_dump({"--scene", kTrapFixtures + "encounters.json", "--timeline",
                                                 kTrapFixtures + "trap_timeline.json", "--seconds", m.seconds});
        EXPECT_EQ(testing::dumped_object(dump, "HUD/deadUI")["active_self"], m.dead_ui);
        EXPECT_EQ(testing::dumped_object(dump, "HUD/KillUI")["active_self"], m.kill_ui);
        EXPECT_EQ(testing::dumped_fields(dump, "HUD/Day", "Label")["text"], m.day);
        EXPECT_EQ(testing::dumped_fields(dump, "HUD/Caption", "Label")["text"], "Survive");
        const json& ghost = testing::dumped_fields(dump, "Ghost", "enemy_control");
        EXPECT_EQ(ghost["alreadyKilled"], m.already_killed);
        const json& player = testing::dumped_object(dump, "Player");
        EXPECT_LT(glm::length(vec3(player["position"]) - m.player), 1e-3f);
        EXPECT_NEAR(player["euler_angles"][1].get<float>(), m.yaw, 1e-3f);
        // The triggered kill keeps the cameras as they were; the sight kill's switch is not part of it.
        EXPECT_EQ(testing::dumped_object(dump, "KillCam")["active_self"], false);
        EXPECT_EQ(testing::dumped_object(dump, "Player/Eyes")["active_self"], true);
        EXPECT_EQ(dump["log"], json::array());
    }
}

}  // namespace
}  // namespace he
