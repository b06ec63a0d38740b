/*
 * Checks the order in which a scene calls script hooks and what becomes of objects that are
 * destroyed, copied or switched off. LifecycleProbe scripts write their hooks into a shared
 * journal; a test builds objects, clears the journal to drop the setup, then runs frames or
 * changes the scene and compares the whole sequence. Creation, enabling and disabling happen
 * during the call that causes them, while the first-frame and frame hooks wait for frames().
 */
#include <string>
#include <vector>

#include "core/field_types.h"
#include "core/registry.h"
#include "support/host_fixture.h"

namespace he {
namespace {

// Global, so it outlives a single test; the fixture's constructor empties it.
std::vector<std::string> journal;

// Writes every hook it gets into the journal as "name:hook".
class LifecycleProbe : public SceneScript {
public:
    std::string label;
    Ref<SceneObject> to_destroy;
    bool destroy_self_in_frame = false;

    // Only these two are registered; destroy_self_in_frame is plain C++ state that a test sets
    // directly.
    static void describe(ClassBuilder<LifecycleProbe>& c) {
        c.field("label", &LifecycleProbe::label);
        c.field("to_destroy", &LifecycleProbe::to_destroy);
    }

private:
    void note(const char* hook) { journal.push_back(label + ":" + hook); }
    void on_create() override { note("create"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void on_first_frame() override { note("first"); }
    void on_frame() override {
        note("frame");
        if (destroy_self_in_frame) {
            // destroy calls on_disable before it returns, so that entry falls between "frame" and
            // "after-destroy". The last note still reads label, so the script's memory must
            // outlive the destroy call.
            object().scene().destroy(object());
            note("after-destroy");  // the call finishes safely on a destroyed object
        }
    }
};
HE_REGISTER_SCRIPT(LifecycleProbe);

class Lifecycle : public testing::HostTest {
protected:
    Lifecycle() { journal.clear(); }
    // The label is set after add_part returns. On an active object the create and enable hooks
    // have run by then and are logged with an empty label; on an inactive one they are still to
    // come and carry it.
    LifecycleProbe& probe(SceneObject& o, const std::string& label) {
        auto& p = o.add_part<LifecycleProbe>();
        p.label = label;
        return p;
    }
};

TEST_F(Lifecycle, CreationAndActivationAtOnceFirstFrameJustBeforeFirstTick) {
    auto& a = make("A");
    probe(a, "a");  // the scene is running: creation and activation happen at once
    EXPECT_EQ(journal, (std::vector<std::string>{":create", ":enable"}));  // label was set after attach
    journal.clear();
    frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:first", "a:frame", "a:frame"}));
}

// Switching off the parent leaves the child's own flag alone, so active_self stays true while
// active_in_hierarchy is false. Even creation waits for the first activation, and set_active(true)
// then runs both hooks before it returns.
TEST_F(Lifecycle, InactiveSubtreeGetsNothingUntilActivated) {
    auto& root = make("Root");
    auto& child = make("Child", &root);
    root.set_active(false);
    journal.clear();
    probe(child, "c");
    frames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.active_in_hierarchy());
    EXPECT_TRUE(child.active_self());

    root.set_active(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:create", "c:enable"}));
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:first", "c:frame"}));
}

// The first-frame hook is not repeated either, and the frame run while the object is off adds
// nothing.
TEST_F(Lifecycle, ReactivationRunsActivationAgainButCreationOnce) {
    auto& o = make("O");
    probe(o, "o");
    frames(1);
    journal.clear();
    o.set_active(false);
    frames(1);
    o.set_active(true);
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"o:disable", "o:enable", "o:frame"}));
}

TEST_F(Lifecycle, DestroyDeactivatesFirstThenTheObjectIsMissing) {
    auto& o = make("Doomed");
    auto& child = make("Kid", &o);
    probe(o, "o");
    probe(child, "k");
    Ref<SceneObject> handle(&o);
    Ref<SceneObject> kid(&child);
    frames(1);
    journal.clear();
    // Takes the child along, parent first. Handles go missing at once, without waiting for the
    // next frame.
    scene().destroy(o);
    EXPECT_EQ(journal, (std::vector<std::string>{"o:disable", "k:disable"}));
    EXPECT_FALSE(handle.valid());
    EXPECT_FALSE(kid.valid());
    EXPECT_THROW(handle->name(), MissingReference);
    // Handles are made lazily: one first taken after the end is missing too.
    EXPECT_FALSE(Ref<SceneObject>(&o).valid());
    EXPECT_FALSE(Ref<SceneObject>(&child).valid());
    EXPECT_EQ(scene().find("Doomed"), nullptr);
    // The checks through o and child stand before this, because running a frame may free destroyed
    // objects.
    frames(2);
    EXPECT_EQ(journal.size(), 2u);  // no hook after destruction
}

TEST_F(Lifecycle, AScriptMayDestroyItsOwnObjectAndFinishItsCall) {
    auto& o = make("Self");
    probe(o, "s").destroy_self_in_frame = true;
    auto& other = make("Other");
    probe(other, "x");
    journal.clear();
    // The object goes away in the middle of the tick loop, and "Other", next in line, must still
    // get its tick in that same frame.
    frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"s:first", "s:frame", "s:disable", "s:after-destroy", "x:first", "x:frame",
                                                 "x:frame"}));
    EXPECT_EQ(scene().objects().size(), 1u);
}

