/*
 * Pins the text a Problem prints and the order a Problems list keeps. The braces fill file, line,
 * column, object, field and message in that order, and a list's text is its problems one per line,
 * each ended by a newline.
 */
#include "core/problems.h"

#include <gtest/gtest.h>

namespace he {

// Zero and the empty string stand for unknown. A column is printed only behind a known line, so
// {"a.json", 0, 7} gives "a.json: " and drops the 7.
TEST(Problem, FormatLeavesOutWhatIsUnknown) {
    struct Case {
        Problem problem;
        const char* expected;
    };
    const Case cases[] = {
        {{"a.json", 3, 7, "House/Door", "speed", "must be positive"},
         "a.json:3:7: object 'House/Door', field 'speed': must be positive"},
        {{"a.json", 3, 0, "House/Door", "", "no such part"}, "a.json:3: object 'House/Door': no such part"},
        {{"a.json", 0, 7, "", "speed", "bad"}, "a.json: field 'speed': bad"},
        {{"a.json", 0, 0, "", "", "cannot open file"}, "a.json: cannot open file"},
        {{"", 2, 5, "", "", "unexpected '}'"}, "2:5: unexpected '}'"},
        {{"", 0, 0, "Root", "", "missing"}, "object 'Root': missing"},
        {{"", 0, 0, "", "", "plain"}, "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.problem.format(), c.expected);
}

TEST(Problems, KeepOrderAcrossAddAndAppend) {
    Problems first;
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(first.format(), "");
    first.add({"a.json", 1, 2, "", "", "one"});
    Problems second;
    second.add({"b.json", 3, 4, "", "", "two"});
    second.add({"b.json", 5, 6, "", "", "three"});
    // The source list is copied from, and its order follows behind what is already held.
    first.append(second);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first.list()[2].message, "three");
    EXPECT_EQ(first.format(), "a.json:1:2: one\nb.json:3:4: two\nb.json:5:6: three\n");

    first.append(first);  // appending a list to itself doubles it rather than corrupting it
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first.list()[3].message, "one");
}

}  // namespace he
