// The scripted mechanisms: the one-shot doors, the gate, the trapdoor, the
// ladder, the puzzle wheel and the volumes that show buttons.

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/animation/animator.h"
#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/hook_dispatch.h"
#include "core/scene_object.h"
#include "interaction/button_volumes.h"
#include "interaction/door_tag_manager.h"
#include "interaction/garage_gate.h"
#include "interaction/trapdoor_corol.h"
#include "interaction/ladders.h"
#include "interaction/password_scrool.h"
#include "support/host_fixture.h"

namespace he {
namespace {

constexpr float kMechanismFrame = 0.02f;  // one physics tick per frame, so a move is noticed in the frame after it

class Mechanisms : public testing::HostTest {
protected:
    Mechanisms() {
        auto null = std::make_unique<NullAudioDevice>();
        device = null.get();
        host.service<Audio>()->set_device(std::move(null));
        Problems p = host.load_scene_file(std::string(HE_TEST_DATA) + "/interaction/fixtures/mechanisms.json");
        EXPECT_TRUE(p.empty()) << p.format();
        frames(1, kMechanismFrame);  // first frames: the volumes hide their buttons
    }

    template <class T>
    T& script(const std::string& path) {
        return part_at<T>(path);
    }
    bool shown(const std::string& path) { return at(path).active_self(); }
    // Puts something somewhere and runs the frame whose physics tick notices.
    void put(const std::string& what, Vec3 to) {
        at(what).placement().set_position(to);
        frames(1, kMechanismFrame);
    }
    // Plays counted by the null device, over every voice.
    int plays() {
        int n = 0;
        for (AudioDevice::Voice v = 1; v < 64; ++v)
            if (auto* s = device->voice(v)) n += s->plays;
        return n;
    }

