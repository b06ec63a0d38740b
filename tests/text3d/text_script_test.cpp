/*
 * Runs the letter-spelling script in a headless scene and checks where its letters and cursor end
 * up. The fixture builds plain objects as templates plus a cursor; spell() then adds a script to a
 * new object, fills in its fields and runs one frame, which is when the script does its work.
 * Afterwards the tests read the script's public fields, the cursor's placement and the captured
 * log. The last test needs no scene and checks the character tables directly.
 */
#include <string>
#include <vector>

#include "support/host_fixture.h"
#include "text3d/letter_table.h"
#include "text3d/text_script.h"

namespace he {
namespace {

// With the script's default factors a normal character moves the cursor 0.5, a narrow one 0.4 and
// a wide one 0.675.
constexpr float kGap = 0.5f;

// 94 letter templates tagged with the character each spells, and a cursor.
class Spelling : public testing::HostTest {
protected:
    Spelling() {
        list = &make("TextList");
        for (int i = 0; i < letters::kTemplates; ++i) {
            SceneObject& t = make("Letter" + std::to_string(i), list);
            // A copy keeps its template's tag, so a test can tell which template a spelled letter
            // came from.
            t.set_tag(std::string(1, static_cast<char>(letters::template_character(i))));
        }
        cursor = &make("Cursor");
    }

    // Spells `text` from a cursor at the origin; the script's first frame runs.
    TextScript& spell(const std::string& text, Vec3 cursor_euler = Vec3(0.0f)) {
        // Spelling leaves the cursor at the end of its text, so it has to be put back before the
        // next one.
        cursor->placement().set_position({0, 0, 0});
        cursor->placement().set_euler_angles(cursor_euler);
        TextScript& s = make("Writer").add_part<TextScript>();
        // The fields must be set before the frame runs, because the script reads them once, on its
        // first frame.
        s.TextList.reset(list);
        s.TextAppearingPosRot.reset(cursor);
        s.GapBetweenCharacters = kGap;
        s.EnterTextHere = text;
        frames(1);
        return s;
    }
    float cursor_x() { return cursor->placement().position().x; }
    // Counting scene roots works because spelled letters have no parent.
    size_t letters_made() { return scene().roots().size() - 3; }  // beyond the list, the cursor and the writer

