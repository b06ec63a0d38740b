// The scene's own bindings: a tagged collider entering a volume, an item
// arriving in a hand, an object shown, each calling operations by name.

#include <string>
#include <vector>

#include "core/bindings/scene_bindings.h"
#include "core/physics/physics_fixture.h"
#include "core/registry.h"

namespace he {
namespace {

// Operations are called by name and return nothing, so the probe reports here. The list outlives
// each test and has to be cleared before a new count starts.
std::vector<std::string> called;

class BindingProbe : public SceneScript {
public:
    // Bindings find operations by these strings, so they must match the names used in the binding
    // lists.
    static void describe(ClassBuilder<BindingProbe>& c) {
        c.operation("Ring", &BindingProbe::Ring);
        c.operation("Knock", &BindingProbe::Knock);
    }
    void Ring() { called.push_back("Ring"); }
    void Knock() { called.push_back("Knock"); }
};
HE_REGISTER_SCRIPT(BindingProbe);

class StoryBindings : public testing::PhysicsTest {
protected:
    StoryBindings() {
        called.clear();
        probe = &make("Bell");
        probe->add_part<BindingProbe>();
    }
    // Takes the value of `probe` at the time of the call. A list made earlier keeps its old
    // target, so build a new one after replacing the probe.
    std::vector<ButtonBinding> ring_then_knock() {
        return {{Ref<SceneObject>(probe), "BindingProbe", "Ring"}, {Ref<SceneObject>(probe), "BindingProbe", "Knock"}};
    }
    // A gravity-free box with `tag` that can be pushed in and out of a volume.
    SceneObject& crate(const std::string& tag) {
        SceneObject& c = make("Crate" + tag);
        c.set_tag(tag);
        // Starts ten units from the origin, well outside the volume the test places there.
        c.placement().set_position(Vec3(10, 0, 0));
        // With gravity on, the box would fall during the frames and its position would no longer
        // be the test's choice.
        c.add_part<RigidBody>().set_use_gravity(false);
        c.add_part<BoxCollider>();
        return c;
    }
    SceneObject* probe = nullptr;
};

TEST_F(StoryBindings, AVolumeCallsItsListWhenTheTaggedColliderEntersAndOnlyOnceWhenOneShot) {
    struct Case {
        bool once;
        std::vector<std::string> after_two_entries;
    } cases[] = {{true, {"Ring", "Knock"}}, {false, {"Ring", "Knock", "Ring", "Knock"}}};
    for (const Case& c : cases) {
        // Each case gets a new scene, so the probe from the constructor is replaced and the call
        // list emptied again.
        host.new_scene("Volume");
        called.clear();
        probe = &make("Bell");
        probe->add_part<BindingProbe>();
        auto& bindings = volume("Zone", Vec3(0)).object().add_part<TriggerBindings>();
        bindings.once = c.once;
        bindings.onEnter = ring_then_knock();
        SceneObject& other = crate("Untagged");
        SceneObject& player = crate("Player");
        other.placement().set_position(Vec3(0.5f, 0, 0));
        frames(3);
        EXPECT_TRUE(called.empty()) << "a collider with another tag set it off";
        // Each pass goes in and back out. Without the way out, the second pass would not be a new
        // entry; the frames after each move give physics time to notice it.
        for (int i = 0; i < 2; ++i) {
            player.placement().set_position(Vec3(0, 0, 0.5f));
            frames(3);
            player.placement().set_position(Vec3(10, 0, 0));
            frames(3);
        }
        EXPECT_EQ(called, c.after_two_entries) << "once " << c.once;
        // The flag is set in both cases, so for a repeating volume it records that the list ran
        // and does not block it.
        EXPECT_TRUE(bindings.fired);
    }
}

TEST_F(StoryBindings, AnItemCallsItsListOnTheFrameItArrivesInTheHolder) {
    SceneObject& hand = make("Hand");
    SceneObject& key = make("Key");
    auto& bindings = key.add_part<TakenBindings>();
    // The holder is a placement: arriving means becoming its child, wherever the item stands.
    bindings.holder = &hand.placement();
    bindings.once = false;
    bindings.onTaken = ring_then_knock();
    frames(2);
    EXPECT_TRUE(called.empty());
    key.placement().set_parent(&hand.placement());
    frames(3);  // held for three frames: taken once
    EXPECT_EQ(called, (std::vector<std::string>{"Ring", "Knock"}));
    key.placement().set_parent(nullptr);
    frames(1);
    key.placement().set_parent(&hand.placement());
    frames(1);
    // Two calls from the first arrival and two from the second make four.
    EXPECT_EQ(called.size(), 4u) << "taken again after a drop";
}

TEST_F(StoryBindings, AnObjectCallsItsListWhenShownAndEachBrokenBindingIsOneWarning) {
    SceneObject& gate = make("OpenGate");
    // Hidden before the part is added, so that adding it does not already count as being shown.
    gate.set_active(false);
    auto& bindings = gate.add_part<ActivationBindings>();
    bindings.onShown = {{Ref<SceneObject>(nullptr), "BindingProbe", "Ring"}, {Ref<SceneObject>(probe), "BindingProbe", "Knock"},
                        {Ref<SceneObject>(probe), "BindingProbe", "NoSuchOperation"}};
    frames(2);
    EXPECT_TRUE(called.empty());
    gate.set_active(true);
    // No frame runs in between: the list is called within set_active() itself.
    EXPECT_EQ(called, std::vector<std::string>{"Knock"});
    // One warning each for the binding with no target and the operation the probe lacks; the rest went on.
    EXPECT_EQ(host.log().count(LogLevel::Warning), 2u);
    gate.set_active(false);
    gate.set_active(true);
    EXPECT_EQ(called.size(), 1u) << "a one-shot list ran twice";
}

}  // namespace
}  // namespace he
