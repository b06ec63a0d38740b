// Every kind of content file reports each problem at the value at fault:
// "file:line:col", never the start of the object around it.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/scene.h"
#include "core/scene_file.h"
#include "flow/cg_holder.h"
#include "runner/input_timeline.h"
#include "support/host_fixture.h"
#include "support/temp_dir.h"

namespace he {
namespace {

// One faulty text with the places its problems must be reported at. Lines and columns count from
// 1.
struct PositionCase {
    const char* kind;  // scene, timeline, controller (inside a scene) or curves
    const char* text;
    std::vector<std::string> expected;  // "file:line:col" of each problem, in order
};

// In the first case the third line has four spaces, then "position" in columns 5 to 14, a colon
// and a space, so the short array starts at column 17. The controller case holds six faults to
// show that reading carries on past the first. Where a name is unknown, as with "Run", the column
// is that of its value, `true`. Editing the spacing of a text shifts its expected columns.
const PositionCase kPositionCases[] = {
    {"scene", "{ \"objects\": [\n  { \"name\": \"Lamp\",\n    \"position\": [0, 1] } ] }", {"bad.json:3:17"}},
    {"scene", "{ \"objects\": [\n  { \"name\": \"Lamp\", \"parts\": [\n    { \"type\": \"Nope\" } ] } ] }", {"bad.json:3:15"}},
    {"controller",
     "{ \"objects\": [ { \"name\": \"Door\", \"parts\": [ { \"type\": \"Animator\", \"controller\": {\n"
     "  \"parameters\": { \"Open\": 1 },\n"
     "  \"states\": [ { \"name\": \"Shut\",\n"
     "                \"loop\": 3,\n"
     "                \"tracks\": [ { \"property\": \"position\", \"keys\": [ [0, [1, 2]] ] } ] } ],\n"
     "  \"transitions\": [ { \"to\": \"Ajar\", \"when\": { \"Run\": true } } ],\n"
     "  \"speed\": 2 } } ] } ] }",
     {"bad.json:2:27", "bad.json:4:25", "bad.json:5:65", "bad.json:6:28", "bad.json:6:53", "bad.json:7:12"}},
    {"timeline", "{ \"screen\": [640, 480],\n  \"events\": [\n    { \"at\": 1, \"press\": 5 },\n    { \"at\": -1, \"key_down\": \"a\" } ] }",
     {"bad.json:3:25", "bad.json:4:13"}},
    {"curves", "{ \"CGHolder\": {\n  \"curves\": [ [[0, 1], [1]] ],\n  \"gradients\": [ { \"alphas\": [[0]] } ] } }",
     {"bad.json:2:24", "bad.json:3:31"}},
};

// The problems a file of each kind gives, read as the game reads it.
Problems read_as(Host& host, const std::string& kind, const std::string& text) {
    Problems problems;
    if (kind == "scene" || kind == "controller") {
        // A controller sits inside a scene's part, so the scene reader covers both kinds.
        read_scene_text(host, text, "bad.json", problems);
    } else if (kind == "timeline") {
        InputTimeline::parse(text, "bad.json", problems);
    } else {
        const std::string path = testing::unique_temp_dir() + "bad.json";
        // The curves loader takes a path, so the text goes to disk first. The unnamed stream
        // closes at the end of this statement, which flushes the file before it is loaded.
        std::ofstream(path) << text;
        CGHolder::load(path, problems);
    }
    return problems;
}

class ProblemPositions : public testing::HostTest {};

TEST_F(ProblemPositions, EachProblemOfEachKindOfFileIsAtItsOwnValue) {
    for (const PositionCase& c : kPositionCases) {
        SCOPED_TRACE(std::string(c.kind) + ":\n" + c.text);
        const Problems problems = read_as(host, c.kind, c.text);
        std::vector<std::string> at;
        // Paths are cut to the file name because the curves case lives in a temporary directory.
        for (const Problem& p : problems.list())
            at.push_back(std::filesystem::path(p.file).filename().string() + ":" + std::to_string(p.line) + ":" +
                         std::to_string(p.column));
        // Comparing whole lists also catches a missing, extra or reordered problem.
        EXPECT_EQ(at, c.expected) << problems.format();
    }
}

}  // namespace
}  // namespace he
