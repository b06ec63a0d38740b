/*
 * Pins down what JsonDocument accepts and where in the source text it places values and mistakes.
 * Tests hand a text to parse, or a file to load, together with a Problems list; a failed read
 * gives a false result and adds to that list, while a good one gives a document to query with
 * position_of or problem_at. Lines and columns start at 1, columns count characters and not bytes,
 * and a pointer leads to the value, not to its key. The expected numbers depend on the exact
 * spacing of the literals, so changing a text means recounting its positions.
 */
#include "core/json_document.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include "support/temp_dir.h"

namespace he {

namespace {

struct SyntaxCase {
    const char* name;
    const char* text;
    int line, column;
    // Matched as a substring, so the rest of the message can change without breaking the table.
    const char* message_part;
};

// Where each kind of mistake must be reported: at the start of the bad token,
// not one past its end as the parser counts.
const SyntaxCase kSyntaxCases[] = {
    {"missing comma", "{\n  \"a\": 1\n  \"b\": 2\n}", 3, 3, "unexpected string literal"},
    {"trailing brace", "{}\n}", 2, 1, "expected end of input"},
    {"trailing word", "{}\n  xyz", 2, 3, "invalid literal"},
    {"trailing number", "{} 12", 1, 4, "expected end of input"},
    {"unterminated string", "{\"name\": \"Door", 1, 10, "missing closing quote"},
    {"raw newline in string", "{\"name\": \"Do\nor\"}", 1, 13, "control character"},
    {"unterminated block comment", "{\n  /* note\n  \"a\": 1\n}", 2, 3, "missing closing '*/'"},
    {"empty file", "", 1, 1, "unexpected end of input"},
    {"only whitespace", "  \n  ", 2, 3, "unexpected end of input"},
    {"unexpected end in array", "[1, 2", 1, 6, "unexpected end of input"},
    {"misspelt literal", "{\"open\": tru}", 1, 10, "invalid literal"},
    {"literal cut by space", "{\"open\": fals }", 1, 10, "invalid literal"},
    {"digit missing after point", "[1.]", 1, 2, "invalid number"},
    {"bad escape", "[\"a\\qb\"]", 1, 5, "forbidden character after backslash"},
    {"slash opening no comment", "[1 /x]", 1, 4, "invalid comment"},
    {"trailing comma after line comment", "// header\n{\"a\": 1,}", 2, 9, "unexpected '}'"},
    {"columns count characters", "{\"n\xC3\xA9v\": \"\xC3\xB6\" \"x\": 1}", 1, 13,
     "unexpected string literal"},
    {"byte order mark takes no column", "\xEF\xBB\xBF{,}", 1, 2, "unexpected ','"},
    {"number too large", "{\"x\":\n  1e400}", 2, 3, "number overflow"},
};

}  // namespace

// Mistakes inside a string are placed in two ways: a missing closing quote at the opening quote, a
// raw newline or a bad escape at the offending character. In ["a\qb"] that is the q at column 5,
// not the quote at column 2. Text that ends too early is placed one past its last character, so
// "[1, 2" gives column 6.
TEST(JsonDocument, SyntaxErrorsPointAtTheBadToken) {
    for (const SyntaxCase& c : kSyntaxCases) {
        SCOPED_TRACE(c.name);
        Problems problems;
        EXPECT_FALSE(JsonDocument::parse(c.text, "scene.json", problems));
        // An ASSERT leaves the whole test, so a wrong count also skips the remaining cases. It has
        // to come before list()[0], which needs an entry.
        ASSERT_EQ(problems.size(), 1u);
        const Problem& p = problems.list()[0];
        EXPECT_EQ(p.file, "scene.json");
        EXPECT_EQ(p.line, c.line);
        EXPECT_EQ(p.column, c.column);
        EXPECT_NE(p.message.find(c.message_part), std::string::npos) << p.message;
        // The parser's own id and byte-counted position would contradict ours.
        EXPECT_EQ(p.message.find("json.exception"), std::string::npos) << p.message;
        EXPECT_EQ(p.message.find("at line"), std::string::npos) << p.message;
    }
}

TEST(JsonDocument, FindsNestedValuesPastCommentsAndMultiByteText) {
    const char* text = R"json(// Scène « maison » — réglages
{
  /* the house */ "objects": [
    { "name": "Maison", "parts": [
        {"type": "door"},  // ✓ first
        {"type": "script", "speed": 2.5, "label": "ça va"}
      ] },
    {"name": "Röhre", /* ö */ "tags": ["a", "b"], "caf\u00e9": null}
  ],
  "a/b": {"~x": true, "e\"q": -1e3}
})json";
    Problems problems;
    auto doc = JsonDocument::parse(text, "house.json", problems);
    ASSERT_TRUE(doc) << problems.format();
    EXPECT_EQ(doc->root()["objects"][0]["parts"][1]["speed"], 2.5);

