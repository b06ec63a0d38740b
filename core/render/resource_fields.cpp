/*
 * Moves texture and material pointers between scene JSON and std::shared_ptr fields, and from
 * templates to their copies. Fields arrive as untyped pointers, which each method casts back to
 * the one type its CodecFor specialisation serves. Reading checks the JSON kind, asks the
 * FieldReader for its ResourceCache, then loads through read_cached or, for an object,
 * material_from. A wrong kind or an absent cache calls fail(), whereas an unusable path or file
 * only warns. Writing needs no cache: it gives a name, a source path or a short description.
 */
#include "core/render/resource_fields.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "core/render/resource_cache.h"

namespace he {

namespace {
const char* kNoCache = "pictures and materials can only be loaded while reading a scene file";

// Template copies share the resource, as renderers share materials.
template <class T>
struct SharedCodec : FieldCodec {
    // The CopyMap redirects references to objects inside the copied tree. A resource belongs to no
    // tree, so the map goes unused and both fields own the same object; a change made through one
    // shows through the other.
    void copy(const void* from, void* to, const CopyMap&) const override {
        *static_cast<std::shared_ptr<T>*>(to) = *static_cast<const std::shared_ptr<T>*>(from);
    }
};

struct TextureCodec : SharedCodec<Texture2D> {
    std::string type_name() const override { return "texture"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
};

struct MaterialCodec : SharedCodec<Material> {
    std::string type_name() const override { return "material"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
};

// The file a path names, read through the cache into `field`; a path that
// leads nowhere or a file that cannot be read leaves the field empty.
template <class T, class Read>
void read_cached(const char* what, const nlohmann::json& v, FieldReader& r, std::shared_ptr<T>& field, Read read) {
    // Cleared first, so both failures below leave null rather than what the field held before.
    field.reset();
    const std::optional<std::string> file = r.find_file(v.get<std::string>());
    if (!file) return;
    auto got = read(*file);
    // take() gives null on failure and leaves the problem in place, so error() can still be read
    // after it.
    field = got.take();
    if (!field) r.warn(std::string(what) + " '" + *file + "' could not be read (" + got.error() + "); the field stays empty");
}

}  // namespace

const FieldCodec& CodecFor<std::shared_ptr<Texture2D>>::get() {
    // Built on first use and shared by all texture fields, which works because the codec holds no
    // state.
    static const TextureCodec codec;
    return codec;
}

const FieldCodec& CodecFor<std::shared_ptr<Material>>::get() {
    static const MaterialCodec codec;
    return codec;
}

void TextureCodec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    auto& field = *static_cast<std::shared_ptr<Texture2D>*>(f);
    // Null is handled before the cache is looked up, so a field can be cleared even where nothing
    // can be loaded.
    if (v.is_null()) return field.reset();
    if (!v.is_string()) return r.fail("expected the path of a picture (a string) or null, got " + json_kind(v));
    ResourceCache* cache = r.resources();
    if (!cache) return r.fail(kNoCache);
    // A missing picture is only warned about: the scene still loads, with the field empty.
    read_cached("picture", v, r, field, [cache](const std::string& file) { return cache->texture(file); });
}

nlohmann::json TextureCodec::write(const void* f) const {
    const auto& t = *static_cast<const std::shared_ptr<Texture2D>*>(f);
    if (!t) return nullptr;
    if (!t->name().empty()) return t->name();
    return {{"width", t->width()}, {"height", t->height()}};
}

void MaterialCodec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    auto& field = *static_cast<std::shared_ptr<Material>*>(f);
    if (v.is_null()) return field.reset();
    if (!v.is_string() && !v.is_object())
        return r.fail("expected the path of a material file, a material object or null, got " + json_kind(v));
    ResourceCache* cache = r.resources();
    if (!cache) return r.fail(kNoCache);
    if (v.is_object()) {
        // A material described in place is not cached: two fields with identical objects get
        // separate materials, though pictures they both name are still shared.
        field = cache->material_from(
            v, [&r](const std::string& written, const std::string& pointer) { return r.find_file(written, pointer); },
            [&r](const std::string& pointer, const std::string& message) { r.warn_at(pointer, message); });
        return;
    }
    // Like a picture, a material that cannot be used leaves the field empty and the scene loading.
    read_cached("material", v, r, field, [cache](const std::string& file) { return cache->material(file); });
}

nlohmann::json MaterialCodec::write(const void* f) const {
    const auto& m = *static_cast<const std::shared_ptr<Material>*>(f);
    if (!m) return nullptr;
    // The path stands for the whole material, so changes made to it since loading do not show in
    // the output.
    if (!m->source().empty()) return m->source();
    nlohmann::json textures = nlohmann::json::object();
    // An empty or unnamed texture is written as null, which keeps its property listed.
    for (const auto& [id, t] : m->textures())
        textures[Material::property_name(id)] = t && !t->name().empty() ? nlohmann::json(t->name()) : nlohmann::json(nullptr);
    const ColorF c = m->color();
    nlohmann::json out = {{"name", m->name()}, {"color", {c.r, c.g, c.b, c.a}}, {"textures", textures}};
    if (m->tiling() > 0.0f) out["tiling"] = m->tiling();
    return out;
}

}  // namespace he
