#pragma once
// Builds one of Bullet's broadphase trees over many leaves at once, in time
// linear in their number: the leaves are sorted by the Z-order (Morton) key
// of their centres in cubic cells spanning them all (a radix sort), and each
// range of the sorted leaves is split where the highest bit of the key that
// differs across it turns on, which halves the range's space along the axis
// that bit belongs to. Leaves sharing one cell are split at the median along
// their widest spread instead. All the nodes lie in one array in the order a
// walk from the top visits them, so walks over the tree (rays, pair finding,
// teardown) read memory in order, and the tree costs one allocation.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace he::detail {

// One leaf of the tree to build, for `volume` and `data`; `node` is where it was made.
struct TreeLeaf {
    btDbvtVolume volume;
    void* data = nullptr;
    btDbvtNode* node = nullptr;
};

// Room for the tree over `leaves` leaves: every leaf and inner node.
inline size_t tree_nodes(size_t leaves) { return leaves ? 2 * leaves - 1 : 0; }

// The working memory of build_tree, kept by its caller from one build to the
// next: freed after every build, a scene's worth of it is what the heap
// hands back to the system and then faults in again.
struct TreeScratch {
    struct Sorted {
        btDbvtVolume volume;
        void* data;
        size_t from;  // its index among the caller's leaves
    };
    std::vector<uint64_t> entries, spare;  // sort keys with indices, and room to sort them into
    std::vector<uint32_t> keys;            // the keys in sorted order
    std::vector<Sorted> sorted;            // the leaves in sorted order
};

// Makes the leaves and the inner nodes linking them in `nodes` (room for
// tree_nodes(leaves.size()), in the order a walk from the top visits them)
// and returns the root, or null for no leaves. On return every entry of
// `leaves`, in its own order still, has its leaf in `node`.
btDbvtNode* build_tree(std::vector<TreeLeaf>& leaves, btDbvtNode* nodes, TreeScratch& scratch);

}  // namespace he::detail
