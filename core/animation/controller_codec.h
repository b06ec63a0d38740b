#pragma once
// Lets an AnimatorController be a registered field: scene files write the
// whole controller inline, the state dump shows it, template copies copy it.

#include "core/animation/animator_controller.h"
#include "core/field_types.h"

namespace he {

template <>
struct CodecFor<AnimatorController> : detail::ValueCodec<AnimatorController> {
    std::string type_name() const override { return "AnimatorController"; }
    // Every problem of the controller is reported; the field keeps its value when there is any.
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
};

}  // namespace he
