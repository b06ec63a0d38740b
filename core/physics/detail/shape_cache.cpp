/*
 * Looks shapes up by key and builds on a miss, dropping entries held by the map alone once their
 * number passes a moving limit.
 */
#include "core/physics/detail/shape_cache.h"

#include <algorithm>

namespace he::detail {

BuiltShape ShapeCache::get(const Collider& c, const ShapeKey& key) {
    if (key.kind() == ShapeKind::Mesh) return build_shape(c, key);
    auto it = shapes_.find(key);
    if (it != shapes_.end()) return it->second;
    BuiltShape built = build_shape(c, key);
    if (!built.shape) return built;
    shapes_.emplace(key, built);
    // `built` still holds a reference here, so prune counts at least two for the new entry and
    // keeps it.
    if (shapes_.size() > prune_at_) prune();
    return built;
}

void ShapeCache::prune() {
    std::erase_if(shapes_, [](const auto& entry) { return entry.second.shape.use_count() == 1; });
    // Twice what is left: pruning stays constant time per shape built.
    prune_at_ = std::max(kFirstPrune, shapes_.size() * 2);
}

void ShapeCache::clear() {
    shapes_.clear();
    prune_at_ = kFirstPrune;
}

}  // namespace he::detail
