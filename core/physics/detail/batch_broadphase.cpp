#include "core/physics/detail/batch_broadphase.h"

#include "core/physics/detail/tree_build.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <new>

#include "core/slot_pool.h"  // for HE_POOL_POISON

#ifdef HE_POOL_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace he::detail {

namespace {

// Visits every node of a tree below `root`, each after its children are
// noted, so `visit` may free it; without recursion: a tree grown one
// insertion at a time may be deep.
template <class Visit>
void for_each_node(btDbvtNode* root, std::vector<btDbvtNode*>& stack, Visit visit) {
    stack.clear();
    if (root) stack.push_back(root);
    while (!stack.empty()) {
        btDbvtNode* n = stack.back();
        stack.pop_back();
        if (!n->isleaf()) {
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
        }
        visit(n);
    }
}

// Frees a tree's nodes, every one from Bullet's allocator.
void free_tree(btDbvt& tree, std::vector<btDbvtNode*>& stack) {
    for_each_node(tree.m_root, stack, [](btDbvtNode* n) { btAlignedFree(n); });
    tree.m_root = nullptr;
    tree.m_leaves = 0;
    tree.clear();  // its spare node and its bookkeeping
}

// Every pair goes, its collision algorithm back to the dispatcher.
struct RemoveEveryPair : btOverlapCallback {
    bool processOverlap(btBroadphasePair&) override { return true; }
};

// Adds the pairs of one proxy with the leaves of a tree, as Bullet's own tree collider does.
struct PairWithLeaves : btDbvt::ICollide {
    btDbvtBroadphase* broadphase = nullptr;
    btDbvtProxy* proxy = nullptr;
    // The pairs of two trees' overlapping leaves.
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        auto* pa = static_cast<btDbvtProxy*>(a->data);
        auto* pb = static_cast<btDbvtProxy*>(b->data);
        if (pa == pb) return;
        broadphase->m_paircache->addOverlappingPair(pa, pb);
        ++broadphase->m_newpairs;
    }
    void Process(const btDbvtNode* leaf) override {
        auto* a = proxy;
        auto* b = static_cast<btDbvtProxy*>(leaf->data);
        if (a == b) return;
        if (a > b) std::swap(a, b);
        broadphase->m_paircache->addOverlappingPair(a, b);
        ++broadphase->m_newpairs;
    }
};

}  // namespace

void BatchBroadphase::count_groups(const btBroadphaseProxy* proxy, int change) {
    // Only the bits set: most proxies are in one group.
    for (auto group = static_cast<uint32_t>(proxy->m_collisionFilterGroup); group; group &= group - 1) {
        const int bit = std::countr_zero(group);
        in_group_[bit] += change;
        if (in_group_[bit] == 0)
            groups_present_ &= ~(1u << bit);
        else
            groups_present_ |= 1u << bit;
    }
}

bool BatchBroadphase::may_pair(const btBroadphaseProxy* proxy) const {
    return (static_cast<uint32_t>(proxy->m_collisionFilterMask) & groups_present_) != 0;
}

void BatchBroadphase::list_in(btDbvtProxy* proxy) {
    btDbvtProxy*& list = m_stageRoots[proxy->stage];
    proxy->links[0] = nullptr;
    proxy->links[1] = list;
    if (list) list->links[0] = proxy;
    list = proxy;
}

void BatchBroadphase::list_out(btDbvtProxy* proxy) {
    btDbvtProxy*& list = m_stageRoots[proxy->stage];
    if (proxy->links[0])
        proxy->links[0]->links[1] = proxy->links[1];
    else
        list = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
}

void BatchBroadphase::pair_with_trees(btDbvtProxy* proxy, const btDbvtVolume& volume) {
    PairWithLeaves pairs;
    pairs.broadphase = this;
    pairs.proxy = proxy;
    m_sets[0].collideTV(m_sets[0].m_root, volume, pairs);
    m_sets[1].collideTV(m_sets[1].m_root, volume, pairs);
}

