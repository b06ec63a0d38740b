#pragma once
// Bullet's tree broadphase, able to take a large batch of proxies at once.
// Inserted one by one, a scene's worth of level geometry (laid out row by
// row, as scenes are) grows the tree into a list: each insertion walks it
// from the top, so loading is quadratic. In a batch the proxies wait outside
// the trees, then the tree of the objects that stay put is built over all of
// them at once, in linear time, and their pairs are found as Bullet would
// have found them one at a time.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <cstddef>
#include <vector>

#include "core/physics/detail/tree_build.h"

namespace he::detail {

class BatchBroadphase : public btDbvtBroadphase {
public:
    // Proxies created from now on wait for end_batch().
    void begin_batch() { batching_ = true; }
    // Puts the waiting proxies into the tree of objects that stay put (a new
    // tree when they are many against it, one insertion each when few) and
    // pairs them with what they overlap.
    void end_batch();
    // Frees every proxy, both trees and every pair at once: the world is
    // emptied as a whole, and taking each proxy out of its tree would cost
    // a walk up the tree each.
    void drop_all(btDispatcher* dispatcher);
    // Proxies in the trees or waiting for them, for tests.
    size_t proxies() const { return static_cast<size_t>(m_sets[0].m_leaves + m_sets[1].m_leaves) + waiting_.size(); }
    // Proxies put in by the last end_batch() that rebuilt the tree, for tests.
    size_t last_batch_built() const { return last_batch_built_; }

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    // Everything else Bullet may ask sees the waiting proxies in their tree first.
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;

private:
    // Puts the waiting proxies in, the batch going on.
    void flush();
    void flush() const { const_cast<BatchBroadphase*>(this)->flush(); }
    // The fixed tree over its own leaves and the new ones in `leaves`, built anew.
    void rebuild_fixed(std::vector<TreeLeaf>& leaves);

    // Keeps the count of live proxies in each collision group.
    void count_groups(const btBroadphaseProxy* proxy, int change);
    // Whether any live proxy is in a group this one's mask takes: if none, it pairs with nothing.
    bool may_pair(const btBroadphaseProxy* proxy) const;

    std::array<size_t, 32> in_group_{};  // live proxies per group bit
    bool batching_ = false;
    std::vector<btDbvtProxy*> waiting_;
    size_t last_batch_built_ = 0;
};

}  // namespace he::detail
