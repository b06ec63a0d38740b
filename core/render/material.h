#pragma once
// A material as data: a colour and pictures by property identifier. Renderers
// share materials; a renderer's own copy (MeshRenderer::material()) is a
// separate material made by clone().

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/color.h"
#include "core/render/texture2d.h"

namespace he {

class Material {
public:
    // A new material, white, with no pictures.
    static std::shared_ptr<Material> create(std::string name = {});
    // A material of its own with the same colour and pictures (the pictures themselves are shared).
    std::shared_ptr<Material> clone() const;

    // The identifier of a property name ("_MainTex", "_MixTex"): the same number for
    // the same name for the whole run, a different one for every other name.
    static int property_id(std::string_view name);
    // The name behind an identifier, empty for one never handed out.
    static std::string property_name(int id);

    // A label for logs and dumps: the file it came from, or what code named it.
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // The file the material was read from, empty for one made by code.
    const std::string& source() const { return source_; }
    void set_source(std::string path) { source_ = std::move(path); }

    // The main colour.
    ColorF color() const { return color_; }
    void set_color(ColorF c);

    // Metres of surface one repeat of the pictures covers, laid on the world
    // along the face's main axis, so a long wall repeats its boards instead of
    // stretching one picture over it; 0 keeps the mesh's own coordinates.
    float tiling() const { return tiling_; }
    void set_tiling(float metres) { tiling_ = metres < 0.0f ? 0.0f : metres; ++version_; }

    // The picture of a property, or null when it has none.
    std::shared_ptr<Texture2D> texture(int property) const;
    std::shared_ptr<Texture2D> texture(std::string_view property) const { return texture(property_id(property)); }
    // Sets (or, with null, clears) the picture of a property.
    void set_texture(int property, std::shared_ptr<Texture2D> texture);
    void set_texture(std::string_view property, std::shared_ptr<Texture2D> texture) {
        set_texture(property_id(property), std::move(texture));
    }
    // Every picture by property, for the back end.
    const std::map<int, std::shared_ptr<Texture2D>>& textures() const { return textures_; }

    // Counts changes, so the back end can tell when to rebind.
    uint64_t version() const { return version_; }

    // Drops the pictures; the material stays as a husk that draws nothing of its own.
    void destroy();
    bool destroyed() const { return destroyed_; }

private:
    Material() = default;

    std::string name_;
    std::string source_;
    ColorF color_{1, 1, 1, 1};
    float tiling_ = 0.0f;
    std::map<int, std::shared_ptr<Texture2D>> textures_;
    uint64_t version_ = 0;
    bool destroyed_ = false;
};

}  // namespace he
