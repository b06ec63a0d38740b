#pragma once
// Lets an AnimatorController be a registered field: scene files write the
// whole controller inline, the state dump shows it, template copies copy it.

#include "core/animation/animator_controller.h"
#include "core/field_types.h"

namespace he {

// Every problem of the controller is reported; the field keeps its value when there is any.
template <>
struct CodecFor<AnimatorController> {
    static const FieldCodec& get();
};

}  // namespace he
