#pragma once
// The field codec of AssetPath: a scene names a file by a string, found as the
// file is read and warned about there, at its own line and column, when it
// names nothing usable.

#include "core/asset_path.h"
#include "core/field_types.h"

namespace he {

template <>
struct CodecFor<AssetPath> {
    static const FieldCodec& get();
};

}  // namespace he