btBroadphaseProxy* BatchBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* /*dispatcher*/) {
    btDbvtProxy* proxy = proxies_.make(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    count_groups(proxy, +1);
    if (batching_) {
        proxy->m_uniqueId = ++m_gid;
        proxy->leaf = nullptr;  // waiting
        // Listed with the objects that stay put: a later move takes it to the
        // moving tree, as it would any object of that tree.
        proxy->stage = STAGECOUNT;
        list_in(proxy);
        waiting_.push_back(proxy);
        return proxy;
    }
    // One at a time, exactly as Bullet's own broadphase takes it in (the
    // pairs found, and their order, decide how bodies collide): into the
    // moving tree, paired with both trees at once.
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    proxy->stage = m_stageCurrent;
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = m_sets[0].insert(volume, proxy);
    list_in(proxy);
    if (!m_deferedcollide) pair_with_trees(proxy, volume);
    return proxy;
}

void BatchBroadphase::end_batch() {
    flush();
    batching_ = false;
}

void BatchBroadphase::flush() {
    if (waiting_.empty()) return;
    std::vector<btDbvtProxy*>& batch = batch_;
    batch.swap(waiting_);
    waiting_.clear();
    btDbvt& fixed = m_sets[1];
    // Level geometry pairs only with bodies: with none in the world, no walk.
    // Which ones may pair is noted on the way, so the batch is read once.
    std::vector<btDbvtProxy*>& to_pair = to_pair_;
    to_pair.clear();
    // Against a large tree a few insertions cost less than building it anew.
    constexpr size_t kSmallBatch = 64;
    if (batch.size() < kSmallBatch || batch.size() * 8 < static_cast<size_t>(fixed.m_leaves)) {
        for (btDbvtProxy* p : batch) {
            p->leaf = fixed.insert(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p);
            if (may_pair(p)) to_pair.push_back(p);
        }
    } else {
        // Their leaves are made as the tree is built, in its order.
        std::vector<TreeLeaf>& leaves = leaves_;
        leaves.clear();
        leaves.reserve(batch.size() + static_cast<size_t>(fixed.m_leaves));
        for (btDbvtProxy* p : batch) {
            leaves.push_back({btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p, nullptr});
            if (may_pair(p)) to_pair.push_back(p);
        }
        rebuild_fixed(leaves);
        last_batch_built_ = batch.size();
    }
    // Pairs in the order the proxies came, with the moving tree and the
    // fixed one, as each insertion would have made them; a pair of two
    // proxies of the batch is met twice and kept once by the cache.
    for (btDbvtProxy* p : to_pair) pair_with_trees(p, btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax));
    batch.clear();
    m_needcleanup = true;
}

BatchBroadphase::~BatchBroadphase() {
    // Bullet's tree would free the array's nodes one by one.
    free_fixed_tree(false);
    proxies_.forget_all();
}

bool BatchBroadphase::in_built(const btDbvtNode* n) const {
    std::less_equal<const btDbvtNode*> at_or_before;
    return built_ && at_or_before(built_, n) && !at_or_before(built_ + built_size_, n);
}

void BatchBroadphase::free_node(btDbvtNode* n) {
    if (!in_built(n)) {
        btAlignedFree(n);
        return;
    }
#ifdef HE_POOL_POISON
    ASAN_POISON_MEMORY_REGION(n, sizeof(btDbvtNode));  // a use after it left the tree is reported
#endif
}

void BatchBroadphase::remove_fixed(btDbvtNode* leaf) {
    btDbvt& fixed = m_sets[1];
    if (leaf == fixed.m_root) {
        fixed.m_root = nullptr;
    } else {
        // The sibling takes the parent's place; the boxes above shrink as far as they change.
        btDbvtNode* parent = leaf->parent;
        btDbvtNode* above = parent->parent;
        btDbvtNode* sibling = parent->childs[parent->childs[0] == leaf ? 1 : 0];
        if (above) {
            above->childs[above->childs[0] == parent ? 0 : 1] = sibling;
            sibling->parent = above;
            while (above) {
                const btDbvtVolume before = above->volume;
                Merge(above->childs[0]->volume, above->childs[1]->volume, above->volume);
                if (!NotEqual(before, above->volume)) break;
                above = above->parent;
            }
        } else {
            fixed.m_root = sibling;
            sibling->parent = nullptr;
        }
        free_node(parent);
    }
    free_node(leaf);
    --fixed.m_leaves;
}

