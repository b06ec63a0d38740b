#pragma once
// References as scene files write them: "House/Door/Knob" from the scene's
// roots, "Ghost/Sounds[1]" for the second part of the field's type on that
// object, and "./Knob" from the root of the instance the text belongs to.

#include <string>
#include <string_view>

#include "core/result.h"

namespace he {

class Scene;
class SceneObject;

struct ReferenceText {
    bool relative = false;  // written with "./": starts at the nearest instance root
    std::string path;       // names joined by '/', without "./" or "[n]"; empty for the instance root itself
    int index = 0;          // n of a trailing "[n]", 0 when there is none
    bool indexed = false;   // whether "[n]" was written at all
};

// Splits a reference into its parts, or says how it is malformed.
Result<ReferenceText> parse_reference(std::string_view text);

// The object at a path of names under `from` (under the scene's roots when
// `from` is null; `from` itself for an empty path), or why there is none.
Result<SceneObject*> find_object(const Scene& scene, SceneObject* from, std::string_view path);

// What one key of an instance's "set" names: "Knob/DoorScript[1].speed".
struct SetTarget {
    std::string object_path;  // under the instance root; empty for the root itself
    std::string part_type;    // registered class name
    int index = 0;            // which part of that class on the object, from 0
    std::string field;        // registered field name
};

// Splits a "set" key, or says how it is malformed.
Result<SetTarget> parse_set_key(std::string_view key);

}  // namespace he
