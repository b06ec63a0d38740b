#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/hook_dispatch.h"
#include "core/scene_file.h"
#include "core/ui/label.h"
#include "enemy/bgtrig.h"
#include "enemy/boss.h"
#include "enemy/bgutrig.h"
#include "enemy/bhootniapr.h"
#include "enemy/btrig.h"
#include "enemy/buggutrig.h"
#include "enemy/enemy_control.h"
#include "enemy/floortrigexit.h"
#include "enemy/halfbtrig.h"
#include "support/host_fixture.h"

namespace he {
namespace {

const std::string kEncounterScene = std::string(HE_TEST_DATA) + "/enemy/fixtures/encounters.json";
const Vec3 kHome{0.0f, 1.005f, 0.0f};       // where the player starts, in no volume
const Vec3 kMean{-0.02f, 0.0197f, 4.28f};   // where apparitions wait once sent away
constexpr float kEncounterFrame = 0.02f;             // one physics tick per frame, so entries land in the frame after a move

// The encounter level, stepped one physics tick per frame; times are measured from an entry.
class Encounters : public testing::HostTest {
protected:
    Encounters() {
        host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
        Problems p = host.load_scene_file(kEncounterScene);
        EXPECT_TRUE(p.empty()) << p.format();
    }

    SceneObject& at(const std::string& path) {
        SceneObject* o = scene().find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& script(const std::string& path) {
        return *at(path).get_part<T>();
    }
    bool shown(const std::string& path) { return at(path).active_self(); }
    Vec3 where(const std::string& path) { return at(path).placement().position(); }
    std::string day() { return at("HUD/Day").get_part<Label>()->text(); }

    // Puts something into the volume (or anywhere) and runs the frame whose physics tick notices; returns that time.
    double put(const std::string& what, Vec3 to) {
        at(what).placement().set_position(to);
        frames(1, kEncounterFrame);
        return host.time().now();
    }
    double enter(const std::string& volume, const std::string& who = "Player") { return put(who, where(volume)); }
    void leave(const std::string& who = "Player") { put(who, who == "Player" ? kHome : Vec3(0, 1, -20)); }
    // Runs frames until the game clock reaches `t`.
    void run_until(double t) {
        while (host.time().now() < t - 1e-6) frames(1, kEncounterFrame);
    }
};

#define EXPECT_VEC3_NEAR(a, b) EXPECT_LT(glm::length((a) - (b)), 1e-3f) << "at " << (a).x << ", " << (a).y << ", " << (a).z

// What one-shot volumes show and hide, moment by moment, after the player first walks in.
struct Moment {
    double after;                                  // seconds since the entry
    std::vector<std::pair<std::string, bool>> shown;
    std::vector<std::pair<std::string, Vec3>> placed;
};
struct OneShot {
    std::string volume;
    std::vector<Moment> moments;
};

TEST_F(Encounters, OneShotVolumesFireOnTheirTimelinesAndOnlyOnce) {
    const OneShot cases[] = {
        {"ScareWall",
         {{0, {{"Apparitions/WallBear", true}, {"Walls/RisingWall", false}}, {{"Apparitions/WallBear", {10, 0, 3}}}},
          {3.9, {{"Walls/RisingWall", false}}, {}},
          {4.1, {{"Walls/RisingWall", true}, {"Apparitions/WallBear", true}}, {}},  // the wall while the apparition is still there
          {6.9, {{"Apparitions/WallBear", true}}, {}},
          {7.1, {{"Apparitions/WallBear", false}, {"Walls/RisingWall", true}}, {{"Apparitions/WallBear", kMean}}}}},
        {"Bhootni",
         {{0, {{"Apparitions/Bhootni", true}}, {{"Apparitions/Bhootni", {2, 0, 80}}}},  // shown where it stood
          {30, {{"Apparitions/Bhootni", true}}, {}}}},
        {"Doorway",
         {{0, {{"Apparitions/DoorBear", true}, {"Apparitions/DoorBearTwo", false}}, {{"Apparitions/DoorBear", {30, 0, 3}}}},
          {30, {{"Apparitions/DoorBear", true}, {"Apparitions/DoorBearTwo", false}}, {}}}},
        {"LongStare",
         {{0, {{"Apparitions/StareBear", true}}, {{"Apparitions/StareBear", {40, 0, 3}}}},
          {21.9, {{"Apparitions/StareBear", true}}, {}},
          {22.1, {{"Apparitions/StareBear", false}}, {{"Apparitions/StareBear", kMean}}}}},
        {"HalfWall",
         {{0, {{"Walls/OldWall", false}, {"Walls/NewWall", true}, {"Apparitions/HalfBear", true}}, {{"Apparitions/HalfBear", {6, 0, 80}}}},
          {30, {{"Walls/OldWall", false}, {"Walls/NewWall", true}, {"Apparitions/HalfBear", true}}, {}}}},
    };
    const std::vector<std::string> watched = {"Apparitions/WallBear", "Apparitions/Bhootni",  "Apparitions/DoorBear",
                                              "Apparitions/DoorBearTwo", "Apparitions/StareBear", "Apparitions/HalfBear",
                                              "Walls/RisingWall",       "Walls/OldWall",        "Walls/NewWall"};
    for (const OneShot& c : cases) {
        SCOPED_TRACE(c.volume);
        ASSERT_TRUE(host.load_scene_file(kEncounterScene).empty());
        frames(3, kEncounterFrame);
        const double t0 = enter(c.volume);
        for (const Moment& m : c.moments) {
            SCOPED_TRACE("at " + std::to_string(m.after) + " s");
            run_until(t0 + m.after);
            for (const auto& [path, on] : m.shown) EXPECT_EQ(shown(path), on) << path;
            for (const auto& [path, place] : m.placed) EXPECT_VEC3_NEAR(where(path), place);
        }

        // Walking out and in again, and waiting out every delay, changes nothing more.
        std::map<std::string, bool> before;
        for (const std::string& p : watched) before[p] = shown(p);
        leave();
        const double again = enter(c.volume);
        run_until(again + 25);
        for (const std::string& p : watched) EXPECT_EQ(shown(p), before[p]) << p << " after a second entry";
        EXPECT_EQ(errors(), 0u);
    }
}

TEST_F(Encounters, OnlyAColliderOfTheObjectTaggedPlayerSetsThemOff) {
    frames(3, kEncounterFrame);
    for (const char* tag : {"Untagged", "player", "Enemy"}) {
        SCOPED_TRACE(tag);
        at("Crate").set_tag(tag);
        for (const char* volume : {"ScareWall", "Bhootni", "Doorway", "LongStare", "HalfWall", "Trap"}) {
            enter(volume, "Crate");
            leave("Crate");
        }
    }
    run_until(host.time().now() + 10);
    for (const char* bear : {"WallBear", "Bhootni", "DoorBear", "StareBear", "HalfBear"})
        EXPECT_FALSE(shown(std::string("Apparitions/") + bear)) << bear;
    EXPECT_TRUE(shown("Walls/OldWall"));
    EXPECT_FALSE(shown("HUD/deadUI"));  // no kill from the trap either
    EXPECT_EQ(day(), "1");
    EXPECT_FALSE(script<bgutrig>("ScareWall").AlreadyExperinced);  // still armed for the player

    enter("Bhootni");
    EXPECT_TRUE(shown("Apparitions/Bhootni"));
    EXPECT_TRUE(script<bhootniapr>("Bhootni").AlreadyExperinced);
}

TEST_F(Encounters, TheExitMessageShowsOnceForWhateverLeavesFirst) {
    frames(3, kEncounterFrame);
    enter("FloorExit", "Crate");
    EXPECT_FALSE(shown("HUD/Message"));  // entering is not leaving
    leave("Crate");
    EXPECT_TRUE(shown("HUD/Message"));
    EXPECT_TRUE(script<floortrigexit>("FloorExit").AlreadyExprincied);

    at("HUD/Message").set_active(false);
    enter("FloorExit");
    leave();
    EXPECT_FALSE(shown("HUD/Message"));
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Encounters, EveryTrapEntryKillsAndCarriesThePlayerAwayEightSecondsLater) {
    frames(3, kEncounterFrame);
    const float yaw = at("Player").placement().euler_angles().y;
    const double first = enter("Trap");
    EXPECT_TRUE(shown("HUD/deadUI"));
    EXPECT_TRUE(script<enemy_control>("Ghost").alreadyKilled);
    run_until(first + 1.1);
    EXPECT_EQ(day(), "2");

    // A second entry within the eight seconds: another kill, another day step, another carry and turn.
    leave();
    const double second = enter("Trap");
    run_until(second + 1.1);
    EXPECT_EQ(day(), "3");

    run_until(first + 7.9);
    EXPECT_VEC3_NEAR(where("Player"), enemy_control::kRespawnPoint);
    run_until(first + 8.1);
    EXPECT_VEC3_NEAR(where("Player"), bgtrig::kDestination);
    EXPECT_NEAR(at("Player").placement().euler_angles().y, yaw + 70.0f, 1e-3);

    at("Player").placement().set_position(kHome);  // walked on; the pending carry still comes
    run_until(second + 8.1);
    EXPECT_VEC3_NEAR(where("Player"), bgtrig::kDestination);
    EXPECT_NEAR(at("Player").placement().euler_angles().y, yaw + 140.0f, 1e-3);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Encounters, ATrapWhoseObjectCarriesOnlyASecondEnemyDoesNothingAtAll) {
    // The second enemy is a class of its own: the trap, which looks for the ghost, never reaches it.
    at("Crate").add_part<boss>();
    script<bgtrig>("Trap").TeadyBear.reset(&at("Crate"));
    frames(3, kEncounterFrame);
    const double t0 = enter("Trap");
    run_until(t0 + 9);
    EXPECT_FALSE(shown("HUD/deadUI"));
    EXPECT_FALSE(script<boss>("Crate").alreadyKilled);
    EXPECT_EQ(day(), "1");
    EXPECT_VEC3_NEAR(where("Player"), enemy_control::kRespawnPoint);
}

TEST_F(Encounters, ATrapWhoseObjectHasNoGhostDoesNothingAtAll) {
    script<bgtrig>("Trap").TeadyBear.reset(&at("Crate"));
    frames(3, kEncounterFrame);
    const double t0 = enter("Trap");
    run_until(t0 + 9);
    EXPECT_FALSE(shown("HUD/deadUI"));
    EXPECT_EQ(day(), "1");
    EXPECT_VEC3_NEAR(where("Player"), enemy_control::kRespawnPoint);  // not carried away either
    EXPECT_EQ(errors(), 1u);  // the one entry, ended at the missing script
}

TEST_F(Encounters, TheDoorwaysSceneBindingsSwapTheApparitionAndRespawn) {
    frames(3, kEncounterFrame);
    enter("Doorway");
    ASSERT_TRUE(HookDispatch::call(script<btrig>("Doorway"), "disablewall"));
    EXPECT_FALSE(shown("Apparitions/DoorBear"));
    EXPECT_VEC3_NEAR(where("Apparitions/DoorBear"), kMean);
    EXPECT_TRUE(shown("Apparitions/DoorBearTwo"));

    ASSERT_TRUE(HookDispatch::call(script<btrig>("Doorway"), "respawnPlayer"));
    EXPECT_VEC3_NEAR(where("Player"), enemy_control::kRespawnPoint);
}

TEST_F(Encounters, AnEntryBeforeTheVolumesFirstFrameStillCountsAsItsOneShot) {
    // A long first frame runs physics ticks before any first-frame hook: the
    // player standing in a volume at the start sets it off then.
    at("Player").placement().set_position(where("Bhootni"));
    frames(1, 0.1f);
    EXPECT_TRUE(shown("Apparitions/Bhootni"));
    at("Apparitions/Bhootni").set_active(false);

    leave();
    enter("Bhootni");
    EXPECT_FALSE(shown("Apparitions/Bhootni"));
    EXPECT_TRUE(script<bhootniapr>("Bhootni").AlreadyExperinced);
}

TEST_F(Encounters, AnArmedVolumeIgnoresWhatTheSceneStored) {
    // A one-shot flag saved as set in the scene is cleared when the volume wakes.
    Problems p;
    auto loaded = read_scene_file(host, kEncounterScene, p);
    ASSERT_TRUE(loaded);
    loaded->find("LongStare")->get_part<buggutrig>()->AlreadyExperinced = true;
    host.replace_scene(std::move(loaded));
    frames(3, kEncounterFrame);
    enter("LongStare");
    EXPECT_TRUE(shown("Apparitions/StareBear"));
}

}  // namespace
}  // namespace he
