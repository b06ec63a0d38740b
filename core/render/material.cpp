/*
 * Holds a material's colour and pictures, along with the one table that numbers property names for
 * all materials. Pictures are keyed by those numbers. Changing the colour or a picture raises
 * version_, and once destroy() has run, set_color and set_texture do nothing.
 */
#include "core/render/material.h"

#include <unordered_map>
#include <vector>

namespace he {

namespace {

// Identifiers are handed out in order of first use. They never go back to a
// name, so a script may look one up once for its class and keep it.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyNames& property_names() {
    // Built on first use, so identifiers can be asked for even while other files' statics are
    // being initialized.
    static PropertyNames table;
    return table;
}

}  // namespace

std::shared_ptr<Material> Material::create(std::string name) {
    auto m = std::shared_ptr<Material>(new Material());
    m->name_ = std::move(name);
    return m;
}

std::shared_ptr<Material> Material::clone() const {
    auto m = std::shared_ptr<Material>(new Material(*this));
    m->name_ = name_ + " (copy)";
    // The copy is no longer the material read from that file, so it must not carry its path.
    m->source_.clear();
    m->version_ = 0;
    return m;
}

int Material::property_id(std::string_view name) {
    PropertyNames& table = property_names();
    // The candidate identifier is the current length of names, which keeps each one a valid index
    // there: the first name gets 0, the second 1, and a repeat finds its old number with nothing
    // added.
    auto [it, inserted] = table.ids.try_emplace(std::string(name), static_cast<int>(table.names.size()));
    if (inserted) table.names.emplace_back(name);
    return it->second;
}

std::string Material::property_name(int id) {
    const PropertyNames& table = property_names();
    return id >= 0 && static_cast<size_t>(id) < table.names.size() ? table.names[id] : std::string();
}

void Material::set_color(ColorF c) {
    if (destroyed_) return;
    color_ = c;
    ++version_;
}

std::shared_ptr<Texture2D> Material::texture(int property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::set_texture(int property, std::shared_ptr<Texture2D> texture) {
    if (destroyed_) return;
    if (texture)
        textures_[property] = std::move(texture);
    else
        textures_.erase(property);
    ++version_;
}

void Material::destroy() {
    destroyed_ = true;
    textures_.clear();
    ++version_;
}

}  // namespace he
