// The level's moving things are heard where they move: each door of the
// house, the locked door, the garage gate, the trapdoor and the lift start
// their own sound, from their own place, when they move, and only then.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/level_planner.h"
#include "core/animation/animator.h"
#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/hook_dispatch.h"

namespace he {
namespace {

class DoorSounds : public ::testing::Test {
protected:
    void SetUp() override {
        host.log().set_echo(false);
        auto null = std::make_unique<NullAudioDevice>();
        device = null.get();
        host.service<Audio>()->set_device(std::move(null));
        Problems p = host.load_scene_file(testing::kGameScene);
        ASSERT_TRUE(p.empty()) << p.format();
        steps(2);
    }
    SceneObject& at(const std::string& path) {
        SceneObject* o = host.scene()->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    void call(const std::string& path, const char* operation) {
        for (SceneScript* s : at(path).get_parts<SceneScript>()) HookDispatch::call(*s, operation);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) host.step(0.05f);
    }
    // The playing spatial voices of `clip`, as the positions they are heard from.
    std::vector<Vec3> heard_from(const std::string& clip) const {
        std::vector<Vec3> out;
        for (AudioDevice::Voice v = 1; v < 4096; ++v)
            if (const auto* s = device->voice(v); s && s->playing && s->settings.spatial && s->clip &&
                                                 s->clip->path.ends_with("/" + clip))
                out.push_back(s->settings.position);
        return out;
    }

    Host host;
    NullAudioDevice* device = nullptr;
};

TEST_F(DoorSounds, EachMovingThingStartsItsOwnSoundAtItsPlaceWhenItMoves) {
    struct Case {
        const char* what;
        const char* script_at;  // where the operation that moves it is
        const char* operation;
        const char* heard_at;   // the object whose place the sound comes from
        const char* clip;
        int frames;             // frames of 0.05 s until it is under way
    } cases[] = {
        {"door 1", "Mechanisms/Doors", "OpenDoor1", "Mechanisms/Doors/Door1", "door_creak.ogg", 2},
        {"door 2", "Mechanisms/Doors", "OpenDoor2", "Mechanisms/Doors/Door2", "door_creak.ogg", 2},
        {"door 3", "Mechanisms/Doors", "OpenDoor2_1", "Mechanisms/Doors/Door3", "door_creak.ogg", 2},
        {"door 4", "Mechanisms/Doors", "OpenDoor2_2", "Mechanisms/Doors/Door4", "door_creak.ogg", 2},
        {"the cupboard", "Mechanisms/Doors", "OpenDoor3", "Mechanisms/Doors/Door5", "door_creak.ogg", 2},
        {"the main door", "Mechanisms/Doors", "OpenDoor3_1", "Mechanisms/Doors/MainDoor", "door_creak.ogg", 2},
        {"the garage gate", "Mechanisms/GarageGate", "OpenGate", "Mechanisms/GarageGate/Open", "gate.ogg", 1},
        {"the trapdoor", "Mechanisms/Trapdoor", "Open_Trapdoor", "Mechanisms/Trapdoor/Hinge/Lid", "trapdoor.ogg", 3},
        {"the lift", "TowerWorks/Lift", "Up", "TowerWorks/Lift", "lift.ogg", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Standing still, nothing of it is heard.
        EXPECT_TRUE(heard_from(c.clip).empty());
        call(c.script_at, c.operation);
        steps(c.frames);
        const std::vector<Vec3> heard = heard_from(c.clip);
        ASSERT_EQ(heard.size(), 1u) << "heard from " << heard.size() << " places";
        EXPECT_LT(glm::distance(heard[0], at(c.heard_at).placement().position()), 0.01f);
        // Let it finish (a door's creak, the lift's ride) before the next one.
        steps(50);
    }
}

TEST_F(DoorSounds, TheLiftHumsWhileItTravelsAndFallsSilentAtItsStop) {
    call("TowerWorks/Lift", "Up");
    steps(3);

    ASSERT_EQ(heard_from("lift.ogg").size(), 1u);
    // 5.1 m at 2.5 m/s: still under way after a second and a half, longer than one round of the hum.
    steps(30);
    EXPECT_EQ(heard_from("lift.ogg").size(), 1u) << "the hum ended while the car still moved";
    steps(40);
    EXPECT_TRUE(heard_from("lift.ogg").empty()) << "the hum goes on at the stop";
}

TEST_F(DoorSounds, TheLockedDoorCreaksWhenItSwings) {
    at("Mechanisms/KeyDoors/LockedDoor").get_part<Animator>()->play("DoorOpen");
    steps(3);
    const std::vector<Vec3> heard = heard_from("door_creak.ogg");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_LT(glm::distance(heard[0], at("Mechanisms/KeyDoors/LockedDoor").placement().position()), 0.01f);
}

}  // namespace
}  // namespace he
