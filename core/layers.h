#pragma once
// Object layers 0..31: masks that select layers for ray queries and cameras,
// and the table of layer names that scenes and scripts look layers up by.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace he {

// Number of layers; a layer index is 0..kLayerCount-1.
inline constexpr int kLayerCount = 32;

// Layer that ray queries skip unless a mask asks for it.
inline constexpr int kIgnoreRaysLayer = 2;

// A set of layers, bit n for layer n.
struct LayerMask {
    uint32_t bits = 0;  // bit n set when layer n is in the set

    // Whether the layer is in the set; false for an index outside 0..31.
    bool contains(int layer) const;
    // Every layer.
    static LayerMask all();
    // Every layer except the given one (every layer when it is out of range).
    static LayerMask everything_but(int layer);
    // Exactly the listed layers; indices outside 0..31 are left out.
    static LayerMask of(std::initializer_list<int> layers);

    // Same set of layers.
    friend bool operator==(LayerMask, LayerMask) = default;
};

// The mask ray queries use when the caller gives none: all but kIgnoreRaysLayer.
LayerMask default_ray_mask();

// Names of the 32 layers; an unnamed layer has the empty name.
class LayerNames {
public:
    // Starts with 0 "Default", 2 "IgnoreRays", 5 "UI" and every other layer unnamed.
    LayerNames();

    // Index of the first layer with exactly this name; -1 when none has it or it is empty.
    int index_of(std::string_view name) const;
    // Renames a layer (empty unnames it); an index outside 0..31 is ignored.
    void set(int index, std::string name);
    // Name of a layer; empty for an unnamed layer or an index outside 0..31.
    const std::string& name(int index) const;

private:
    std::array<std::string, kLayerCount> names_;
};

}  // namespace he
