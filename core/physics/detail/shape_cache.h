#pragma once
// Bullet shapes shared between colliders of the same size. A level of many
// equal boxes builds one box shape instead of one each: Bullet reads a
// shape, never writes it, and every shape is built at its collider's world
// scale, so one shape serves every collider whose key is the same. Meshes
// hold their own triangles and are never shared.

#include <cstddef>
#include <unordered_map>

#include "core/physics/detail/shapes.h"

namespace he::detail {

class ShapeCache {
public:
    // The shape for `key` (shape_key(c)): the one already built for it, or a new one.
    BuiltShape get(const Collider& c, const ShapeKey& key);
    // Lets go of every shape (the colliders holding one keep it alive).
    void clear();
    // Distinct shapes kept, for tests.
    size_t size() const { return shapes_.size(); }

private:
    // Drops the shapes no collider holds any more, so that a scaling
    // animation passing through many sizes does not keep them all.
    void prune();

    std::unordered_map<ShapeKey, BuiltShape, ShapeKeyHash> shapes_;
    size_t prune_at_ = kFirstPrune;
    static constexpr size_t kFirstPrune = 64;
};

}  // namespace he::detail