    NullAudioDevice* device = nullptr;
};

float yaw_of(SceneObject& o) { return o.placement().local_euler_angles().y; }
// 1 when two rotations are the same.
float same(Quat a, Quat b) { return std::abs(glm::dot(a, b)); }

TEST_F(Mechanisms, EachScriptedDoorTurnsOnceByItsAngleAboutItsOwnUpAxis) {
    auto& m = script<door_tag_manager>("DoorManager");
    const struct {
        const char* operation;
        const char* door;
        float degrees;
    } cases[] = {{"OpenDoor1", "Doors/One", 80}, {"OpenDoor2", "Doors/Two", 80}, {"OpenDoor2_1", "Doors/Three", 80},
                 {"OpenDoor3", "Doors/Five", -70}, {"OpenDoor3_1", "Doors/Main", 70}};
    for (const auto& c : cases) {
        const Quat before = at(c.door).placement().rotation();
        for (int i = 0; i < 2; ++i) HookDispatch::call(m, c.operation);  // the second call does nothing
        // In the door's own frame: the main door is tilted, and its tilt goes round with it.
        EXPECT_NEAR(same(at(c.door).placement().rotation(), before * angle_axis(c.degrees, axis::up)), 1.0f, 1e-5f) << c.operation;
    }
    EXPECT_NEAR(yaw_of(at("Doors/One")), 110, 1e-3);
    EXPECT_NEAR(yaw_of(at("Doors/Five")), 290, 1e-3);
    EXPECT_TRUE(m.isOpened1 && m.isOpened2 && m.isOpened2_1 && m.isOpened3 && m.isOpened3_1);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Mechanisms, ADoorAlreadyMarkedOpenNeverTurns) {
    auto& m = script<door_tag_manager>("DoorManager");
    m.isOpened2 = true;
    HookDispatch::call(m, "OpenDoor2");
    EXPECT_NEAR(yaw_of(at("Doors/Two")), 0, 1e-3);
}

TEST_F(Mechanisms, AMissingDoorIsMarkedOpenAndStaysShut) {
    auto& m = script<door_tag_manager>("DoorManager");
    HookDispatch::call(m, "OpenDoor2_2");
    EXPECT_TRUE(m.isOpened2_2);
    EXPECT_EQ(errors(), 1u);
    HookDispatch::call(m, "OpenDoor2_2");
    EXPECT_EQ(errors(), 1u) << "the second call stops at the flag";
}

TEST_F(Mechanisms, TheGateOpensForGood) {
    for (int i = 0; i < 2; ++i) HookDispatch::call(script<garage_gate>("Garage"), "OpenGate");
    EXPECT_FALSE(shown("Garage/Closed"));
    EXPECT_TRUE(shown("Garage/Open"));
}

TEST_F(Mechanisms, TheTrapdoorOpensThroughItsAnimationParameter) {
    HookDispatch::call(script<Trapdoor_corol>("Trapdoor"), "Open_Trapdoor");
    frames(1, kMechanismFrame);
    auto& anim = *at("Trapdoor").get_part<Animator>();
    EXPECT_TRUE(anim.get_bool("TrapdoorOpened"));
    EXPECT_EQ(anim.current_state(), "Opening");
}

TEST_F(Mechanisms, EveryClimbPutsThePlayerAtTheTopWithTheSound) {
    for (int i = 0; i < 2; ++i) {
        at("Player").placement().set_position({0, 1.005f, 0});
        at("Player").placement().set_rotation(angle_axis(40.0f, axis::up));
        HookDispatch::call(script<ladders>("Ladder"), "climb");
        EXPECT_EQ(at("Player").placement().position(), ladders::kTop);
        EXPECT_NEAR(at("Player").placement().euler_angles().y, 40, 1e-3) << "the player keeps its facing";
    }
    EXPECT_EQ(plays(), 2);
}

// The wheel from a starting count: what each press shows and where the count goes.
struct Press {
    const char* face;  // the face up afterwards, or "" for none
    bool green;
    int current;
};
struct WheelCase {
    int start;
    std::vector<Press> presses;
    int sounds;
};

TEST_F(Mechanisms, TheWheelFollowsItsTableFromEachStartingCount) {
    const WheelCase cases[] = {
        {0, {{"Local2", false, 1}, {"Main1", true, 2}, {"Local1", false, 1}, {"Main1", true, 2}, {"Local1", false, 1}}, 2},
        {-1, {{"", false, 0}, {"Local2", false, 1}, {"Main1", true, 2}}, 1},
        {3, {{"", false, 1}, {"Main1", true, 2}}, 1},  // the first press shows nothing and sets the count back
        {7, {{"", false, 8}, {"", false, 9}}, 0},      // counts the table does not know only count up
    };
    auto& wheel = script<PasswordScrool>("Wheel");
    for (const WheelCase& c : cases) {
        for (const char* f : {"Main1", "Local1", "Local2", "Green"}) at(std::string("Wheel/") + f).set_active(false);
        at("Wheel/Red").set_active(true);
        wheel.current = c.start;
        const int before = plays();
        for (size_t i = 0; i < c.presses.size(); ++i) {
            const Press& p = c.presses[i];
            HookDispatch::call(wheel, "Scroll");
            for (const char* f : {"Main1", "Local1", "Local2"})
                EXPECT_EQ(shown(std::string("Wheel/") + f), std::string(p.face) == f) << "from " << c.start << ", press " << i + 1 << ": " << f;
            EXPECT_EQ(shown("Wheel/Green"), p.green) << "from " << c.start << ", press " << i + 1;
            EXPECT_EQ(shown("Wheel/Red"), !p.green) << "from " << c.start << ", press " << i + 1;
            EXPECT_EQ(wheel.current, p.current) << "from " << c.start << ", press " << i + 1;
        }
        EXPECT_EQ(plays() - before, c.sounds) << "from " << c.start;
    }
}

TEST_F(Mechanisms, TheTriggerPairFollowsTheLastEntryOrExitWhoeverMadeIt) {
    EXPECT_FALSE(shown("HUD/ZoneButton"));
    put("Player", {10, 1.005f, 0});
    EXPECT_TRUE(shown("HUD/ZoneButton"));
    put("Crate", {10.5f, 1, 0.5f});
    put("Crate", {0, 1, -20});  // the crate leaves while the player still stands inside
    EXPECT_FALSE(shown("HUD/ZoneButton"));
    put("Crate", {10.5f, 1, 0.5f});
    EXPECT_TRUE(shown("HUD/ZoneButton")) << "anything entering shows it";
}

TEST_F(Mechanisms, TrigBtnReadsTheTagOfItsOwnObject) {
    // On an untagged volume the player's entry shows nothing, but the exit still hides.
    at("HUD/ZoneProButton").set_active(true);
    put("Player", {20, 1.005f, 0});
    EXPECT_TRUE(shown("HUD/ZoneProButton")) << "the entry changes nothing";
    EXPECT_FALSE(script<Trig_Btn>("UntaggedZone").button_visible);
    put("Player", {0, 1.005f, 0});
    EXPECT_FALSE(shown("HUD/ZoneProButton"));
}

TEST_F(Mechanisms, TrigBtnOnThePlayerShowsOnEveryEntryAndHidesOnExit) {
    EXPECT_FALSE(shown("HUD/PlayerButton"));
    put("Player", {10, 1.005f, 0});
    EXPECT_TRUE(shown("HUD/PlayerButton"));
    EXPECT_TRUE(script<Trig_Btn>("Player").button_visible);
    put("Player", {0, 1.005f, 0});
    EXPECT_FALSE(shown("HUD/PlayerButton"));
}

}  // namespace
}  // namespace he
