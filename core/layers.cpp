/*
 * Layer sets are 32-bit masks and layer names a fixed table; both check an index before using it,
 * so a bad one matches nothing, changes nothing or reads as unnamed.
 */
#include "core/layers.h"

#include <utility>

namespace he {

namespace {

bool valid_layer(int layer) { return layer >= 0 && layer < kLayerCount; }

// The index must already be valid, since shifting a 32-bit value by 32 or more is undefined. Layer
// 5 gives 0x20.
uint32_t bit_of(int layer) { return uint32_t{1} << static_cast<unsigned>(layer); }

}  // namespace

bool LayerMask::contains(int layer) const {
    return valid_layer(layer) && (bits & bit_of(layer)) != 0;
}

LayerMask LayerMask::all() { return LayerMask{0xFFFFFFFFu}; }

LayerMask LayerMask::everything_but(int layer) {
    LayerMask mask = all();
    if (valid_layer(layer)) mask.bits &= ~bit_of(layer);
    return mask;
}

LayerMask LayerMask::of(std::initializer_list<int> layers) {
    LayerMask mask;
    for (int layer : layers) {
        if (valid_layer(layer)) mask.bits |= bit_of(layer);
    }
    return mask;
}

// Clears bit 2 alone, which leaves 0xFFFFFFFB.
LayerMask default_ray_mask() { return LayerMask::everything_but(kIgnoreRaysLayer); }

LayerNames::LayerNames() {
    names_[0] = "Default";
    names_[kIgnoreRaysLayer] = "IgnoreRays";
    names_[5] = "UI";
}

int LayerNames::index_of(std::string_view name) const {
    // Unnamed layers all have the empty name, so it must not find one of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (names_[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

void LayerNames::set(int index, std::string name) {
    if (valid_layer(index)) names_[static_cast<size_t>(index)] = std::move(name);
}

const std::string& LayerNames::name(int index) const {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string kNone;
    return valid_layer(index) ? names_[static_cast<size_t>(index)] : kNone;
}

}  // namespace he
