/*
 * Feeds the scene file reader inline text and fixture files, then checks either the scene it
 * builds or the problems it reports, down to line and column. A few small parts and scripts are
 * registered so that the JSON can name them, and their fields give the reader each kind of value
 * to fill in. The reader tests work on a scene that has not been started. The loading tests at the
 * end go through the host instead, where probe scripts write their hooks to a shared journal that
 * shows what ran and in what order.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_file.h"
#include "support/host_fixture.h"
#include "support/expect_near.h"

namespace scene_file_test {
enum class Mood : int32_t { Calm, Angry, Furious };
}
// These names are what a scene file writes for a Mood. The refusal of "Happy" lists them as "Calm,
// Angry, Furious", so renaming or reordering them changes an expected message. The numbers have to
// agree with the enumerators above.
HE_ENUM(scene_file_test::Mood, {{"Calm", 0}, {"Angry", 1}, {"Furious", 2}});

namespace he {
namespace {

using scene_file_test::Mood;
using ::testing::HasSubstr;

// A host part (not a script) that scenes can attach and reference by index.
class SfMarker : public Part {
public:
    // The good scene puts two markers on one object and tells them apart by weight, 1 and 2.
    int32_t weight = 1;
    static void describe(ClassBuilder<SfMarker>& c) { c.field("weight", &SfMarker::weight); }
};
HE_REGISTER_PART(SfMarker);

// Serves as both the holder and the target of references: it can point at an object, a placement,
// another SfDoor or an array of objects, and fields elsewhere pick a door by type and index.
class SfDoor : public SceneScript {
public:
    // The tests expect only nonzero speeds, so a speed the reader failed to set shows up as a
    // failure.
    float speed = 0;
    bool open = false;
    Ref<SceneObject> knob;
    Ref<Placement> player;
    Ref<SfDoor> twin;
    std::vector<Ref<SceneObject>> stops;
    static void describe(ClassBuilder<SfDoor>& c) {
        c.field("speed", &SfDoor::speed);
        c.field("open", &SfDoor::open);
        c.field("knob", &SfDoor::knob);
        c.field("player", &SfDoor::player);
        c.field("twin", &SfDoor::twin);
        c.field("stops", &SfDoor::stops);
    }
};
HE_REGISTER_SCRIPT(SfDoor);

// One field of every codec type.
class SfAllFields : public SceneScript {
public:
    // The starting values written out in this class differ from those expected of good.json, for
    // example count 0 against -7 and mood Calm against Angry. A field that the reader skips
    // therefore cannot pass by accident.
    bool flag = false;
    int32_t count = 0;
    float speed = 0;
    std::string label;
    Vec2 size{0.0f};
    Vec3 offset{0.0f};
    ColorF tint;
    LayerMask mask;
    Mood mood = Mood::Calm;
    std::vector<int32_t> numbers;
    std::vector<std::string> words;
    std::vector<Mood> moods;
    // The single references run from general to exact: an object, a placement, a part of whatever
    // class, a script of whatever class, then one script class and one host part class. What an
    // index such as [1] counts depends on which of these the field is.
    Ref<SceneObject> target;
    Ref<Placement> anchor;
    Ref<Part> any_part;
    Ref<SceneScript> script;
    Ref<SfDoor> door;
    Ref<SfMarker> marker;
    std::vector<Ref<SceneObject>> targets;
    // The order of these calls is visible outside: the message for an unknown field lists the
    // fields in this order, and a case below expects it to begin with "flag, count".
    static void describe(ClassBuilder<SfAllFields>& c) {
        c.field("flag", &SfAllFields::flag);
        c.field("count", &SfAllFields::count);
        c.field("speed", &SfAllFields::speed);
        c.field("label", &SfAllFields::label);
        c.field("size", &SfAllFields::size);
        c.field("offset", &SfAllFields::offset);
        c.field("tint", &SfAllFields::tint);
        c.field("mask", &SfAllFields::mask);
        c.field("mood", &SfAllFields::mood);
        c.field("numbers", &SfAllFields::numbers);
        c.field("words", &SfAllFields::words);
        c.field("moods", &SfAllFields::moods);
        c.field("target", &SfAllFields::target);
        c.field("anchor", &SfAllFields::anchor);
        c.field("any_part", &SfAllFields::any_part);
        c.field("script", &SfAllFields::script);
        c.field("door", &SfAllFields::door);
        c.field("marker", &SfAllFields::marker);
        c.field("targets", &SfAllFields::targets);
    }
};
HE_REGISTER_SCRIPT(SfAllFields);

// Global because the reader creates the probes itself, so a test has no script at hand to ask. It
// outlives each test and has to be cleared before it is used.
std::vector<std::string> journal;

// Notes its hooks as "label:hook"; can ask for a scene load and leave a delayed call behind.
class SfProbe : public SceneScript {
public:
    std::string label;
    float late_delay = -1;     // seconds until "Late", negative for none
    int32_t load_on_frame = 0;  // frame tick on which to ask for a load, 0 for never
    int32_t load_index = 1;     // build index to ask for
    static void describe(ClassBuilder<SfProbe>& c) {
        c.field("label", &SfProbe::label);
        c.field("late_delay", &SfProbe::late_delay);
        c.field("load_on_frame", &SfProbe::load_on_frame);
        c.field("load_index", &SfProbe::load_index);
        // on_enable asks for the delayed call by this string, so the two spellings must stay the
        // same.
        c.operation("Late", &SfProbe::Late);
    }
    void Late() { note("late"); }

private:
    void note(const char* hook) { journal.push_back(label + ":" + hook); }
    void on_create() override { note("create"); }
    void on_enable() override {
        note("enable");
        // Zero counts as a delay and still queues the call; only a negative value, such as the
        // default -1, queues nothing.
        if (late_delay >= 0) delayed_call("Late", late_delay);
    }
    void on_first_frame() override { note("first"); }
    void on_frame() override {
        note("frame");
        // The counter is raised before the comparison, so load_on_frame = 1 means the first tick,
        // and 0 is not matched because the count starts at 1. Testing for equality rather than "at
        // least" makes the probe ask once and then go on ticking.
        if (++frames_ == load_on_frame) host().load_scene(load_index);
    }
    int frames_ = 0;
};
HE_REGISTER_SCRIPT(SfProbe);

std::string fixture(const std::string& name) { return std::string(HE_TEST_DATA) + "/core/fixtures/scenes/" + name; }

class SceneFile : public testing::HostTest {
protected:
    SceneFile() {
        // Lines left by an earlier test would otherwise mix with this one's.
        journal.clear();
        // The fixtures' scenes and templates stand where a game's content would.
        host.set_content_folder(std::string(HE_TEST_DATA) + "/core/fixtures/scenes");
    }

    // Reads a fixture file without handing the scene to the host; the caller owns the result. Old
    // problems are dropped first, so the list speaks of the latest read only.
    std::unique_ptr<Scene> load(const std::string& name) {
        problems = Problems();
        auto scene = read_scene_file(host, fixture(name), problems);
        // Checked on every read: no scene exactly when there are problems. A scene returned along
        // with problems fails here, and so does a null without an explanation.
        EXPECT_EQ(scene == nullptr, !problems.empty()) << problems.format();
        return scene;
    }
    std::unique_ptr<Scene> parse(const std::string& text) {
        problems = Problems();
        // The name given here stands in for a path. It comes back as the file of each problem, and
        // its stem becomes the name of a scene that does not state one.
        auto scene = read_scene_text(host, text, "inline.json", problems);
        EXPECT_EQ(scene == nullptr, !problems.empty()) << problems.format();
        return scene;
    }
    // The problem whose message contains `text`; fails the test when there is none.
    const Problem& problem(const std::string& text) {
        // The first match in list order wins, so the text must be specific enough not to hit an
        // earlier problem that shares its words.
        for (const Problem& p : problems.list())
            if (p.message.find(text) != std::string::npos) return p;
        ADD_FAILURE() << "no problem says '" << text << "'; got:\n" << problems.format();
        // The function returns a reference, so the fallback must outlive the call. The failure
        // above is not fatal: the caller carries on with this blank problem and its own checks may
        // fail as well.
        static const Problem none;
        return none;
    }

    // References returned by problem() point into this list, so they must not be kept across
    // another load() or parse(), which replaces it.
    Problems problems;
};

// Finds a part by object path and by its position among the parts of class T alone, counted from
// 0. It throws when there is none, since it has no null to return, and the test framework reports
// the exception as a failure of that test.
template <class T>
T& part(Scene& scene, const std::string& path, size_t index = 0) {
    SceneObject* o = scene.find(path);
    if (!o) throw std::runtime_error("no object " + path);
    auto all = o->get_parts<T>();
    if (index >= all.size()) throw std::runtime_error("no part on " + path);
    return *all[index];
}

using testing::expect_near;

TEST_F(SceneFile, GoodSceneSetsObjectsPlacementsAndEveryKindOfField) {
    auto scene = load("good.json");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "Good");
    // Reading only builds the scene; starting it is left to the host.
    EXPECT_FALSE(scene->running());
    ASSERT_EQ(scene->roots().size(), 2u);

    SceneObject& player = *scene->find("Player");
    EXPECT_EQ(player.tag(), "Player");
    EXPECT_EQ(player.layer(), 5);  // "UI"
    EXPECT_EQ(scene->find("Player/Camera")->layer(), 3);
    EXPECT_EQ(scene->find("Ghost/Eyes")->tag(), "Untagged");
    expect_near(player.placement().local_position(), {0, 1, 0});
    expect_near(player.placement().local_euler_angles(), {0, 90, 0});
    expect_near(player.placement().local_scale(), {2, 2, 2});
    expect_near(scene->find("Ghost/Eyes/Pupil")->placement().local_euler_angles(), {0, 0, 45});
    EXPECT_FALSE(scene->find("Ghost")->active_self());
    // active_self is the object's own flag: Eyes keeps true although its parent Ghost is switched
    // off.
    EXPECT_TRUE(scene->find("Ghost/Eyes")->active_self());

    auto markers = player.get_parts<SfMarker>();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->weight, 1);
    EXPECT_EQ(markers[1]->weight, 2);

    auto& f = part<SfAllFields>(*scene, "Ghost");
    EXPECT_TRUE(f.flag);
    EXPECT_EQ(f.count, -7);
    EXPECT_FLOAT_EQ(f.speed, 2.5f);
    EXPECT_EQ(f.label, "boo");
    EXPECT_EQ(f.size, Vec2(1, 2));
    EXPECT_EQ(f.offset, Vec3(1, 2, 3));
    EXPECT_EQ(f.tint, (ColorF{1, 0, 0, 1}));
    EXPECT_EQ(f.mask, LayerMask::of({0, 5, 9}));
    EXPECT_EQ(f.mood, Mood::Angry);
    EXPECT_EQ(f.numbers, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(f.words, (std::vector<std::string>{"a", "b"}));
    // Furious before Calm is not the declared order, so this also shows that array order is kept.
    EXPECT_EQ(f.moods, (std::vector<Mood>{Mood::Furious, Mood::Calm}));

    // References are compared by address, so they must lead to the very objects of this scene and
    // not to equal ones.
    EXPECT_EQ(f.target.get_if(), &player);
    EXPECT_EQ(f.anchor.get_if(), &scene->find("Player/Camera")->placement());
    EXPECT_EQ(f.any_part.get_if(), markers[1]);  // [2] counts the placement and the first marker
    EXPECT_EQ(f.marker.get_if(), markers[1]);
    // The field is typed as the base class SceneScript yet holds an SfDoor. Eyes carries two
    // doors: this field leads to the first and "door" to the second.
    EXPECT_EQ(f.script.get_if(), &part<SfDoor>(*scene, "Ghost/Eyes", 0));
    EXPECT_EQ(f.door.get_if(), &part<SfDoor>(*scene, "Ghost/Eyes", 1));
    EXPECT_FLOAT_EQ(f.door->speed, 5.0f);
    ASSERT_EQ(f.targets.size(), 3u);
    EXPECT_EQ(f.targets[0].get_if(), &player);
    // The entry without a target keeps its slot, so the array still has three elements and the
    // next one stays at index 2.
    EXPECT_FALSE(f.targets[1].valid());
    EXPECT_EQ(f.targets[2].get_if(), scene->find("Ghost/Eyes/Pupil"));

    // Scripts are created depth first in file order: that order is the order of frame ticks.
    std::vector<std::string> order;
    // Eyes appears twice because it holds two scripts. Player does not appear although it has two
    // markers, since those are parts but not scripts.
    for (SceneScript* s : scene->scripts()) order.push_back(s->object().path());
    EXPECT_EQ(order, (std::vector<std::string>{"Ghost", "Ghost/Eyes", "Ghost/Eyes"}));
}

TEST_F(SceneFile, SceneNameDefaultsToTheFileStem) {
    // An empty list of objects is still a valid scene.
    auto scene = parse(R"({"objects": []})");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "inline");
}

TEST_F(SceneFile, TemplatesAreCopiedWithRelativeReferencesAndOverrides) {
    auto scene = load("templates_scene.json");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "templates_scene");
    SceneObject& player = *scene->find("Player");

    // An instance without a name keeps the template's.
    SceneObject* door = scene->find("Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->tag(), "Door");
    auto& d1 = part<SfDoor>(*scene, "Door");
    EXPECT_FLOAT_EQ(d1.speed, 1.0f);
    EXPECT_EQ(d1.knob.get_if(), scene->find("Door/Knob"));
    // A reference held by a copy can also lead out of it, here to an object of the surrounding
    // scene.
    EXPECT_EQ(d1.player.get_if(), &player.placement());
    ASSERT_EQ(d1.stops.size(), 2u);
    EXPECT_EQ(d1.stops[0].get_if(), scene->find("Door/Knob"));
    EXPECT_EQ(d1.stops[1].get_if(), &player);
    EXPECT_EQ(part<SfDoor>(*scene, "Door/Knob").knob.get_if(), door);  // "./" alone is the copy's root

    // A template inside a template: its "./" is its own copy's root.
    auto& screw = part<SfAllFields>(*scene, "Door/Knob/Screw");
    EXPECT_EQ(screw.label, "screw");
    EXPECT_EQ(screw.target.get_if(), scene->find("Door/Knob/Screw"));

    // The second copy has its own objects, the instance's keys and "set" on top.
    SceneObject& door2 = *scene->find("Door2");
    EXPECT_EQ(door2.tag(), "Door");
    EXPECT_FALSE(door2.active_self());
    expect_near(door2.placement().local_position(), {3, 0, 0});
    auto& d2 = part<SfDoor>(*scene, "Door2");
    EXPECT_FLOAT_EQ(d2.speed, 3.0f);
    EXPECT_EQ(d2.knob.get_if(), scene->find("Door2/Knob"));
    // This speed belongs to a child, so an override can reach below the root of the copy. The last
    // check of this test expects the first copy's Knob to stay at 10.
    EXPECT_FLOAT_EQ(part<SfDoor>(*scene, "Door2/Knob").speed, 20.0f);
    // The label is overridden inside a template that itself sits in a template. The target checked
    // next was still resolved to this copy's own Screw, not to the one under Door.
    EXPECT_EQ(part<SfAllFields>(*scene, "Door2/Knob/Screw").label, "deep");
    EXPECT_EQ(part<SfAllFields>(*scene, "Door2/Knob/Screw").target.get_if(), scene->find("Door2/Knob/Screw"));
    // An overridden array of references replaces the template's, with "./" from this instance.
    ASSERT_EQ(d2.stops.size(), 3u);
    EXPECT_EQ(d2.stops[0].get_if(), scene->find("Door2/Knob/Screw"));
    EXPECT_EQ(d2.stops[1].get_if(), door);
    EXPECT_EQ(d2.stops[2].get_if(), &player);
    // Children added on the instance see "./" as the instance too.
    EXPECT_EQ(part<SfAllFields>(*scene, "Door2/Sign").target.get_if(), scene->find("Door2/Knob"));
    // The first copy was left alone by the second's overrides.
    EXPECT_FLOAT_EQ(part<SfDoor>(*scene, "Door/Knob").speed, 10.0f);
}

// The first part of every inline case below: "A" with a child "Knob" and one
// SfDoor, then "B" whose SfAllFields gets the case's field on line 4, column 5.
std::string with_field(const std::string& field) {
    // The line breaks and the four spaces before the field fix the positions the cases expect.
    // With "speed": "fast" the key fills columns 5 to 11, the colon is at 12 and the value starts
    // at 14, which is the column reported. Changing the layout here shifts every case built with
    // it.
    return "{\"objects\": [\n"
           "  {\"name\": \"A\", \"children\": [{\"name\": \"Knob\"}], \"parts\": [{\"type\": \"SfDoor\"}]},\n"
           "  {\"name\": \"B\", \"parts\": [{\"type\": \"SfAllFields\",\n"
           "    " + field + "}]}\n"
           "]}";
}

struct ErrorCase {
    // Names the case in the failure trace, since all cases run through one loop.
    const char* what;
    std::string text;
    // Both count from 1. A problem with a value points at the value, even when its key is the
    // mistake.
    int line, column;
    const char* message;     // a part of the message
    const char* field = "";  // the problem's field, when checked
};

TEST_F(SceneFile, EachKindOfMistakeIsReportedWhereItWasWritten) {
    // Where something is absent there is no value to point at, so the position is the opening
    // brace of its owner: column 3 for an object without a name. In an array it is the element,
    // such as column 22 for "Nope". For a field of an exact class the index counts that class
    // alone, so "A[1]" fails for "door" because A has one SfDoor, which is [0].
    const std::vector<ErrorCase> cases = {
        {"syntax", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}", 2, 16, "syntax error"},
        {"root not an object", "[1, 2]", 1, 1, "a scene file is an object"},
        {"scene name not a string", "{\"scene\": 3, \"objects\": []}", 1, 11, "expected the scene's name", "scene"},
        {"unknown top-level key", "{\n  \"objects\": [],\n  \"objets2\": 1\n}", 3, 14, "unknown key 'objets2' in a scene file (did you mean 'objects'?)"},
        {"objects not an array", "{\"objects\": {\"name\": \"A\"}}", 1, 13, "expected an array of objects"},
        {"entry not an object", "{\"objects\": [1]}", 1, 14, "expected an object"},
        {"unknown object key", "{\"objects\": [\n  {\"name\": \"A\", \"postion\": [0, 0, 0]}\n]}", 2, 28,
         "unknown key 'postion' for an object (did you mean 'position'?)", "postion"},
        {"missing name", "{\"objects\": [\n  {\"tag\": \"T\"}\n]}", 2, 3, "needs a \"name\"", "name"},
        {"name with a slash", "{\"objects\": [\n  {\"name\": \"A/B\"}\n]}", 2, 12, "may not contain '/'"},
        {"duplicate sibling", "{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": \"A\"}\n]}", 3, 12,
         "another root object is already named 'A' (line 2)", "name"},
        {"duplicate child", "{\"objects\": [{\"name\": \"P\", \"children\": [\n  {\"name\": \"A\"},\n  {\"name\": \"A\"}]}\n]}", 3, 12,
         "another child of 'P' is already named 'A'"},
        {"set without instance", "{\"objects\": [\n  {\"name\": \"A\", \"set\": {}}\n]}", 2, 24, "\"set\" only goes with \"instance\""},
        {"parts not an array", "{\"objects\": [\n  {\"name\": \"A\", \"parts\": 1}\n]}", 2, 26, "expected an array of parts"},
        {"part without type", "{\"objects\": [\n  {\"name\": \"A\", \"parts\": [{\"speed\": 1}]}\n]}", 2, 27, "a part needs a \"type\""},
        {"unknown part class", "{\"objects\": [\n  {\"name\": \"A\", \"parts\": [{\"type\": \"SfDorr\"}]}\n]}", 2, 36,
         "unknown part type 'SfDorr' (did you mean 'SfDoor'?)", "type"},
        {"placement as a part", "{\"objects\": [\n  {\"name\": \"A\", \"parts\": [{\"type\": \"Placement\"}]}\n]}", 2, 36,
         "has its placement already"},
        {"layer out of range", "{\"objects\": [\n  {\"name\": \"A\", \"layer\": 32}\n]}", 2, 26, "layer 32 is outside 0..31", "layer"},
        {"unknown layer name", "{\"objects\": [\n  {\"name\": \"A\", \"layer\": \"Ui\"}\n]}", 2, 26, "no layer is named 'Ui' (did you mean 'UI'?)"},
        {"position not a Vec3", "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1, 2]}\n]}", 2, 29, "expected Vec3", "position"},
        {"active not a bool", "{\"objects\": [\n  {\"name\": \"A\", \"active\": 1}\n]}", 2, 27, "expected true or false"},
        {"unknown field", with_field("\"sped\": 1"), 4, 13, "unknown field 'sped' for SfAllFields (did you mean 'speed'?); its fields are flag, count",
         "SfAllFields.sped"},
        {"wrong value type", with_field("\"speed\": \"fast\""), 4, 14, "expected a number, got a string", "SfAllFields.speed"},
        {"bad enum value", with_field("\"mood\": \"Happy\""), 4, 13, "expected one of Calm, Angry, Furious"},
        {"bad layer in a mask", with_field("\"mask\": [\"Nope\"]"), 4, 13, "names no layer"},
        {"dangling child", with_field("\"target\": \"A/Knb\""), 4, 15,
         "dangling reference 'A/Knb': 'A' has no child 'Knb' (did you mean 'Knob'?)", "SfAllFields.target"},
        {"dangling root", with_field("\"target\": \"Nobody\""), 4, 15, "there is no root object 'Nobody'"},
        {"dangling array element", with_field("\"targets\": [\"A\", \"Nope\"]"), 4, 22, "dangling reference 'Nope'"},
        {"bad part index", with_field("\"target\": \"A[x]\""), 4, 15, "bad part index"},
        {"empty reference", with_field("\"target\": \"\""), 4, 15, "empty reference"},
        {"object field given a part", with_field("\"target\": \"A[1]\""), 4, 15, "[1] picks a part, but this field refers to an object"},
        {"object field given [0]", with_field("\"target\": \"A[0]\""), 4, 15, "[0] picks a part, but this field refers to an object"},
        {"placement given [0]", with_field("\"anchor\": \"A[0]\""), 4, 15, "an object has one placement, so [0] is out of range"},
        {"placement index", with_field("\"anchor\": \"A[1]\""), 4, 15, "an object has one placement"},
        {"part index out of range", with_field("\"door\": \"A[1]\""), 4, 13, "object 'A' has 1 SfDoor part(s), so [1] is out of range"},
        {"object without that part", with_field("\"door\": \"A/Knob\""), 4, 13, "object 'A/Knob' has no SfDoor"},
        {"relative outside a template", with_field("\"target\": \"./Knob\""), 4, 15, "not inside a template or an instance"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // This and the checks below are not fatal, so one bad case does not hide the rest.
        EXPECT_FALSE(parse(c.text));
        const Problem& p = problem(c.message);
        EXPECT_EQ(p.file, "inline.json");
        EXPECT_EQ(p.line, c.line);
        EXPECT_EQ(p.column, c.column);
        // Cases that leave out the field skip this check.
        if (*c.field) {
            EXPECT_EQ(p.field, c.field);
        }
    }
}

TEST_F(SceneFile, ProblemsNameTheObjectPath) {
    EXPECT_FALSE(parse(with_field("\"speed\": true")));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.list()[0].object, "B");
    // Pins the whole printed form: file, line and column, then the object and field, then the
    // message. The object is given by its path, which for a root is just its name.
    EXPECT_EQ(problems.list()[0].format(), "inline.json:4:14: object 'B', field 'SfAllFields.speed': expected a number, got a bool");
}

TEST_F(SceneFile, EveryProblemOfABadFileIsReportedInFileOrder) {
    EXPECT_FALSE(load("errors/several.json"));
    // Must stop the test on a mismatch, because the loop below indexes the list up to 4.
    ASSERT_EQ(problems.size(), 5u) << problems.format();
    const struct {
        int line, column;
        const char* message;
    } expected[] = {
        {4, 29, "layer 99 is outside"},
        {5, 30, "unknown key 'colour'"},
        {6, 15, "already named 'A' (line 4)"},
        {7, 41, "unknown part type 'NoSuchThing'"},
        {7, 86, "dangling reference 'Nowhere'"},
    };
    for (size_t i = 0; i < 5; ++i) {
        const Problem& p = problems.list()[i];
        EXPECT_EQ(p.line, expected[i].line) << p.format();
        EXPECT_EQ(p.column, expected[i].column) << p.format();
        EXPECT_THAT(p.message, HasSubstr(expected[i].message));
        EXPECT_THAT(p.file, HasSubstr("errors/several.json"));
    }
}

TEST_F(SceneFile, TemplateProblemsPointIntoTheTemplateOrAtTheInstance) {
    EXPECT_FALSE(load("errors/templates.json"));

    const Problem& missing = problem("cannot use template '../templates/missing.json'");
    EXPECT_THAT(missing.file, HasSubstr("errors/templates.json"));
    EXPECT_EQ(missing.line, 3);
    EXPECT_EQ(missing.column, 19);
    EXPECT_THAT(missing.message, HasSubstr("cannot open file"));
    EXPECT_EQ(missing.object, "M");

    // A mistake inside a template keeps its own file and is told once, however often the template is used.
    const Problem& field = problem("expected a number, got a string");
    EXPECT_THAT(field.file, HasSubstr("templates/bad_field.json"));
    EXPECT_EQ(field.line, 4);
    EXPECT_EQ(field.column, 45);
    EXPECT_EQ(field.object, "F1");
    size_t told = 0;
    // Each comparison adds 1 or 0, so this counts the problems with the same message, the one
    // found above included.
    for (const Problem& p : problems.list()) told += p.message == field.message;
    EXPECT_EQ(told, 1u);

    auto syntax = std::find_if(problems.list().begin(), problems.list().end(),
                               [](const Problem& p) { return p.file.ends_with("templates/bad_syntax.json"); });
    ASSERT_NE(syntax, problems.list().end());
    EXPECT_EQ(syntax->line, 3);
    EXPECT_EQ(syntax->column, 22);
    EXPECT_THAT(problem("cannot use template '../templates/bad_syntax.json'").message, HasSubstr("syntax error"));
    EXPECT_EQ(problem("cannot use template '../templates/bad_syntax.json'").line, 6);

    EXPECT_THAT(problem("unknown key 'objects' in a template file").file, HasSubstr("not_a_template.json"));
    EXPECT_EQ(problem("cannot use template '../templates/not_a_template.json'").line, 7);

    const Problem& cycle = problem("template cycle");
    // The problem is placed in cycle_b, the file whose use of cycle_a closes the circle.
    EXPECT_THAT(cycle.file, HasSubstr("templates/cycle_b.json"));
    EXPECT_EQ(cycle.object, "A/B/cycle_a");  // an unusable copy is named after its file
    // The pattern has to match the whole message, hence the leading ".*". The chain starts and
    // ends with cycle_a, which shows the full circle.
    EXPECT_THAT(cycle.message, ::testing::MatchesRegex(".*cycle_a.json -> .*cycle_b.json -> .*cycle_a.json"));
}

TEST_F(SceneFile, BadSetKeysAreEachReported) {
    EXPECT_FALSE(load("errors/bad_set.json"));
    const struct {
        int line;
        const char* message;
    } expected[] = {
        {7, "'Door' has no child 'Handle'"},
        {8, "unknown field 'sped' for SfDoor (did you mean 'speed'?)"},
        {9, "'Door' has 1 SfDoor part(s), so [1] is out of range"},
        {10, "unknown part type 'SfDorr' (did you mean 'SfDoor'?)"},
        {11, "bad \"set\" key 'speed'"},
        {12, "expected a number, got a string"},
        {13, "'Door/Knob' has no SfAllFields part"},
    };
    // An exact count, so a bad key may not cause follow-on problems, and one bad key does not stop
    // the others from being checked.
    EXPECT_EQ(problems.size(), std::size(expected)) << problems.format();
    for (const auto& e : expected) {
        const Problem& p = problem(e.message);
        EXPECT_EQ(p.line, e.line) << p.format();
        // The exact column is left open here; it only has to be set.
        EXPECT_GT(p.column, 0);
    }
    // The object named is the child the key reached inside the instance, not the instance itself.
    EXPECT_EQ(problem("expected a number").object, "Door/Knob");
    EXPECT_EQ(problem("expected a number").field, "SfDoor.speed");
}

TEST_F(SceneFile, RunawayNestingIsAProblemNotACrash) {
    std::string text;
    // Each round opens an object and its child array, and the second loop closes them all, so the
    // text is well formed and only its depth is wrong. 300 nested objects are far beyond the limit
    // of 100.
    for (int i = 0; i < 300; ++i) text += "{\"name\": \"N\", \"children\": [";
    for (int i = 0; i < 300; ++i) text += "]}";
    EXPECT_FALSE(parse("{\"objects\": [" + text + "]}"));
    // The levels beyond the limit must not each add a problem of their own.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems.list()[0].message, HasSubstr("nest deeper than 100 levels"));
}

TEST_F(SceneFile, MissingSceneFileIsAProblemNotACrash) {
    EXPECT_FALSE(load("no_such_scene.json"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems.list()[0].message, HasSubstr("cannot open file"));
}

// Loading through the host: the scene is started only when it is whole.
class SceneLoading : public SceneFile {};

TEST_F(SceneLoading, LoadedSceneCreatesThenActivatesActiveScriptsOnly) {
    Problems p = host.load_scene_file(fixture("life_first.json"));
    ASSERT_TRUE(p.empty()) << p.format();
    EXPECT_EQ(host.scene()->name(), "first");
    // Each script is created and enabled before the next one is created. No "first" or "frame"
    // appears because no frame has run yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable", "c:create", "c:enable", "z:create", "z:enable"}));
    EXPECT_FALSE(host.scene()->find("Off/Under")->active_in_hierarchy());
}

TEST_F(SceneLoading, BuildIndexLoadReplacesTheSceneAndEndsItsDelayedCalls) {
    // Position in this list is the build index, so the second file is index 1, the one "a" asks
    // for.
    host.build_list().set({fixture("life_first.json"), fixture("life_second.json")});
    ASSERT_TRUE(host.load_scene_file(fixture("life_first.json")).empty());
    journal.clear();

    frames(1);  // "a" asks for index 1 on its first frame tick
    EXPECT_EQ(host.scene()->name(), "second");
    // The old scene's "c" and "z" get no tick once "a" has asked for the load, and "b" is created
    // and enabled within the same frame but not ticked until the next.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:first", "a:frame", "b:create", "b:enable"}));
    journal.clear();

    run_for(0.5f);
    // The new scene's delayed call runs; nothing of the old scene ever runs again.
    EXPECT_THAT(journal, ::testing::Contains("b:late"));
    for (const std::string& line : journal) {
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // line does not begin with the prefix.
        EXPECT_EQ(line.rfind("a:", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("c:", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("z:", 0), std::string::npos) << line;
    }
}

TEST_F(SceneLoading, BadFileLeavesTheCurrentSceneInPlace) {
    Scene* before = host.scene();
    auto& keeper = make("Keeper").add_part<SfProbe>();
    keeper.label = "k";
    keeper.load_on_frame = 1;
    // Index 0 is the only entry of the build list set below, the bad file.
    keeper.load_index = 0;
    host.build_list().set({fixture("life_bad.json")});
    // Drops whatever was logged while the keeper was added, so the check for an empty journal
    // speaks only of the failed load.
    journal.clear();

    Problems p = host.load_scene_file(fixture("life_bad.json"));
    EXPECT_EQ(p.size(), 1u);
    EXPECT_EQ(host.scene(), before);
    EXPECT_TRUE(journal.empty());  // nothing of the bad scene was created

    frames(2);  // "k" asks for the bad scene by build index on its first frame
    EXPECT_EQ(host.scene(), before);
    // The script that asks by build index gets no list of problems back, so the failure has to
    // show in the log.
    EXPECT_TRUE(host.log().contains(LogLevel::Error, "did not load"));
    // The keeper ticks in both frames, so a failed load does not interrupt its scene. The second
    // tick does not ask again, as its counter has passed 1.
    EXPECT_EQ(journal, (std::vector<std::string>{"k:first", "k:frame", "k:frame"}));
}

}  // namespace
}  // namespace he
