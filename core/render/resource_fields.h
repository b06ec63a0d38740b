#pragma once
// Field codecs for pictures and materials, so scripts and host parts can hold
// them as scene settings. A scene file names a picture by path and a material
// by the path of its JSON file or by an object describing it in place
// (core/render/resource_cache.h); null leaves the field empty. Template copies
// share the same resources, as renderers share materials.

#include <memory>

#include "core/field_types.h"
#include "core/render/material.h"
#include "core/render/texture2d.h"

namespace he {

template <>
struct CodecFor<std::shared_ptr<Texture2D>> : FieldCodec {
    std::string type_name() const override { return "texture"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
    void copy(const void* from, void* to, const CopyMap&) const override {
        *static_cast<std::shared_ptr<Texture2D>*>(to) = *static_cast<const std::shared_ptr<Texture2D>*>(from);
    }
};

template <>
struct CodecFor<std::shared_ptr<Material>> : FieldCodec {
    std::string type_name() const override { return "material"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
    void copy(const void* from, void* to, const CopyMap&) const override {
        *static_cast<std::shared_ptr<Material>*>(to) = *static_cast<const std::shared_ptr<Material>*>(from);
    }
};

}  // namespace he
