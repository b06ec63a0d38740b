/*
 * Checks the JSON that dump_state makes from a host and the text that format_state makes from that
 * JSON. A script with one field of each kind is placed in small scenes, the host is dumped, and
 * the result is compared with literal JSON or searched as text. The comparisons cover field
 * values, references written as paths, object order, flags and world placement, and the log. The
 * script's default values are repeated in the expected JSON, so the two must change together.
 */
#include "runner/state_dump.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/field_types.h"
#include "core/registry.h"
#include "support/host_fixture.h"

namespace he {
namespace {

enum class DumpMood : int32_t { Calm = 0, Angry = 1 };

}  // namespace
}  // namespace he

// Written between the two halves of the namespace with the enum's full name. The names given here
// are what the dump shows, so mood reads "Angry" and not 1.
HE_ENUM(he::DumpMood, {{"Calm", 0}, {"Angry", 1}});

namespace he {
namespace {

// One field of every kind a script can register.
class DumpEverything : public SceneScript {
public:
    bool flag = true;
    int32_t count = -3;
    // As a double this float is about 0.10000000149, yet the dump has to give plain 0.1 to equal
    // the expected JSON.
    float speed = 0.1f;
    std::string label = "hello";
    Vec2 size{1.5f, 2.0f};
    Vec3 offset{0.0f, 1.0f, -2.0f};
    ColorF tint{1.0f, 0.5f, 0.25f, 1.0f};
    // Binary 101, layers 0 and 2, which the dump gives as the number 5.
    LayerMask mask{0b101};
    DumpMood mood = DumpMood::Angry;
    std::vector<int32_t> steps{1, 2, 3};
    // The four references start empty and are set by the test that compares them.
    Ref<SceneObject> target;
    Ref<Placement> anchor;
    Ref<DumpEverything> peer;
    Ref<SceneObject> missing;

