/*
 * Turns a string into placed letter objects in one pass. The text becomes 16-bit units, which fix
 * the number of result slots; each unit is then looked up in the letter table, and a copy of its
 * template, if it has one, is put at the cursor. The cursor object's own placement carries the
 * running position from one letter to the next, so it ends up past the text.
 */
#include "text3d/text_script.h"

#include "core/log.h"
#include "core/scene.h"
#include "text3d/letter_table.h"

namespace he {

namespace {

// The text as 16-bit units, the way its length and slots are counted.
// Bytes that are not UTF-8 count as one replacement unit each.
std::u16string to_utf16(const std::string& s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many bytes follow; 4 marks a byte that cannot start a
        // sequence and fails the check below.
        const size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 4;
        // The mask keeps the lead's payload bits: C3 A9 leaves 3 here, and the next byte's 0x29
        // makes it 3 * 64 + 41 = 0xE9.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = extra < 4 && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(s[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok || cp > 0x10FFFF) {
            out.push_back(u'\uFFFD');
            // Moving on by one byte retries at the next, so a three-byte character cut to two
            // bytes gives two replacement units.
            ++i;
            continue;
        }
        i += extra + 1;
        if (cp >= 0x10000) {
            // U+1F47B becomes 0xF47B here and splits into D83D and DC7B.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

}  // namespace

void TextScript::on_first_frame() {
    const std::vector<SceneObject*>& templates = TextList->children();
    if (templates.size() < letters::kTemplates)
        throw MissingReference("TextList has " + std::to_string(templates.size()) + " children, " +
                               std::to_string(letters::kTemplates) + " letter templates needed");
    // A scene may have set a shorter list of slots; the templates still need theirs.
    if (Child.size() < letters::kTemplates) Child.resize(100);
    for (size_t i = 0; i < letters::kTemplates; ++i) Child[i].reset(templates[i]);

    const std::u16string text = to_utf16(EnterTextHere);
    SizeOfString = static_cast<int32_t>(text.size());
    log().info(std::to_string(SizeOfString), object().path());
    sceneobjectInstantiated.assign(text.size(), Ref<SceneObject>());

    Scene& scene = object().scene();
    for (size_t n = 0; n < text.size(); ++n) {
        const char32_t c = text[n];
        // Space has no template, so it must be caught before the lookup, which would skip it
        // without an advance.
        if (c == U' ') {
            advance(c);
            continue;
        }
        const int index = letters::template_index(c);
        // Surrogate halves end up here too, so a character outside the basic plane leaves two
        // empty slots.
        if (index < 0) continue;
        Placement& cursor = TextAppearingPosRot->placement();
        SceneObject& letter = scene.instantiate(*Child[static_cast<size_t>(index)]);
        letter.placement().set_position(cursor.position());
        letter.placement().set_rotation(cursor.rotation());
        sceneobjectInstantiated[n].reset(&letter);
        // The turn comes after the cursor's rotation is copied, so it adds to it; the half turn
        // makes the letter face against the cursor's forward.
        letter.placement().turn(Vec3(RotationInX, RotationInY + 180.0f, RotationInZ));
        advance(c);
    }
}

// Half and More can be set per script while 0.8 and 1.5 are fixed, so the two extra classes scale
// along with them. At the defaults an extra narrow letter moves 0.64 of the gap and an extra wide
// one 2.025.
void TextScript::advance(char32_t c) {
    Placement& cursor = TextAppearingPosRot->placement();
    Vec3 step = cursor.right() * GapBetweenCharacters;
    switch (letters::advance_of(c)) {
        case letters::Advance::Normal: break;
        case letters::Advance::Narrow: step = step * Half; break;
        case letters::Advance::ExtraNarrow: step = step * Half * 0.8f; break;
        case letters::Advance::Wide: step = step * More; break;
        case letters::Advance::ExtraWide: step = step * More * 1.5f; break;
    }
    cursor.set_position(cursor.position() + step);
}

void TextScript::describe(ClassBuilder<TextScript>& c) {
    c.field("TextList", &TextScript::TextList)
        .field("Child", &TextScript::Child)
        .field("EnterTextHere", &TextScript::EnterTextHere)
        .field("SizeOfString", &TextScript::SizeOfString)
        .field("TextAppearingPosRot", &TextScript::TextAppearingPosRot)
        .field("GapBetweenCharacters", &TextScript::GapBetweenCharacters)
        .field("RotationInX", &TextScript::RotationInX)
        .field("RotationInY", &TextScript::RotationInY)
        .field("RotationInZ", &TextScript::RotationInZ)
        .field("Half", &TextScript::Half)
        .field("More", &TextScript::More)
        .field("sceneobjectInstantiated", &TextScript::sceneobjectInstantiated);
}

HE_REGISTER_SCRIPT(TextScript);

}  // namespace he
