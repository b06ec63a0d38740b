// Values a scene file gives that the classes' setters would refuse, working
// state a scene may not set, and paths that leave the content: each is a
// problem with its position, and the scene is not loaded.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/build_list.h"
#include "core/scene_file.h"
#include "support/host_fixture.h"

namespace he {
namespace {

using ::testing::HasSubstr;

// One row of the table below. The problem's text, line and column are checked against it, and the
// name goes into the failure trace.
struct BadValue {
    const char* what;
    std::string part;     // the part's text after "type"
    const char* message;  // part of the problem's message
    const char* value;    // the value as written, to find its column
};

std::string scene_with(const std::string& part) {
    return "{\"objects\": [\n  {\"name\": \"A\", \"parts\": [{\"type\": " + part + "}]}\n]}";
}

class SceneValues : public testing::HostTest {
protected:
    // Checks on every call that a scene comes back exactly when no problem was noted, so callers
    // need only look at the problems.
    Problems read(const std::string& text) {
        Problems problems;
        auto scene = read_scene_text(host, text, "inline.json", problems);
        EXPECT_EQ(scene == nullptr, !problems.empty()) << problems.format();
        return problems;
    }
};

TEST_F(SceneValues, ValuesTheSettersRefuseAreProblemsAtTheValue) {
    const std::vector<BadValue> cases = {
        {"capsule direction past z", "\"CapsuleCollider\", \"direction\": 5", "a capsule's direction is 0 (x), 1 (y) or 2 (z), not 5", "5"},
        {"capsule direction below x", "\"CapsuleCollider\", \"direction\": -1", "a capsule's direction is 0 (x)", "-1"},
        {"negative capsule radius", "\"CapsuleCollider\", \"radius\": -0.5", "a capsule's radius cannot be negative", "-0.5"},
        {"negative box size", "\"BoxCollider\", \"size\": [1, -2, 1]", "a box collider's size cannot be negative", "[1, -2, 1]"},
        {"unknown mesh primitive", "\"MeshCollider\", \"primitive\": \"Cone\"", "no mesh primitive is called \"Cone\"", "\"Cone\""},
        {"float past its range", "\"Light\", \"intensity\": 1e39", "outside the range of a float", "1e39"},
        {"colour channel far past 1", "\"Light\", \"color\": [1e39, 0, 0]", "outside the range of a float", "[1e39, 0, 0]"},
        {"negative colour channel", "\"Light\", \"color\": [1, -5, 0]", "colour channel 1 is -5; channels go from 0 to 1", "[1, -5, 0]"},
        {"working state of the controller", "\"PlayerController\", \"isMoving\": true", "'isMoving' is kept by the script itself", "true"},
        {"working state: the pitch", "\"PlayerController\", \"cameraPitch\": 10", "'cameraPitch' is kept by the script itself", "10"},
        {"an ad placement name", "\"VeltoAds\", \"bannerID\": \"Other\"", "'bannerID' is kept by the script itself", "\"Other\""},
        {"working state of the first-person control", "\"Fps_control\", \"moveInput\": [1, 2]", "'moveInput' is kept by the script itself", "[1, 2]"},
        {"a setting past its range", "\"fpsController\", \"Sensitivity\": 1.5", "expected a value from 0 to 1, got 1.5", "1.5"},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = scene_with(c.part);
        const Problems problems = read(text);
        // The list is indexed just below, so a wrong count must stop here. ASSERT leaves the whole
        // test, and the rows after a failing one are then not run.
        ASSERT_EQ(problems.size(), 1u) << problems.format();
        const Problem& p = problems.list()[0];
        EXPECT_THAT(p.message, HasSubstr(c.message));
        const std::string line2 = text.substr(text.find('\n') + 1);
        EXPECT_EQ(p.line, 2);
        // find counts from 0 and columns from 1. For the first row the part text starts at index
        // 35 and the 5 stands at index 67, which gives column 68. For a vector or a colour the
        // column is that of the opening bracket, even when a single element is at fault.
        EXPECT_EQ(p.column, static_cast<int>(line2.find(c.value)) + 1);
    }
}

TEST_F(SceneValues, ValuesInsideTheRangesStillLoad) {
    // Several values sit right on an edge: direction 2, radius 0, Sensitivity 1, colour channels 0
    // and 1, and 3.4e38 just under the largest float. The moveSpeed rows show that the two classes
    // whose working state is refused above still accept their settings.
    for (const char* part : {"\"CapsuleCollider\", \"direction\": 2, \"radius\": 0", "\"MeshCollider\", \"primitive\": \"Quad\"",
                             "\"MeshCollider\", \"primitive\": \"\"", "\"Light\", \"color\": [0, 1, 0.5, 1], \"intensity\": 3.4e38",
                             "\"PlayerController\", \"moveSpeed\": 4", "\"Fps_control\", \"moveSpeed\": 4",
                             "\"fpsController\", \"Sensitivity\": 1"}) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(read(scene_with(part)).empty());
    }
}

TEST_F(SceneValues, AKeyWrittenTwiceInOneObjectIsAProblemAtTheSecond) {
    const Problems problems = read("{\"objects\": [\n  {\"name\": \"A\",\n   \"name\": \"B\"}\n]}");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.list()[0].message, "the key \"name\" is written twice in one object (first at line 2, column 12)");
    EXPECT_EQ(problems.list()[0].line, 3);
    EXPECT_EQ(problems.list()[0].column, 4);
}

std::string confinement_fixture(const std::string& name) { return std::string(HE_TEST_DATA) + "/core/fixtures/confinement/" + name; }

TEST_F(SceneValues, TemplatesOutsideTheContentAreNotRead) {
    for (const char* file : {"escape_absolute.json", "escape_relative.json"}) {
        SCOPED_TRACE(file);
        // Loaded by the host from a real file, so the null-or-problems check in read() is not made
        // here. Each fixture must keep its offending path on its second line.
        Problems problems = host.load_scene_file(confinement_fixture(file));
        ASSERT_EQ(problems.size(), 1u) << problems.format();
        EXPECT_THAT(problems.list()[0].message, HasSubstr("leads outside the content"));
        EXPECT_EQ(problems.list()[0].line, 2);
    }
}

TEST_F(SceneValues, BuildListEntriesOutsideItsFolderAreProblemsAtTheirPlace) {
    BuildList list;
    Problems problems;
    EXPECT_FALSE(list.load(confinement_fixture("escape_build.json"), problems));
    // Two problems from one load: the first bad entry does not end the check of the list.
    ASSERT_EQ(problems.size(), 2u) << problems.format();
    for (const Problem& p : problems.list()) {
        EXPECT_THAT(p.message, HasSubstr("leads outside the content"));
        EXPECT_EQ(p.line, 2);
    }
    // Columns 38 and 76 follow the exact layout of escape_build.json, so reformatting that fixture
    // means changing them too.
    EXPECT_EQ(problems.list()[0].column, 38);
    EXPECT_EQ(problems.list()[1].column, 76);
}

}  // namespace
}  // namespace he