    // The names passed here are the keys under "fields" in the dump.
    static void describe(ClassBuilder<DumpEverything>& c) {
        c.field("flag", &DumpEverything::flag);
        c.field("count", &DumpEverything::count);
        c.field("speed", &DumpEverything::speed);
        c.field("label", &DumpEverything::label);
        c.field("size", &DumpEverything::size);
        c.field("offset", &DumpEverything::offset);
        c.field("tint", &DumpEverything::tint);
        c.field("mask", &DumpEverything::mask);
        c.field("mood", &DumpEverything::mood);
        c.field("steps", &DumpEverything::steps);
        c.field("target", &DumpEverything::target);
        c.field("anchor", &DumpEverything::anchor);
        c.field("peer", &DumpEverything::peer);
        c.field("missing", &DumpEverything::missing);
    }
};
HE_REGISTER_SCRIPT(DumpEverything);

using json = nlohmann::json;

class StateDump : public testing::HostTest {};

TEST_F(StateDump, EveryFieldKindAppearsAndReferencesArePaths) {
    auto& house = make("House");
    auto& door = make("Door", &house);
    auto& knob = make("Knob", &door);
    auto& a = house.add_part<DumpEverything>();
    auto& b = knob.add_part<DumpEverything>();
    // A second part of the same class on the knob, so a reference to it needs an index: the peer
    // set below is number 1 and is written "House/Door/Knob[1]".
    knob.add_part<DumpEverything>();
    a.target.reset(&knob);
    a.anchor.reset(&door.placement());
    a.peer.reset(knob.get_parts<DumpEverything>()[1]);
    b.peer.reset(&a);
    auto& gone = make("Gone");
    a.missing.reset(&gone);
    scene().destroy(gone);  // a reference to a destroyed object is missing: null

    json state = dump_state(host);
    const json& fields = state["objects"][0]["parts"][0]["fields"];
    // The JSON library compares whole numbers and floats by value, so 2 here equals a dumped 2.0.
    // Comparing the whole object also fails on a field that is extra or left out.
    const json expected = json::parse(R"({
        "flag": true, "count": -3, "speed": 0.1, "label": "hello",
        "size": [1.5, 2], "offset": [0, 1, -2], "tint": [1, 0.5, 0.25, 1],
        "mask": 5, "mood": "Angry", "steps": [1, 2, 3],
        "target": "House/Door/Knob", "anchor": "House/Door", "peer": "House/Door/Knob[1]",
        "missing": null })");
    EXPECT_EQ(fields, expected) << fields.dump(2);
    EXPECT_EQ(state["objects"][0]["parts"][0]["class"], "DumpEverything");
    // The house holds a single part of the class, so its path carries no index.
    EXPECT_EQ(state["objects"][2]["parts"][0]["fields"]["peer"], "House");
    EXPECT_EQ(state["objects"][2]["parts"].size(), 2u);
}

TEST_F(StateDump, ObjectsInCreationOrderWithWorldPlacementAndFlags) {
    auto& root = make("Root");
    root.placement().set_local_position({1, 0, 0});
    root.placement().set_local_euler_angles({0, 90, 0});
    auto& child = make("Eye", &root);
    child.placement().set_local_position({0, 2, 1});  // forward of a root turned right is +x
    child.set_tag("Player");
    child.set_layer(5);
    auto& later = make("Later");
    later.set_active(false);
    // The eye keeps its own active flag but is hidden through its parent, so its two activity
    // flags must differ.
    root.set_active(false);
    frames(3);
    host.log().warning("the door creaks", "Root");

    json state = dump_state(host);
    EXPECT_EQ(state["scene"], "Test");
    EXPECT_EQ(state["frame"], 3);
    EXPECT_EQ(state["time_scale"], 1.0);
    // Three frames of a sixtieth of a second, 0.05 in all; the tolerance leaves room for rounding
    // in the summed time.
    EXPECT_NEAR(state["time"].get<double>(), 3.0 / 60.0, 1e-6);

    const json& objects = state["objects"];
    ASSERT_EQ(objects.size(), 3u);
    std::vector<std::string> paths;
    for (const json& o : objects) paths.push_back(o["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"Root", "Root/Eye", "Later"}));

    const json& eye = objects[1];
    EXPECT_EQ(eye["active_self"], true);
    EXPECT_EQ(eye["active_in_hierarchy"], false);
    EXPECT_EQ(eye["tag"], "Player");
    EXPECT_EQ(eye["layer"], 5);
    // The child's local (0, 2, 1) under a quarter turn becomes (1, 2, 0), and adding the root's
    // (1, 0, 0) gives (2, 2, 0).
    const float want_pos[] = {2, 2, 0}, want_euler[] = {0, 90, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(eye["position"][i].get<double>(), want_pos[i], 1e-5);
        EXPECT_NEAR(eye["euler_angles"][i].get<double>(), want_euler[i], 1e-3);
    }
    EXPECT_EQ(eye["parts"], json::array());  // the placement is the position above, not a part entry
    EXPECT_EQ(objects[2]["active_self"], false);

    ASSERT_EQ(state["log"].size(), 1u);
    // Whole-object equality also shows that a line logged once has no "repeats" key.
    EXPECT_EQ(state["log"][0], (json{{"level", "warning"}, {"text", "the door creaks"}, {"context", "Root"}}));
}

TEST_F(StateDump, TextIsPrettyStableAndEndsInANewline) {
    make("B").add_part<DumpEverything>();
    const json state = dump_state(host);
    const std::string text = format_state(state);
    // No frame runs between the two dumps, so nothing but the dumping itself could make the texts
    // differ.
    EXPECT_EQ(text, format_state(dump_state(host)));
    EXPECT_EQ(json::parse(text), state);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find("\n  \"objects\": ["), std::string::npos);
    // Keys are sorted, and floats read as they were written.
    EXPECT_LT(text.find("\"frame\""), text.find("\"log\""));
    // The comma belongs to the match because "steps" sorts after "speed".
    EXPECT_NE(text.find("\"speed\": 0.1,"), std::string::npos) << text;
    // A vector is one line of a diff.
    EXPECT_NE(text.find("\"offset\": [0.0, 1.0, -2.0],"), std::string::npos) << text;
}

TEST_F(StateDump, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    // A warning quoting a file's raw bytes, an object named from a Latin-1 file name.
    host.log().warning("glTF says: bad byte \xC3\x28 here", "Caf\xE9");
    make("Caf\xE9").add_part<DumpEverything>().label = "\xFF";
    std::string text;
    // The JSON library's dump throws on invalid UTF-8 by default, so this would fail if the text
    // were written without replacement.
    ASSERT_NO_THROW(text = format_state(dump_state(host)));
    // C3 opens a two-byte character but 28, the bracket, cannot continue it. Only C3 becomes
    // U+FFFD (EF BF BD) and the bracket stays.
    EXPECT_NE(text.find("bad byte \xEF\xBF\xBD( here"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Caf\xEF\xBF\xBD\""), std::string::npos);
    EXPECT_NO_THROW({ const json parsed = json::parse(text); EXPECT_TRUE(parsed.is_object()); });
}

TEST_F(StateDump, ARepeatedLogLineIsDumpedOnceWithItsCount) {
    for (int i = 0; i < 3; ++i) host.log().error("the same", "B");
    // Copied by value, because the dumped state is a temporary that ends with this statement.
    const json log = dump_state(host)["log"];
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["repeats"], 3);
}

}  // namespace
}  // namespace he
