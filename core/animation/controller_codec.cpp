/*
 * Plugs the controller's JSON functions into the field codec interface, whose untyped pointers
 * must really point at an AnimatorController.
 */
#include "core/animation/controller_codec.h"

#include <nlohmann/json.hpp>

namespace he {

namespace {
struct ControllerCodec : FieldCodec {
    std::string type_name() const override { return "AnimatorController"; }

    void read(const nlohmann::json& v, void* f, FieldReader& r) const override {
        parse_animator_controller(v, *static_cast<AnimatorController*>(f), r);
    }

    nlohmann::json write(const void* f) const override {
        return animator_controller_to_json(*static_cast<const AnimatorController*>(f));
    }

    // Transitions name states and parameters by index, so plain assignment keeps them valid and
    // the map goes unused.
    void copy(const void* from, void* to, const CopyMap&) const override {
        *static_cast<AnimatorController*>(to) = *static_cast<const AnimatorController*>(from);
    }
};
}  // namespace

const FieldCodec& CodecFor<AnimatorController>::get() {
    // Built on the first call; it holds no data, so callers share it.
    static const ControllerCodec codec;
    return codec;
}

}  // namespace he
