#pragma once
// Builds one of Bullet's broadphase trees over many leaves at once, in time
// linear in their number: the leaves are sorted by the Z-order (Morton) key
// of their centres in cubic cells spanning them all (a radix sort), and each
// range of the sorted leaves is split where the highest bit of the key that
// differs across it turns on, which halves the range's space along the axis
// that bit belongs to. Leaves sharing one cell are split at the median along
// their widest spread instead. Inner nodes and new leaves are made in the
// order a walk from the top visits them, so walks over the tree (rays, pair
// finding, teardown) read memory in order.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <vector>

namespace he::detail {

// One leaf of the tree to build: an existing leaf node (its volume and data
// already set), or, when `node` is null, a new one to make for `volume` and `data`.
struct TreeLeaf {
    btDbvtVolume volume;
    void* data = nullptr;
    btDbvtNode* node = nullptr;
};

// Links `leaves` under new inner nodes (from Bullet's allocator, which the
// tree frees them with) and returns the root, or null for no leaves. On
// return `leaves` is in the tree's order and every entry's `node` is its leaf.
btDbvtNode* build_tree(std::vector<TreeLeaf>& leaves);

}  // namespace he::detail
