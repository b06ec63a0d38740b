#include <string>
#include <vector>

#include "core/physics/physics_fixture.h"
#include "core/registry.h"

namespace he {
namespace {

std::vector<std::string> heard;

// Notes every trigger hook and tap as "<own object> enter|exit <other object>".
class TriggerEar : public SceneScript {
public:
    static void describe(ClassBuilder<TriggerEar>&) {}
    bool destroy_other_on_enter = false;

private:
    void on_trigger_enter(Collider& other) override {
        heard.push_back(object().name() + " enter " + other.object().name());
        if (destroy_other_on_enter) object().scene().destroy(other.object());
    }
    void on_trigger_exit(Collider& other) override {
        heard.push_back(object().name() + " exit " + other.object().name() + (other.destroyed() ? " (destroyed)" : ""));
    }
    void on_tap() override { heard.push_back(object().name() + " tap"); }
};
HE_REGISTER_SCRIPT(TriggerEar);

class Triggers : public testing::PhysicsTest {
protected:
    Triggers() { heard.clear(); }

    // A trigger volume at the origin and a crate (box with a gravity-free rigid body) far away, both listening.
    void SetUp() override {
        zone = &volume("Zone", Vec3(0));
        zone->object().add_part<TriggerEar>();
        SceneObject& c = make("Crate");
        c.placement().set_position(Vec3(10, 0, 0));
        c.add_part<RigidBody>().set_use_gravity(false);
        crate = &c.add_part<BoxCollider>();
        c.add_part<TriggerEar>();
    }
    void put_crate(Vec3 at) { crate->object().placement().set_position(at); }

    BoxCollider* zone = nullptr;
    BoxCollider* crate = nullptr;
};

TEST_F(Triggers, EntryAndExitOnceEachToBothSides) {
    frames(3);
    EXPECT_TRUE(heard.empty());
    put_crate(Vec3(0.5f, 0, 0));
    frames(5);  // staying inside adds nothing
    EXPECT_EQ(heard, (std::vector<std::string>{"Zone enter Crate", "Crate enter Zone"}));
    heard.clear();
    put_crate(Vec3(10, 0, 0));
    frames(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"Zone exit Crate", "Crate exit Zone"}));
}

TEST_F(Triggers, TheMoverEntersVolumesLikeAnyCollider) {
    floor();
    CharacterMover& m = mover(Vec3(0, 0, -5));
    m.object().add_part<TriggerEar>();
    frames(2);
    walk(m, Vec3(0, 0, 5));
    frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"Zone enter Player", "Player enter Zone"}));
}

TEST_F(Triggers, LevelGeometryAndOtherVolumesDoNotCount) {
    box("Wall", Vec3(0.5f, 0, 0));          // overlaps the zone from the start
    volume("Other", Vec3(-0.5f, 0, 0));     // so does another volume
    frames(5);
    EXPECT_TRUE(heard.empty());
}

// What a collider that leaves the world while inside a volume gets.
TEST_F(Triggers, LeavingTheWorldInsideEndsWithAnExit) {
    struct Case {
        const char* how;
        void (*leave)(BoxCollider& crate);
        std::vector<std::string> expect;
    } cases[] = {
        {"disabled", [](BoxCollider& c) { c.set_enabled(false); }, {"Zone exit Crate", "Crate exit Zone"}},
        // An inactive object's scripts get no hooks; the volume still hears the exit.
        {"deactivated", [](BoxCollider& c) { c.object().set_active(false); }, {"Zone exit Crate"}},
        {"destroyed", [](BoxCollider& c) { c.object().scene().destroy(c.object()); }, {"Zone exit Crate (destroyed)"}},
    };
    for (const Case& c : cases) {
        heard.clear();
        host.new_scene(c.how);
        SetUp();
        put_crate(Vec3(0));
        frames(2);
        ASSERT_EQ(heard.size(), 2u) << c.how;
        heard.clear();
        c.leave(*crate);
        frames(1);
        EXPECT_EQ(heard, c.expect) << c.how;
        heard.clear();
        frames(3);
        EXPECT_TRUE(heard.empty()) << c.how;  // once only
    }
}

TEST_F(Triggers, ReenablingInsideEntersAgain) {
    put_crate(Vec3(0));
    frames(2);
    crate->set_enabled(false);
    frames(2);
    heard.clear();
    crate->set_enabled(true);
    frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"Zone enter Crate", "Crate enter Zone"}));
}

TEST_F(Triggers, DestroyedDuringAnEntryHookStillOwesItsExitThatFrame) {
    zone->object().get_part<TriggerEar>()->destroy_other_on_enter = true;
    put_crate(Vec3(0));
    frames(2);
    // The crate's own script is gone by the time its entry would be delivered.
    EXPECT_EQ(heard, (std::vector<std::string>{"Zone enter Crate", "Zone exit Crate (destroyed)"}));
}

TEST_F(Triggers, TimeScaleZeroHoldsTriggerEvents) {
    host.time().set_time_scale(0.0f);
    put_crate(Vec3(0));
    frames(5);
    EXPECT_TRUE(heard.empty());
    host.time().set_time_scale(1.0f);
    frames(2);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Triggers, TapReachesTheScriptsOfTheHitObject) {
    world().set_hit_triggers(false);
    EXPECT_TRUE(world().tap(Vec3(10, 0, -5), axis::forward));
    EXPECT_FALSE(world().tap(Vec3(10, 0, -5), -axis::forward));
    EXPECT_EQ(heard, (std::vector<std::string>{"Crate tap"}));
}

}  // namespace
}  // namespace he
