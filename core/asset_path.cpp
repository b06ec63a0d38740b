#include "core/asset_path.h"

#include <nlohmann/json.hpp>

#include "core/asset_path_field.h"
#include "core/content_paths.h"
#include "core/host.h"

namespace he {

const std::string& AssetPath::find(Host& host, const std::string& base, const std::string& context) {
    if (looked_up_) return file_;
    // Code is not content: the folder it names counts as the scene's own.
    const ContentPaths paths(host.content_folder(), !base.empty() ? base : host.scene() ? host.scene()->folder() : std::string());
    Result<std::string> found = paths.find(text_, base);
    if (!found) host.log().warning((context.empty() ? std::string() : context + ": ") + unusable_path(text_, found.error()), context);
    set_found(found.take());
    return file_;
}

namespace {
struct AssetPathCodec : FieldCodec {
    std::string type_name() const override { return "path"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override {
        if (!v.is_string()) return r.fail("expected a path (a string), got " + json_kind(v));
        AssetPath path(v.get<std::string>());
        // A bare word is a name the part knows itself (a built-in mesh), not a file.
        if (path.text().find_first_of("./") != std::string::npos) path.set_found(r.find_file(path.text()).value_or(std::string()));
        *static_cast<AssetPath*>(f) = std::move(path);
    }
    nlohmann::json write(const void* f) const override { return static_cast<const AssetPath*>(f)->text(); }
    void copy(const void* from, void* to, const CopyMap&) const override {
        *static_cast<AssetPath*>(to) = *static_cast<const AssetPath*>(from);
    }
};
}  // namespace

const FieldCodec& CodecFor<AssetPath>::get() {
    static const AssetPathCodec codec;
    return codec;
}

}  // namespace he
