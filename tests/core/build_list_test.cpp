// A build list that cannot serve its game is a problem at the place in the
// file that says so, with line and column like a scene's.

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/build_list.h"
#include "support/temp_dir.h"

namespace he {
namespace {

using ::testing::HasSubstr;

// The temporary stream closes at the end of the statement, so the text is on disk before anything
// loads it.
void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(BuildList, AListThatCannotServeIsAProblemAtItsPlace) {
    struct Case {
        const char* what;
        const char* text;
        int line, column;
        const char* message;
    };
    const Case cases[] = {
        {"no scenes", "{ \"scenes\": [] }", 1, 13, "names at least one scene"},
        {"a missing scene", "{\n  \"scenes\": [\"here.json\",\n             \"gone.json\"] }", 3, 14, "no scene file"},
        {"a folder for a scene", "{ \"scenes\": [\"here.json\", \"rooms\"] }", 1, 27, "no scene file"},
    };
    const std::string dir = testing::unique_temp_dir();
    write(dir + "here.json", "{ \"objects\": [] }");
    // The folder does exist, so the third case shows that a scene must be a file and not merely a
    // path that is there.
    std::filesystem::create_directory(dir + "rooms");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(dir + "build.json", c.text);
        BuildList list;
        Problems problems;
        EXPECT_FALSE(list.load(dir + "build.json", problems));
        ASSERT_EQ(problems.size(), 1u) << problems.format();
        const Problem& p = problems.list()[0];
        EXPECT_THAT(p.message, HasSubstr(c.message));
        EXPECT_EQ(p.file, dir + "build.json");
        EXPECT_EQ(p.line, c.line);
        EXPECT_EQ(p.column, c.column);
        EXPECT_EQ(list.size(), 0u);  // nothing of a bad list is kept
    }
}

TEST(BuildList, AnIndexItDoesNotHaveIsAProblemAtItsScenes) {
    const std::string dir = testing::unique_temp_dir();
    write(dir + "here.json", "{ \"objects\": [] }");
    write(dir + "build.json", "// the one scene\n{\n  \"scenes\": [\"here.json\"]\n}");
    BuildList list;
    Problems problems;
    ASSERT_TRUE(list.load(dir + "build.json", problems)) << problems.format();
    EXPECT_EQ(*list.scene_path(0), dir + "here.json");
    // Index 4 has no entry to point at, so the problem falls back to the list's bracket at 3:13.
    const Problem beyond = list.problem("no scene at build index 4", 4);
    EXPECT_EQ(beyond.format(), dir + "build.json:3:13: field 'scenes': no scene at build index 4");
    // Index 0 does have an entry, so the place is that string's opening quote, one column further
    // on.
    const Problem entry = list.problem("did not load", 0);
    EXPECT_EQ(entry.line, 3);
    EXPECT_EQ(entry.column, 14);
}

}  // namespace
}  // namespace he
