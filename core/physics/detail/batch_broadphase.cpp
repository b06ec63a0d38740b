#include "core/physics/detail/batch_broadphase.h"

#include "core/physics/detail/tree_build.h"

#include <algorithm>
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
    auto group = static_cast<uint32_t>(proxy->m_collisionFilterGroup);
    for (int bit = 0; bit < 32; ++bit)
        if (group & (1u << bit)) in_group_[bit] += change;
}

bool BatchBroadphase::may_pair(const btBroadphaseProxy* proxy) const {
    auto mask = static_cast<uint32_t>(proxy->m_collisionFilterMask);
    for (int bit = 0; bit < 32; ++bit)
        if ((mask & (1u << bit)) && in_group_[bit] > 0) return true;
    return false;
}

btBroadphaseProxy* BatchBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
    if (!batching_) {
        btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                                 collisionFilterMask, dispatcher);
        count_groups(proxy, +1);
        return proxy;
    }
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = nullptr;  // waiting
    // Listed with the objects that stay put: a later move takes it to the
    // moving tree, as it would any object of that tree.
    proxy->stage = STAGECOUNT;
    proxy->links[0] = nullptr;
    proxy->links[1] = m_stageRoots[STAGECOUNT];
    if (m_stageRoots[STAGECOUNT]) m_stageRoots[STAGECOUNT]->links[0] = proxy;
    m_stageRoots[STAGECOUNT] = proxy;
    waiting_.push_back(proxy);
    count_groups(proxy, +1);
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
    PairWithLeaves pairs;
    pairs.broadphase = this;
    for (btDbvtProxy* p : batch) {
        // Level geometry pairs only with bodies: with none in the world, no walk.
        if (!may_pair(p)) continue;
        pairs.proxy = p;
        const btDbvtVolume v = btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
        m_sets[0].collideTV(m_sets[0].m_root, v, pairs);
        m_sets[1].collideTV(m_sets[1].m_root, v, pairs);
    }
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
    // Every proxy, waiting or in a tree, is on one of the stage lists.
    for (int stage = 0; stage <= STAGECOUNT; ++stage) {
        for (btDbvtProxy* p = m_stageRoots[stage]; p;) {
            btDbvtProxy* next = p->links[1];
            btAlignedFree(p);
            p = next;
        }
        m_stageRoots[stage] = nullptr;
    }
    waiting_.clear();
    in_group_.fill(0);
    free_tree(m_sets[0]);
    free_tree(m_sets[1]);
    m_fixedleft = 0;
    m_needcleanup = true;
}

void BatchBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!static_cast<btDbvtProxy*>(proxy)->leaf) flush();
    count_groups(proxy, -1);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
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