    struct Case {
        const char* pointer;
        int line, column;
    };
    const Case cases[] = {
        {"", 2, 1},
        {"/objects", 3, 30},
        {"/objects/0", 4, 5},
        {"/objects/0/name", 4, 15},
        {"/objects/0/parts", 4, 34},
        {"/objects/0/parts/0", 5, 9},
        {"/objects/0/parts/0/type", 5, 18},
        {"/objects/0/parts/1", 6, 9},
        {"/objects/0/parts/1/speed", 6, 37},
        {"/objects/0/parts/1/label", 6, 51},
        {"/objects/1", 8, 5},
        {"/objects/1/tags", 8, 39},
        {"/objects/1/tags/1", 8, 45},
        {"/objects/1/caf\xC3\xA9", 8, 64},  // key written with a \u escape
        {"/a~1b", 10, 10},                    // keys holding '/' and '~' are escaped
        {"/a~1b/~0x", 10, 17},
        {"/a~1b/e\"q", 10, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        const SourcePos pos = doc->position_of(c.pointer);
        EXPECT_EQ(pos.line, c.line);
        EXPECT_EQ(pos.column, c.column);
    }

    // The overload taking a parsed json_pointer must agree with the text form, escapes included:
    // ~1 stands for '/' and ~0 for '~', so both name the key "~x" inside "a/b".
    const SourcePos by_pointer = doc->position_of(nlohmann::json::json_pointer("/a~1b/~0x"));
    EXPECT_EQ(by_pointer.line, 10);
    EXPECT_EQ(by_pointer.column, 17);
}

TEST(JsonDocument, MissingPointersFallBackToNearestAncestor) {
    const char* text = "{\n  \"objects\": [\n    {\"name\": \"A\"}\n  ]\n}";
    Problems problems;
    auto doc = JsonDocument::parse(text, "s.json", problems);
    ASSERT_TRUE(doc);
    struct Case {
        const char* pointer;
        int line, column;
    };
    const Case cases[] = {
        {"/objects/0/speed", 3, 5},     // a field the object lacks
        {"/objects/4/name", 2, 14},     // an index past the end
        {"/objects/0/name/deeper", 3, 14},
        {"/nothing/at/all", 1, 1},
        {"not a pointer", 1, 1},
        {"/objects/0/", 3, 5},          // an empty key that is not there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        const SourcePos pos = doc->position_of(c.pointer);
        EXPECT_EQ(pos.line, c.line);
        EXPECT_EQ(pos.column, c.column);
    }
}

// The two places are of different kinds: the second is where the repeated key starts, column 10,
// while the first is where the earlier value starts, column 7, its key being at column 2. Parsing
// fails instead of letting one of the values win.
TEST(JsonDocument, ARepeatedKeyIsAProblemAtTheSecondWithTheFirstNamed) {
    Problems problems;
    EXPECT_FALSE(JsonDocument::parse("{\"a\": 1, \"a\": [2]}", "s.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.list()[0].format(), "s.json:1:10: the key \"a\" is written twice in one object (first at line 1, column 7)");
}

// A bare value is a whole document, and its position skips the whitespace before it. Empty
// containers must not upset the positions of what follows them: /c/1 is still the {} at column 30
// and /d the 0 at column 40.
TEST(JsonDocument, ScalarAndEmptyContainers) {
    Problems problems;
    auto scalar = JsonDocument::parse("  \n  42 // answer", "s.json", problems);
    ASSERT_TRUE(scalar);
    EXPECT_EQ(scalar->position_of("").line, 2);
    EXPECT_EQ(scalar->position_of("").column, 3);

    auto empties = JsonDocument::parse("{\"a\": [], \"b\": {}, \"c\": [[], {}], \"d\": 0}", "s.json",
                                       problems);
    ASSERT_TRUE(empties);
    EXPECT_EQ(empties->position_of("/c/1").column, 30);
    EXPECT_EQ(empties->position_of("/d").column, 40);
    EXPECT_EQ(empties->position_of("/a/0").column, 7);  // nothing inside: the array itself
    // The same list served both parses, so this covers the two of them.
    EXPECT_TRUE(problems.empty());
}

// The brackets are balanced, so depth alone is the reason for the refusal. The first 1000 are
// within the limit and the one at column 1001 goes past it.
TEST(JsonDocument, DeepNestingIsRefusedWithoutCrashing) {
    const int depth = 20000;
    std::string text = std::string(depth, '[') + "7" + std::string(depth, ']');
    Problems problems;
    EXPECT_FALSE(JsonDocument::parse(text, "deep.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.list()[0].column, 1001);
}

// The pointer only supplies the position; the object and field names are passed separately and
// appear in the text as given. Column 12 is the minus sign of -3.
TEST(JsonDocument, ProblemAtFillsFileAndPosition) {
    Problems problems;
    auto doc = JsonDocument::parse("{\n  \"speed\": -3\n}", "door.json", problems);
    ASSERT_TRUE(doc);
    const Problem p = doc->problem_at("/speed", "House/Door", "speed", "must be positive");
    EXPECT_EQ(p.format(), "door.json:2:12: object 'House/Door', field 'speed': must be positive");
}

TEST(JsonDocument, LoadReportsFilesItCannotRead) {
    const std::string dir = testing::unique_temp_dir();
    Problems problems;
    EXPECT_FALSE(JsonDocument::load(dir + "/no_such_scene.json", problems));
    EXPECT_FALSE(JsonDocument::load(dir, problems));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems.list()[0].file, dir + "/no_such_scene.json");
    EXPECT_EQ(problems.list()[0].line, 0);
    EXPECT_NE(problems.list()[0].message.find("cannot open file"), std::string::npos);
    EXPECT_NE(problems.list()[1].message.find("directory"), std::string::npos);
}

TEST(JsonDocument, LoadParsesAFileAndNamesItInErrors) {
    const std::string dir = testing::unique_temp_dir();
    const std::string good = dir + "/json_document_good.json";
    const std::string bad = dir + "/json_document_bad.json";
    // Binary mode keeps each \n a single byte on Windows too. The temporary stream closes at the
    // end of the statement, so the text is written out before load opens the file.
    std::ofstream(good, std::ios::binary) << "// ok\n{\"a\": [1, 2]}\n";
    std::ofstream(bad, std::ios::binary) << "{\"a\": [1 2]}\n";

    Problems problems;
    auto doc = JsonDocument::load(good, problems);
    ASSERT_TRUE(doc) << problems.format();
    EXPECT_EQ(doc->file(), good);
    EXPECT_EQ(doc->position_of("/a/1").line, 2);
    EXPECT_EQ(doc->position_of("/a/1").column, 11);

    EXPECT_FALSE(JsonDocument::load(bad, problems));
    // One entry in total also shows that loading the good file added none.
    ASSERT_EQ(problems.size(), 1u);
    // rfind with start 0 can match only at the beginning, so this tests for a prefix. Column 10 is
    // the 2 that follows without a comma.
    EXPECT_EQ(problems.list()[0].format().rfind(bad + ":1:10: ", 0), 0u) << problems.format();
    std::filesystem::remove(good);
    std::filesystem::remove(bad);
}

TEST(PositionOfOffset, CountsLinesAndCharacters) {
    const std::string text = "ab\n\xC3\xA9t\xC3\xA9\n";
    struct Case {
        size_t offset;
        int line, column;
    };
    const Case cases[] = {{0, 1, 1}, {2, 1, 3}, {3, 2, 1}, {5, 2, 2}, {8, 2, 4}, {9, 3, 1}, {100, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const SourcePos pos = position_of_offset(text, c.offset);
        EXPECT_EQ(pos.line, c.line);
        EXPECT_EQ(pos.column, c.column);
    }
}

}  // namespace he

namespace he {

TEST(JsonDocument, NestingPastTheLimitIsAProblemAtTheBracketThatGoesPastIt) {
    // 64 KB of brackets once took gigabytes in the position map.
    const std::string text = "{\"a\":\n" + std::string(40000, '[') + std::string(40000, ']') + "}";
    Problems problems;
    EXPECT_FALSE(JsonDocument::parse(text, "deep.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.list()[0].message, "arrays and objects nest deeper than 1000 levels");
    EXPECT_EQ(problems.list()[0].line, 2);
    EXPECT_EQ(problems.list()[0].column, 1000);
    // At the limit the file reads, and positions are found at every depth.
    const std::string deepest = std::string(999, '[') + "7" + std::string(999, ']');
    Problems none;
    // One object and 999 arrays make exactly 1000 levels; the number inside adds none.
    auto doc = JsonDocument::parse("{\"a\": " + deepest + "}", "ok.json", none);
    ASSERT_TRUE(doc) << none.format();
    std::string pointer = "/a";
    for (int i = 0; i < 999; ++i) pointer += "/0";
    // The first bracket, /a, is at column 7 and each /0 goes one column deeper, so the last one
    // reaches the number at column 1006.
    EXPECT_EQ(doc->position_of(pointer).column, 7 + 999);
}

// Each é is two bytes, so counting bytes would give 6 per element and drift to 119996 for the last
// one, where 99997 is right.
TEST(JsonDocument, PositionsOnOneLongLineAreCountedInCodePoints) {
    std::string text = "[";
    for (int i = 0; i < 20000; ++i) text += (i ? ", \"\xC3\xA9\"" : "\"\xC3\xA9\"");
    text += "]";
    Problems problems;
    auto doc = JsonDocument::parse(text, "long.json", problems);
    ASSERT_TRUE(doc);
    // Each element after the first takes 5 columns: ", " and three for the quoted letter.
    EXPECT_EQ(doc->position_of("/19999").column, 2 + 19999 * 5);
    EXPECT_EQ(doc->position_of("/19999/x").column, 2 + 19999 * 5);  // a missing child points at its parent
}

}  // namespace he
