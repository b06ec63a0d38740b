#pragma once
// Spells a fixed string in the scene with solid letters: on its first frame
// it puts a copy of each character's letter template at a cursor object and
// moves the cursor sideways by a gap that depends on the letter's width.
// Nothing happens after that; the letters stay where they were put.

#include <cstdint>
#include <string>
#include <vector>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class TextScript : public SceneScript {
public:
    Ref<SceneObject> TextList;                              // parent of the 94 letter templates
    std::vector<Ref<SceneObject>> Child = std::vector<Ref<SceneObject>>(100);  // the templates, filled on the first frame
    std::string EnterTextHere;                              // the text to spell
    int32_t SizeOfString = 0;                               // its length in 16-bit units
    Ref<SceneObject> TextAppearingPosRot;                   // the cursor; moved as letters are added
    float GapBetweenCharacters = 0;                         // base advance per character
    float RotationInX = 0;                                  // extra turn of each letter, degrees
    float RotationInY = 0;
    float RotationInZ = 0;
    float Half = 0.8f;                                      // advance factor of narrow letters
    float More = 1.35f;                                     // advance factor of wide letters
    std::vector<Ref<SceneObject>> sceneobjectInstantiated;  // per character, its letter (none for a space)

    static void describe(ClassBuilder<TextScript>& c);

private:
    void on_first_frame() override;
    void advance(char32_t c);
};

}  // namespace he
