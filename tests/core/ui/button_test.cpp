/*
 * Checks how a button turns a press into calls on scripts. Each binding names a target object, a
 * script class and an operation, and the target script notes each call in a list owned by the
 * fixture, so order and omissions can be compared. Clicks arrive as touches or through press() by
 * object. The last test reads and writes bindings as JSON through the field's codec, then copies a
 * panel to see where its binding points.
 */
#include <nlohmann/json.hpp>

#include "core/log.h"
#include "ui_fixture.h"

namespace he::testing {
namespace {

using P = TouchPhase;

// A target for button bindings: its operations note their names.
class UiTestTarget : public SceneScript {
public:
    static void describe(ClassBuilder<UiTestTarget>& c) {
        c.operation("Open", &UiTestTarget::Open);
        c.operation("Close", &UiTestTarget::Close);
        c.operation("Leave", &UiTestTarget::Leave);
    }
    // Null until the fixture sets it, and the operations use it unchecked. A target made
    // elsewhere, such as the one in the copied panel, must not have its operations run.
    std::vector<std::string>* calls = nullptr;

private:
    void Open() { calls->push_back("Open"); }
    void Close() { calls->push_back("Close"); }
    // The name goes into the fixture's list, which is not part of the scene and can still be read
    // after the replacement.
    void Leave() {
        calls->push_back("Leave");
        host().new_scene("Elsewhere");
    }
};
HE_REGISTER_SCRIPT(UiTestTarget);

// Resolves references at once against a scene, as the scene reader would after building every object.
class SceneFieldReader : public FieldReader {
public:
    explicit SceneFieldReader(Scene& scene) : scene_(scene) {}
    std::vector<std::string> problems;

    void fail(const std::string& message) override { problems.push_back(message); }
    // No layer name is known here; the bindings read in these tests hold none.
    int layer_index(const std::string&) const override { return -1; }
    // The binder answers with an empty string when it succeeds and with the reason when it does
    // not. Since it runs within this call, the object at the path must already be in the scene.
    void resolve_later(const std::string& path, Binder bind) override {
        SceneObject* o = scene_.find(path);
        std::string why = o ? bind(*o, -1) : "no object at " + path;
        if (!why.empty()) problems.push_back(why);
    }

private:
    Scene& scene_;
};

class ButtonPress : public UiTest {
protected:
    // References are bound in order of declaration, so target_object has to be declared above
    // target, which is built from it.
    ButtonPress() : target_object(make("Menu")), target(target_object.add_part<UiTestTarget>()) {
        target.calls = &calls;
        button_object = &image("Play", canvas_object, {0, 0}, {200, 80});
        button = &button_object->add_part<Button>();
    }

    // With no object given the binding points at the menu, which holds the target script.
    void bind(const std::string& operation, SceneObject* to = nullptr, const std::string& script = "UiTestTarget") {
        button->on_click().push_back({Ref<SceneObject>(to ? to : &target_object), script, operation});
    }
    // A default argument cannot refer to another parameter, so NaN stands for "release where it
    // was pressed"; no real position equals it.
    void tap(Vec2 at = centre(), Vec2 release_at = Vec2(NAN)) {
        touch(0, P::Began, at);
        touch(0, P::Ended, std::isnan(release_at.x) ? at : release_at);
    }

    std::vector<std::string> calls;
    SceneObject& target_object;
    UiTestTarget& target;
    SceneObject* button_object = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonPress, AReleaseOverTheButtonRunsItsBindingsInOrder) {
    bind("Open");
    bind("Close");
    bind("Open");
    touch(0, P::Began, centre());
    EXPECT_TRUE(button->pressed());
    EXPECT_TRUE(calls.empty());
    // The button is 200 by 80 around the centre, so an offset of (60, 20) is inside its half size
    // of (100, 40). The offset of 300 used below is well outside.
    touch(0, P::Moved, centre({60, 20}));  // a drag within the button still clicks
    touch(0, P::Ended, centre({60, 20}));
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(calls, (std::vector<std::string>{"Open", "Close", "Open"}));

    // Released off the button, or pressed elsewhere and released over it: no click.
    calls.clear();
    tap(centre(), centre({300, 0}));
    // The reverse case uses another finger: it ends over the button, but the press began
    // elsewhere.
    touch(1, P::Began, centre({300, 0}));
    touch(1, P::Moved, centre());
    touch(1, P::Ended, centre());
    EXPECT_TRUE(calls.empty());
    // A cancelled touch is no click either.
    touch(0, P::Began, centre());
    touch(0, P::Cancelled, centre());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonPress, BrokenBindingsDoNothingAndTheRestStillRun) {
    SceneObject& bare = make("Bare");
    bind("NoSuchOperation");
    bind("Open", &bare);  // no such script there
    // An empty reference: this binding has no target object at all.
    button->on_click().push_back({Ref<SceneObject>(), "UiTestTarget", "Open"});
    bind("Close");
    tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"Close"}));
    EXPECT_EQ(errors(), 0u);
    // One warning for each broken binding and no error, while Close, bound last, still ran.
    EXPECT_EQ(host.log().count(LogLevel::Warning), 3u);  // the missing operation, script and target
}

