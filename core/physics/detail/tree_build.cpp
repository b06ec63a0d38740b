#include "core/physics/detail/tree_build.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <new>
#include <utility>

namespace he::detail {

namespace {

constexpr int kBitsPerAxis = 10;
constexpr uint32_t kCells = (1u << kBitsPerAxis) - 1;  // the last cell on an axis
constexpr int kRadixBits = 10;                         // three passes over a 30-bit key
constexpr uint32_t kBuckets = 1u << kRadixBits;

// Nodes come from Bullet's own allocator: the tree frees them as its own.
btDbvtNode* make_tree_node(btDbvtNode* parent) {
    auto* n = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    n->parent = parent;
    return n;
}

// The ten low bits of v, two zero bits after each.
uint32_t spread_bits(uint32_t v) {
    v &= 0x3ffu;
    v = (v | (v << 16)) & 0x030000ffu;
    v = (v | (v << 8)) & 0x0300f00fu;
    v = (v | (v << 4)) & 0x030c30c3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

// Twice the centre, on one axis: compares as the centre does, one addition cheaper.
btScalar doubled_centre(const TreeLeaf& l, int axis) { return l.volume.Mins()[axis] + l.volume.Maxs()[axis]; }

// Sorts `entries` (key in the high 32 bits, index in the low) by key, least significant digit first.
void radix_sort(std::vector<uint64_t>& entries) {
    std::vector<uint64_t> scratch(entries.size());
    for (int shift = 32; shift < 32 + 3 * kRadixBits; shift += kRadixBits) {
        std::array<uint32_t, kBuckets> start{};
        for (uint64_t e : entries) ++start[(e >> shift) & (kBuckets - 1)];
        // A digit every key shares orders nothing.
        if (std::find(start.begin(), start.end(), static_cast<uint32_t>(entries.size())) != start.end()) continue;
        uint32_t at = 0;
        for (uint32_t& s : start) at += std::exchange(s, at);
        for (uint64_t e : entries) scratch[start[(e >> shift) & (kBuckets - 1)]++] = e;
        entries.swap(scratch);
    }
}

class Builder {
public:
    Builder(TreeLeaf* leaves, const uint32_t* keys) : leaves_(leaves), keys_(keys) {}

    // The tree over leaves [first, last), hung under `parent`.
    btDbvtNode* build(size_t first, size_t last, btDbvtNode* parent) {
        if (last - first == 1) return leaf(leaves_[first], parent);
        const uint32_t differ = keys_[first] ^ keys_[last - 1];
        if (differ == 0) return build_by_median(first, last, parent);
        // The range is sorted: the leaves with the highest differing bit set come last.
        const uint32_t bit = 1u << (31 - std::countl_zero(differ));
        const size_t split = static_cast<size_t>(
            std::partition_point(keys_ + first, keys_ + last, [bit](uint32_t k) { return !(k & bit); }) - keys_);
        return inner(first, split, last, parent);
    }

private:
    btDbvtNode* leaf(TreeLeaf& l, btDbvtNode* parent) {
        if (!l.node) {
            l.node = make_tree_node(parent);
            l.node->volume = l.volume;
            l.node->data = l.data;
        }
        l.node->parent = parent;
        return l.node;
    }

    btDbvtNode* inner(size_t first, size_t split, size_t last, btDbvtNode* parent) {
        btDbvtNode* node = make_tree_node(parent);
        node->childs[0] = build(first, split, node);
        node->childs[1] = build(split, last, node);
        Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
        return node;
    }

    // Leaves in one cell: split at the median along the widest spread of their centres.
    btDbvtNode* build_by_median(size_t first, size_t last, btDbvtNode* parent) {
        TreeLeaf* begin = leaves_ + first;
        TreeLeaf* end = leaves_ + last;
        btVector3 lo = begin->volume.Center(), hi = lo;
        for (TreeLeaf* l = begin + 1; l != end; ++l) {
            lo.setMin(l->volume.Center());
            hi.setMax(l->volume.Center());
        }
        const int axis = (hi - lo).maxAxis();
        const size_t split = first + (last - first) / 2;
        std::nth_element(begin, leaves_ + split, end,
                         [axis](const TreeLeaf& a, const TreeLeaf& b) { return doubled_centre(a, axis) < doubled_centre(b, axis); });
        return inner(first, split, last, parent);
    }

    TreeLeaf* leaves_;
    const uint32_t* keys_;
};

}  // namespace

btDbvtNode* build_tree(std::vector<TreeLeaf>& leaves) {
    if (leaves.empty()) return nullptr;
    btVector3 lo = leaves[0].volume.Center(), hi = lo;
    for (const TreeLeaf& l : leaves) {
        lo.setMin(l.volume.Center());
        hi.setMax(l.volume.Center());
    }
    // Cubic cells: a long row of leaves is split along its length, never across it.
    const btVector3 span = hi - lo;
    const btScalar extent = span[span.maxAxis()];
    const btScalar scale = extent > 0 ? static_cast<btScalar>(kCells) / extent : btScalar(0);
    std::vector<uint64_t> entries(leaves.size());
    for (size_t i = 0; i < leaves.size(); ++i) {
        const btVector3 at = (leaves[i].volume.Center() - lo) * scale;
        uint32_t key = 0;
        for (int axis = 0; axis < 3; ++axis) {
            // Written so that a centre that is not a number lands in the first cell.
            const auto cell = static_cast<uint32_t>(at[axis] > 0 ? std::min(at[axis], static_cast<btScalar>(kCells)) : 0);
            key |= spread_bits(cell) << axis;
        }
        entries[i] = static_cast<uint64_t>(key) << 32 | i;
    }
    radix_sort(entries);
    std::vector<TreeLeaf> sorted(leaves.size());
    std::vector<uint32_t> keys(leaves.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        sorted[i] = leaves[static_cast<uint32_t>(entries[i])];
        keys[i] = static_cast<uint32_t>(entries[i] >> 32);
    }
    leaves.swap(sorted);
    return Builder(leaves.data(), keys.data()).build(0, leaves.size(), nullptr);
}

}  // namespace he::detail