    SceneObject* list = nullptr;
    SceneObject* cursor = nullptr;
};

TEST_F(Spelling, AdvancesFollowEachLettersWidthClass) {
    struct Case {
        std::string text;
        std::vector<float> after;  // the cursor's x after each character
    };
    // A is wide and takes the cursor to 0.675; W is extra wide and adds 1.0125, ending at 1.6875.
    // Each i is extra narrow and adds 0.5 * 0.8 * 0.8 = 0.32.
    const Case cases[] = {
        {"AW", {kGap * 1.35f, kGap * 1.35f + kGap * 1.35f * 1.5f}},
        {"ii", {kGap * 0.8f * 0.8f, 2 * kGap * 0.8f * 0.8f}},
        {"f1", {kGap * 0.8f, 2 * kGap * 0.8f}},
        {"ab", {kGap, 2 * kGap}},
        {"@m", {kGap * 1.35f * 1.5f, kGap * 1.35f * 1.5f + kGap * 1.35f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The new scene replaces the one that held the fixture's objects, so list and cursor must
        // point at new ones before spell() uses them.
        host.new_scene("spell");
        list = &make("TextList");
        for (int i = 0; i < letters::kTemplates; ++i) make("Letter" + std::to_string(i), list);
        cursor = &make("Cursor");
        TextScript& s = spell(c.text);
        ASSERT_EQ(s.sceneobjectInstantiated.size(), c.text.size());
        // Each letter stands where the cursor was before its own advance.
        float before = 0;
        for (size_t n = 0; n < c.text.size(); ++n) {
            ASSERT_TRUE(s.sceneobjectInstantiated[n]);
            EXPECT_NEAR(s.sceneobjectInstantiated[n]->placement().position().x, before, 1e-5f);
            before = c.after[n];
        }
        EXPECT_NEAR(cursor_x(), c.after.back(), 1e-5f);
    }
}

TEST_F(Spelling, EveryPrintableCharacterUsesItsOwnTemplate) {
    std::string all;
    for (char c = 0x21; c <= 0x7E; ++c) all.push_back(c);
    TextScript& s = spell(all);
    ASSERT_EQ(s.sceneobjectInstantiated.size(), 94u);
    for (size_t n = 0; n < all.size(); ++n) {
        ASSERT_TRUE(s.sceneobjectInstantiated[n]) << all[n];
        EXPECT_EQ(s.sceneobjectInstantiated[n]->tag(), std::string(1, all[n]));
        EXPECT_EQ(s.sceneobjectInstantiated[n]->parent(), nullptr);
    }
    // Slots follow the order of the list's children. Only 94 of the 100 slots receive a template,
    // so slot 94 stays empty.
    EXPECT_EQ(s.Child[0].get_if(), list->children()[0]);
    EXPECT_EQ(s.Child[93].get_if(), list->children()[93]);
    EXPECT_FALSE(s.Child[94]);
    // The right curly bracket sits between the letters; full stop and solidus after the punctuation.
    EXPECT_EQ(letters::template_index(U'}'), 36);
    EXPECT_EQ(letters::template_index(U'A'), 37);
    EXPECT_EQ(letters::template_index(U'.'), 89);
    EXPECT_EQ(letters::template_index(U'/'), 90);
    EXPECT_EQ(letters::template_index(U'~'), 93);
}

TEST_F(Spelling, SpacesAdvanceWithoutALetterAndOtherCharactersAreSkipped) {
    struct Case {
        std::string text;
        int size;                 // in 16-bit units
        std::vector<bool> made;   // per slot
        float x;                  // where the cursor ends
    };
    // A character without a template takes a slot but leaves the cursor alone, so in "a\nb" only
    // the two letters move it, to 1.0. The accented literal is split before its b because the hex
    // escape would otherwise read the b as one more digit.
    const Case cases[] = {
        {"  ", 2, {false, false}, 2 * kGap},
        {"a\nb", 3, {true, false, true}, 2 * kGap},
        {"a\xC3\xA9" "b", 3, {true, false, true}, 2 * kGap},               // e with an accent: one unit, no template
        {"\xF0\x9F\x91\xBB", 2, {false, false}, 0},                        // a ghost outside the basic plane: two units
        {"", 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Clearing the log for each case makes its last entry belong to this text.
        host.log().clear();
        TextScript& s = spell(c.text);
        EXPECT_EQ(s.SizeOfString, c.size);
        ASSERT_EQ(s.sceneobjectInstantiated.size(), c.made.size());
        for (size_t n = 0; n < c.made.size(); ++n) EXPECT_EQ(static_cast<bool>(s.sceneobjectInstantiated[n]), c.made[n]) << n;
        EXPECT_NEAR(cursor_x(), c.x, 1e-5f);
        // The length, alone on its line.
        ASSERT_FALSE(host.log().entries().empty());
        EXPECT_EQ(host.log().entries().back().text, std::to_string(c.size));
        host.scene()->destroy(s.object());
    }
}

TEST_F(Spelling, AShortListOfSlotsFromTheSceneStillTakesEveryTemplate) {
    TextScript& s = make("Writer").add_part<TextScript>();
    s.TextList.reset(list);
    s.TextAppearingPosRot.reset(cursor);
    // With no slots at all the script has to grow the list itself. The tilde has the last index,
    // 93, so it also shows that the list was filled to its end.
    s.Child.clear();
    s.EnterTextHere = "~";
    frames(1);
    ASSERT_EQ(s.Child.size(), 100u);
    EXPECT_EQ(s.sceneobjectInstantiated[0]->tag(), "~");
}

TEST_F(Spelling, ARotatedCursorSpellsAlongItsOwnRightAxisAndLettersFaceBack) {
    TextScript& s = spell("ab", Vec3(0, 90, 0));
    const Vec3 right = cursor->placement().right();
    EXPECT_GT(std::abs(right.z), 0.99f);  // turned right: the cursor's right is along the world's z
    const Vec3 end = cursor->placement().position();
    // Two normal letters move the cursor 2 * 0.5 = 1 along its right axis, so taking that off the
    // end must give the origin again.
    EXPECT_NEAR(glm::length(end - right * (2 * kGap)), 0.0f, 1e-5f);
    // With no extra turn a letter is the cursor's rotation turned half round its own up axis.
    const Placement& a = s.sceneobjectInstantiated[0]->placement();
    EXPECT_NEAR(glm::dot(a.forward(), cursor->placement().forward()), -1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(a.up(), cursor->placement().up()), 1.0f, 1e-5f);
}

TEST_F(Spelling, ExtraTurnsApplyInTheLettersOwnFrame) {
    cursor->placement().set_euler_angles({0, 90, 0});
    TextScript& s = make("Writer").add_part<TextScript>();
    s.TextList.reset(list);
    s.TextAppearingPosRot.reset(cursor);
    s.RotationInX = 30;
    s.EnterTextHere = "a";
    frames(1);
    // Spelling moves the cursor but does not rotate it, so the expected rotation can be rebuilt
    // from it afterwards, with the half turn and the extra 30 degrees passed in one call as the
    // script does.
    Placement& expected = make("Expected").placement();
    expected.set_rotation(cursor->placement().rotation());
    expected.turn(Vec3(30, 180, 0));
    const Placement& a = s.sceneobjectInstantiated[0]->placement();
    EXPECT_NEAR(glm::dot(a.forward(), expected.forward()), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(a.up(), expected.up()), 1.0f, 1e-5f);
}

TEST_F(Spelling, TooFewTemplatesSpellAndLogNothing) {
    // This leaves 93 children. The frame runs before the writer exists, so the script already sees
    // the short list on its first frame.
    host.scene()->destroy(*list->children().back());
    frames(1);
    TextScript& s = spell("abc");
    EXPECT_EQ(letters_made(), 0u);
    // The script throws before it measures the text, so the size keeps its default and the length
    // 3 is not logged; the throw itself is the one error counted.
    EXPECT_EQ(s.SizeOfString, 0);
    EXPECT_FALSE(host.log().contains(LogLevel::Info, "3"));
    EXPECT_EQ(errors(), 1u);
}

TEST(LetterTable, EveryPrintableCharacterHasOneTemplateAndOneClass) {
    // 94 characters, indices from 0 to 93 and a count of one for each index together prove that no
    // template is shared or left over.
    std::vector<int> seen(letters::kTemplates, 0);
    for (char32_t c = 0x21; c <= 0x7E; ++c) {
        const int i = letters::template_index(c);
        ASSERT_GE(i, 0);
        ASSERT_LT(i, letters::kTemplates);
        ++seen[static_cast<size_t>(i)];
        EXPECT_EQ(letters::template_character(i), c);
    }
    for (int n : seen) EXPECT_EQ(n, 1);
    EXPECT_EQ(letters::template_index(U' '), -1);
    EXPECT_EQ(letters::template_index(0x7F), -1);
    EXPECT_EQ(letters::advance_of(U' '), letters::Advance::Normal);
    EXPECT_EQ(letters::advance_of(U'I'), letters::Advance::Normal);
    EXPECT_EQ(letters::advance_of(U'J'), letters::Advance::Narrow);
    EXPECT_EQ(letters::advance_of(U'%'), letters::Advance::Wide);
}

}  // namespace
}  // namespace he