TEST_F(ButtonPress, ADisabledButtonDoesNothingButStillShieldsWhatIsBelow) {
    bind("Open");
    SceneObject& back_canvas = make("BackCanvas");
    // Sorting order -1 puts this canvas beneath the fixture's, and the 600 by 600 image reaches
    // under the whole button.
    back_canvas.add_part<Canvas>().set_sorting_order(-1);
    SceneObject& below = image("Below", back_canvas, {0, 0}, {600, 600});
    auto& below_log = log_on(below);

    button->set_interactable(false);
    tap();
    EXPECT_FALSE(button->pressed());
    EXPECT_TRUE(calls.empty());
    // Pressing by object obeys the same rule as a touch: a button that is not interactable refuses
    // and returns false.
    EXPECT_FALSE(ui().press(*button_object));
    EXPECT_EQ(below_log.kinds(), "");

    // Hidden, it takes nothing: the press reaches the control below.
    button->set_interactable(true);
    // It is interactable again by now, so being hidden is the one reason left for it to refuse.
    button_object->set_active(false);
    tap();
    EXPECT_FALSE(ui().press(*button_object));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(below_log.kinds(), "down up");
}

TEST_F(ButtonPress, PressByNameFiresTheBindingsWithoutAPointer) {
    bind("Open");
    EXPECT_TRUE(ui().press(*button_object));
    EXPECT_EQ(calls, (std::vector<std::string>{"Open"}));
    EXPECT_FALSE(ui().press(target_object));  // no button there
}

TEST_F(ButtonPress, ABindingThatReplacesTheSceneEndsTheRun) {
    bind("Leave");
    bind("Open");
    tap();
    // Open is bound to the same target and comes next in the list, yet it is not called once Leave
    // has replaced the scene.
    EXPECT_EQ(calls, (std::vector<std::string>{"Leave"}));
    EXPECT_EQ(scene().name(), "Elsewhere");
}

TEST_F(ButtonPress, BindingsComeFromSceneFieldsAndFollowTemplateCopies) {
    const FieldInfo* field = class_of<Button>().field("onClick");
    // The field is dereferenced below, so a failed lookup must end the test here.
    ASSERT_NE(field, nullptr);
    SceneFieldReader reader(scene());
    auto value = nlohmann::json::parse(R"([{"target": "Menu", "script": "UiTestTarget", "operation": "Close"},
                                           {"target": null, "script": "UiTestTarget", "operation": "Open"}])");
    field->codec->read(value, field->address(*button), reader);
    EXPECT_TRUE(reader.problems.empty());
    // A null target is allowed: the entry is kept with an empty reference and no problem is noted.
    ASSERT_EQ(button->on_click().size(), 2u);
    EXPECT_EQ(button->on_click()[0].target.get_if(), &target_object);
    // Writing gives back the very JSON that was read, with the target as its path and the empty
    // one as null.
    EXPECT_EQ(field->codec->write(field->address(*button)), value);
    EXPECT_EQ(field->codec->type_name(), "array<ButtonBinding>");

    // An element that is not an object, one without its operation, and one with an unknown key.
    // Each gets a fresh reader, so the count of one belongs to that text alone.
    for (const char* bad : {R"([3])", R"([{"target": "Menu", "script": "UiTestTarget"}])",
                            R"([{"target": "Menu", "script": "UiTestTarget", "operation": "Open", "extra": 1}])"}) {
        SCOPED_TRACE(bad);
        SceneFieldReader r(scene());
        field->codec->read(nlohmann::json::parse(bad), field->address(*button), r);
        EXPECT_EQ(r.problems.size(), 1u);
    }

    // A panel copied from a template calls the copy of its own target, not the original's.
    SceneObject& panel = rect("Panel", canvas_object, {0, 0}, {10, 10});
    // Target and button both lie under the panel, so the reference stays inside the part of the
    // scene that is copied.
    SceneObject& inner = make("Inner", &panel);
    inner.add_part<UiTestTarget>();
    SceneObject& knob = rect("Knob", panel, {0, 0}, {10, 10});
    knob.add_part<Button>().on_click().push_back({Ref<SceneObject>(&inner), "UiTestTarget", "Open"});
    SceneObject& copy = scene().instantiate(panel, &canvas_object);
    EXPECT_EQ(copy.child("Knob")->get_part<Button>()->on_click()[0].target.get_if(), copy.child("Inner"));
}

}  // namespace
}  // namespace he::testing
