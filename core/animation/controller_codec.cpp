#include "core/animation/controller_codec.h"

namespace he {

void CodecFor<AnimatorController>::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    std::vector<std::string> problems;
    if (parse_animator_controller(v, *static_cast<AnimatorController*>(f), problems)) return;
    for (const std::string& p : problems) r.fail(p);
}

nlohmann::json CodecFor<AnimatorController>::write(const void* f) const {
    return animator_controller_to_json(*static_cast<const AnimatorController*>(f));
}

}  // namespace he
