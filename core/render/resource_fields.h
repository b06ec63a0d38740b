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
struct CodecFor<std::shared_ptr<Texture2D>> {
    static const FieldCodec& get();
};

template <>
struct CodecFor<std::shared_ptr<Material>> {
    static const FieldCodec& get();
};

}  // namespace he
