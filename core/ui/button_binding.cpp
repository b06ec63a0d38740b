/*
 * Turns the button bindings of a scene file into calls on scripts. BindingCodec reads, writes and
 * copies one binding for the field system; run_bindings then goes through a list, resolving each
 * target and script only when its turn comes. A missing piece costs only that binding, while a
 * scene change ends the whole run.
 */
#include "core/ui/button_binding.h"

#include <nlohmann/json.hpp>

#include "core/hook_dispatch.h"
#include "core/host.h"
#include "core/scene_object.h"
#include "core/scene_script.h"

namespace he {

namespace {
SceneScript* script_of_class(SceneObject& target, const std::string& name) {
    // With two scripts of the same class on the object, only the first live one in the list is
    // called.
    for (SceneScript* s : target.get_parts<SceneScript>())
        if (!s->destroyed() && s->part_class().name() == name) return s;
    return nullptr;
}
struct BindingCodec : FieldCodec {
    std::string type_name() const override { return "ButtonBinding"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
    void copy(const void* from, void* to, const CopyMap& m) const override;
};
}  // namespace

const FieldCodec& CodecFor<ButtonBinding>::get() {
    static const BindingCodec codec;
    return codec;
}

void run_bindings(Host& h, std::string_view kind, const std::string& where, const std::vector<ButtonBinding>& list) {
    const std::string owner = std::string(kind) + " " + where;
    // Taken before the first binding, so that a change of scene made by any of them shows as a
    // difference below.
    const uint64_t epoch = h.scene_epoch();
    // A binding may change the list (or destroy its control): run a copy.
    const std::vector<ButtonBinding> bindings = list;
    for (const ButtonBinding& b : bindings) {
        SceneObject* target = b.target.get_if();
        if (!target) {
            h.log().warning(owner + ": binding " + b.script + "." + b.operation + " has no target object", where);
            continue;
        }
        SceneScript* script = script_of_class(*target, b.script);
        if (!script) {
            h.log().warning(owner + ": no " + b.script + " on " + target->path() + " for " + b.operation, where);
            continue;
        }
        if (!HookDispatch::call(*script, b.operation))
            h.log().warning(owner + ": " + b.script + " on " + target->path() + " has no operation '" + b.operation + "'", where);
        // A script that just ran may have replaced the scene, and the remaining targets belonged
        // to the old one.
        if (h.settle() || h.scene_epoch() != epoch) break;
    }
}

void BindingCodec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    if (!v.is_object()) return r.fail("expected a button binding {target, script, operation}, got " + json_kind(v));
    // A misspelt key, say 'operaton', is reported by name rather than silently ignored.
    for (const auto& [key, value] : v.items())
        if (key != "target" && key != "script" && key != "operation")
            return r.fail("unknown key '" + key + "' in a button binding (expected target, script, operation)");
    for (const char* key : {"script", "operation"})
        if (!v.contains(key) || !v[key].is_string())
            return r.fail(std::string("a button binding needs '") + key + "' as a string");
    // Nothing is written before this point, so a binding refused by the checks above leaves the
    // field as it was.
    auto& b = *static_cast<ButtonBinding*>(f);
    b.script = v["script"].get<std::string>();
    b.operation = v["operation"].get<std::string>();
    // The target may be left out: the reference codec then gets a JSON null.
    codec_for<Ref<SceneObject>>().read(v.value("target", nlohmann::json()), &b.target, r);
}

nlohmann::json BindingCodec::write(const void* f) const {
    const auto& b = *static_cast<const ButtonBinding*>(f);
    return {{"target", codec_for<Ref<SceneObject>>().write(&b.target)}, {"script", b.script}, {"operation", b.operation}};
}

void BindingCodec::copy(const void* from, void* to, const CopyMap& m) const {
    const auto& src = *static_cast<const ButtonBinding*>(from);
    auto& dst = *static_cast<ButtonBinding*>(to);
    dst.script = src.script;
    dst.operation = src.operation;
    codec_for<Ref<SceneObject>>().copy(&src.target, &dst.target, m);
}

}  // namespace he