// The names are out of alphabetical order, so sorting by name would show. Each first-frame hook
// comes right before that script's own tick, not in a separate pass over the scripts.
TEST_F(Lifecycle, TicksRunInCreationOrder) {
    for (const char* n : {"c", "a", "b"}) probe(make(n), n);
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:first", "c:frame", "a:first", "a:frame", "b:first", "b:frame"}));
}

// The loop keeps what each script gets apart from the scripts; freeing
// destroyed ones and adding copies must leave every script with its own state.
TEST_F(Lifecycle, TickStatesStayWithTheirScriptsWhenScriptsComeAndGo) {
    for (const char* n : {"a", "b", "c", "d"}) probe(make(n), n);
    frames(1);
    scene().destroy(*scene().find("a"));
    frames(1);  // frees "a": the others move down
    // An inactive script stays in the scene but is not ticked, which leaves b and d.
    scene().find("c")->set_active(false);
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:frame", "d:frame"}));

    SceneObject& copy = scene().instantiate(*scene().find("d"));
    // The copy's create and enable hooks have run before this rename, and the clear below drops
    // their entries. As a new script it gets a first-frame hook, which d does not get again.
    copy.get_part<LifecycleProbe>()->label = "e";
    scene().destroy(*scene().find("b"));
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"d:frame", "e:first", "e:frame"}));

    journal.clear();
    // c had its first frame before it was switched off, so it gets only enable and then ticks,
    // again ahead of d.
    scene().find("c")->set_active(true);
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:enable", "c:frame", "d:frame", "e:frame"}));
}

TEST_F(Lifecycle, TemplateCopyIsDeepAndItsInnerReferencesPointIntoTheCopy) {
    auto& outside = make("Outside");
    auto& original = make("Door");
    original.set_tag("DoorButton");
    original.set_layer(4);
    auto& knob = make("Knob", &original);
    knob.placement().set_local_position({0, 1, 0});
    auto& p = probe(original, "orig");
    p.to_destroy.reset(&knob);
    auto& q = probe(knob, "knob");
    q.to_destroy.reset(&outside);
    original.placement().set_position({5, 0, 0});
    journal.clear();

    // Fields are filled in before the hooks run, so the entries carry labels, unlike with probe()
    // on an active object. The parent finishes both hooks before the child starts.
    SceneObject& copy = scene().instantiate(original);
    EXPECT_EQ(journal, (std::vector<std::string>{"orig:create", "orig:enable", "knob:create", "knob:enable"}));
    EXPECT_EQ(copy.name(), "Door");
    EXPECT_EQ(copy.tag(), "DoorButton");
    EXPECT_EQ(copy.layer(), 4);
    ASSERT_EQ(copy.children().size(), 1u);
    SceneObject& copied_knob = *copy.children()[0];
    EXPECT_NE(&copied_knob, &knob);
    // Door's (5, 0, 0) plus the knob's local (0, 1, 0).
    EXPECT_EQ(copied_knob.placement().position(), Vec3(5, 1, 0));
    auto* cp = copy.get_part<LifecycleProbe>();
    auto* cq = copied_knob.get_part<LifecycleProbe>();
    ASSERT_TRUE(cp && cq);
    EXPECT_EQ(cp->to_destroy.get(), &copied_knob);  // inside: remapped
    EXPECT_EQ(cq->to_destroy.get(), &outside);      // outside: kept
    EXPECT_EQ(cp->label, "orig");
}

TEST_F(Lifecycle, FindsObjectsByPathAndFirstActiveByTag) {
    auto& a = make("A");
    auto& b = make("B", &a);
    auto& c = make("C");
    b.set_tag("Player");
    c.set_tag("Player");
    EXPECT_EQ(scene().find("A/B"), &b);
    EXPECT_EQ(scene().find("A/X"), nullptr);
    EXPECT_EQ(scene().find_with_tag("Player"), &b);
    // B's own flag is untouched; it drops out because its parent is off, and C is the next match.
    a.set_active(false);
    EXPECT_EQ(scene().find_with_tag("Player"), &c);
    EXPECT_EQ(scene().find_with_tag("player"), nullptr);  // tags are case-sensitive
}

}  // namespace
}  // namespace he
