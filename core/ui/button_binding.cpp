#include "core/ui/button_binding.h"

namespace he {

void CodecFor<ButtonBinding>::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    if (!v.is_object()) return r.fail("expected a button binding {target, script, operation}, got " + json_kind(v));
    for (const auto& [key, value] : v.items())
        if (key != "target" && key != "script" && key != "operation")
            return r.fail("unknown key '" + key + "' in a button binding (expected target, script, operation)");
    for (const char* key : {"script", "operation"})
        if (!v.contains(key) || !v[key].is_string())
            return r.fail(std::string("a button binding needs '") + key + "' as a string");
    auto& b = *static_cast<ButtonBinding*>(f);
    b.script = v["script"].get<std::string>();
    b.operation = v["operation"].get<std::string>();
    codec_for<Ref<SceneObject>>().read(v.value("target", nlohmann::json()), &b.target, r);
}

nlohmann::json CodecFor<ButtonBinding>::write(const void* f) const {
    const auto& b = *static_cast<const ButtonBinding*>(f);
    return {{"target", codec_for<Ref<SceneObject>>().write(&b.target)}, {"script", b.script}, {"operation", b.operation}};
}

void CodecFor<ButtonBinding>::copy(const void* from, void* to, const CopyMap& m) const {
    const auto& src = *static_cast<const ButtonBinding*>(from);
    auto& dst = *static_cast<ButtonBinding*>(to);
    dst.script = src.script;
    dst.operation = src.operation;
    codec_for<Ref<SceneObject>>().copy(&src.target, &dst.target, m);
}

}  // namespace he
