#pragma once
// What one press of a screen button does: an operation, by name, of a
// script class on a target object. Scene files write it as
//   {"target": "Canvas/Menu", "script": "PauseMenu", "operation": "Resume"}

#include <string>
#include <string_view>
#include <vector>

#include "core/field_types.h"

namespace he {

class Host;

struct ButtonBinding {
    Ref<SceneObject> target;  // the object whose script is called
    std::string script;       // class name of that script
    std::string operation;    // operation called by name
};

// Runs the bindings in order, as they were when called. A binding whose
// target, script or operation is missing is a warning naming the control
// (its kind and path) and is skipped; a binding that loads a scene ends the run.
void run_bindings(Host& host, std::string_view kind, const std::string& where, const std::vector<ButtonBinding>& bindings);

// Reads and writes a binding as {target, script, operation}; copies map the target into a template copy.
template <>
struct CodecFor<ButtonBinding> {
    static const FieldCodec& get();
};

}  // namespace he
