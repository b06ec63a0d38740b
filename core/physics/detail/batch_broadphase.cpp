#include "core/physics/detail/batch_broadphase.h"

#include "core/physics/detail/tree_build.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>

namespace he::detail {

namespace {

// Frees a tree's nodes without recursion: a tree grown one insertion at a time may be deep.
void free_tree(btDbvt& tree) {
    std::vector<btDbvtNode*> stack;
    if (tree.m_root) stack.push_back(tree.m_root);
    while (!stack.empty()) {
        btDbvtNode* n = stack.back();
        stack.pop_back();
        if (!n->isleaf()) {
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
        }
        btAlignedFree(n);
    }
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
    std::vector<btDbvtProxy*> batch;
    batch.swap(waiting_);
    btDbvt& fixed = m_sets[1];
    // Against a large tree a few insertions cost less than building it anew.
    constexpr size_t kSmallBatch = 64;
    if (batch.size() < kSmallBatch || batch.size() * 8 < static_cast<size_t>(fixed.m_leaves)) {
        for (btDbvtProxy* p : batch) p->leaf = fixed.insert(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p);
    } else {
        // Their leaves are made as the tree is built, in its order.
        std::vector<TreeLeaf> leaves;
        leaves.reserve(batch.size() + static_cast<size_t>(fixed.m_leaves));
        for (btDbvtProxy* p : batch) leaves.push_back({btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p, nullptr});
        rebuild_fixed(leaves);
        last_batch_built_ = batch.size();
    }
    // Pairs in the order the proxies came, with the moving tree and the
    // fixed one, as each insertion would have made them; a pair of two
    // proxies of the batch is met twice and kept once by the cache.
    for (btDbvtProxy* p : batch)
        // Level geometry pairs only with bodies: with none in the world, no walk.
        if (may_pair(p)) pair_with_trees(p, btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax));
    m_needcleanup = true;
}

void BatchBroadphase::rebuild_fixed(std::vector<TreeLeaf>& leaves) {
    btDbvt& fixed = m_sets[1];
    const int added = static_cast<int>(leaves.size());
    // Take the tree apart: its leaves join the new ones, its inner nodes go.
    std::vector<btDbvtNode*> stack;
    if (fixed.m_root) stack.push_back(fixed.m_root);
    while (!stack.empty()) {
        btDbvtNode* n = stack.back();
        stack.pop_back();
        if (n->isleaf()) {
            leaves.push_back({n->volume, n->data, n});
            continue;
        }
        stack.push_back(n->childs[0]);
        stack.push_back(n->childs[1]);
        btAlignedFree(n);
    }
    fixed.m_root = build_tree(leaves);
    for (const TreeLeaf& l : leaves) static_cast<btDbvtProxy*>(l.data)->leaf = l.node;
    fixed.m_leaves += added;
    m_fixedleft = 0;  // freshly built: nothing left to optimise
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
    free_tree(m_sets[0]);
    free_tree(m_sets[1]);
    m_fixedleft = 0;
    m_needcleanup = true;
}

void BatchBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (!proxy->leaf) flush();
    count_groups(proxy, -1);
    // As Bullet's own broadphase lets one go, its memory back to the pool.
    m_sets[proxy->stage == STAGECOUNT ? 1 : 0].remove(proxy->leaf);
    list_out(proxy);
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    proxies_.free(proxy);
    m_needcleanup = true;
}

void BatchBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    if (!static_cast<btDbvtProxy*>(proxy)->leaf) flush();
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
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