void BatchBroadphase::free_fixed_tree(bool keep_array) {
    btDbvt& fixed = m_sets[1];
    for_each_node(fixed.m_root, stack_, [this](btDbvtNode* n) {
        if (!in_built(n)) btAlignedFree(n);
    });
    if (in_built(fixed.m_free)) fixed.m_free = nullptr;
    fixed.m_root = nullptr;
    fixed.m_leaves = 0;
    fixed.clear();  // its spare node and its bookkeeping
#ifdef HE_POOL_POISON
    if (built_) ASAN_POISON_MEMORY_REGION(built_, built_size_ * sizeof(btDbvtNode));
#endif
    if (keep_array) return;
#ifdef HE_POOL_POISON
    if (built_) ASAN_UNPOISON_MEMORY_REGION(built_, built_size_ * sizeof(btDbvtNode));
#endif
    btAlignedFree(built_);
    built_ = nullptr;
    built_size_ = 0;
}

void BatchBroadphase::rebuild_fixed(std::vector<TreeLeaf>& leaves) {
    btDbvt& fixed = m_sets[1];
    // Take the tree apart: its leaves join the new ones, every node goes.
    for_each_node(fixed.m_root, stack_, [&](btDbvtNode* n) {
        if (n->isleaf()) leaves.push_back({n->volume, n->data, nullptr});
        free_node(n);
    });
    fixed.m_root = nullptr;
    // No node of the array is in the tree now: the array is built in again
    // when it has room (a world outlives its scenes and keeps the memory the
    // largest needed, rather than faulting it in again each time).
    const size_t size = tree_nodes(leaves.size());
    free_fixed_tree(size <= built_size_);
    if (!built_) {
        built_ = static_cast<btDbvtNode*>(btAlignedAlloc(static_cast<int>(size * sizeof(btDbvtNode)), 16));
        built_size_ = size;
    }
#ifdef HE_POOL_POISON
    ASAN_UNPOISON_MEMORY_REGION(built_, size * sizeof(btDbvtNode));
#endif
    fixed.m_root = build_tree(leaves, built_, scratch_);
    for (const TreeLeaf& l : leaves) static_cast<btDbvtProxy*>(l.data)->leaf = l.node;
    fixed.m_leaves = static_cast<int>(leaves.size());
    m_fixedleft = 0;  // freshly built: nothing left to optimise
}

void BatchBroadphase::optimize() {
    flush();
    m_sets[0].optimizeTopDown();
    leaves_.clear();
    if (m_sets[1].m_root) rebuild_fixed(leaves_);
}

void BatchBroadphase::resetPool(btDispatcher* dispatcher) {
    // Bullet's own starts its trees again when they are empty: so does this, array and all.
    if (m_sets[0].m_leaves + m_sets[1].m_leaves == 0 && waiting_.empty()) free_fixed_tree(true);
    btDbvtBroadphase::resetPool(dispatcher);
}

void BatchBroadphase::drop_all(btDispatcher* dispatcher) {
    RemoveEveryPair every;
    m_paircache->processAllOverlappingPairs(&every, dispatcher);
    // Every proxy, waiting or in a tree, is in the pool.
    for (btDbvtProxy*& list : m_stageRoots) list = nullptr;
    proxies_.forget_all();
    waiting_.clear();
    in_group_.fill(0);
    groups_present_ = 0;
    free_tree(m_sets[0], stack_);
    free_fixed_tree(true);
    m_fixedleft = 0;
    m_needcleanup = true;
}

void BatchBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (!proxy->leaf) flush();
    count_groups(proxy, -1);
    // As Bullet's own broadphase lets one go, its memory back to the pool.
    if (proxy->stage == STAGECOUNT)
        remove_fixed(proxy->leaf);
    else
        m_sets[0].remove(proxy->leaf);
    list_out(proxy);
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    proxies_.free(proxy);
    m_needcleanup = true;
}

void BatchBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (!proxy->leaf) flush();
    if (proxy->stage != STAGECOUNT) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // A proxy of the fixed tree moves to the moving one, as in Bullet's own,
    // through this broadphase's removal from the fixed tree.
    remove_fixed(proxy->leaf);
    proxy->leaf = m_sets[0].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    list_out(proxy);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    list_in(proxy);
    m_needcleanup = true;
    if (!m_deferedcollide) {
        PairWithLeaves pairs;
        pairs.broadphase = this;
        pairs.proxy = proxy;
        m_sets[1].collideTTpersistentStack(m_sets[1].m_root, proxy->leaf, pairs);
        m_sets[0].collideTTpersistentStack(m_sets[0].m_root, proxy->leaf, pairs);
    }
}

void BatchBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    flush();
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void BatchBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    flush();
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
}

void BatchBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    flush();
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void BatchBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    flush();
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
}

}  // namespace he::detail
