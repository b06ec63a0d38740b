// The broadphase tree a large batch builds at once must be a tree Bullet
// accepts as its own, and must answer every query as the tree Bullet grows
// one insertion at a time: rays, box overlaps and pairs, on layouts that
// strain a spatial sort (a grid, a long line, a cloud of mixed sizes, many
// leaves at one point), and again after members move and leave.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <LinearMath/btAabbUtil2.h>
#include <btBulletCollisionCommon.h>

#include "core/physics/detail/batch_broadphase.h"

namespace he {
namespace {

struct Box {
    btVector3 lo, hi;
};

// Collects the numbers (user pointers) of the proxies a query reports whose
// own box it really meets: a tree may keep a moved leaf's box a little
// larger than the proxy's (Bullet's own tree does), so its candidates are a
// superset, and what a query finds is the same.
struct Collect : btBroadphaseRayCallback {  // (a ray callback is a box callback too)
    std::function<bool(const btBroadphaseProxy&)> meets;
    std::vector<intptr_t> found;
    bool process(const btBroadphaseProxy* p) override {
        if (meets(*p)) found.push_back(reinterpret_cast<intptr_t>(p->m_clientObject));
        return true;
    }
    std::vector<intptr_t> sorted() {
        std::sort(found.begin(), found.end());
        return found;
    }
};

bool boxes_meet(const btVector3& alo, const btVector3& ahi, const btVector3& blo, const btVector3& bhi) {
    return TestAabbAgainstAabb2(alo, ahi, blo, bhi);
}

// One broadphase with its pair cache's dispatcher, filled with numbered boxes.
struct Phase {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    std::unique_ptr<btDbvtBroadphase> phase;
    std::vector<btBroadphaseProxy*> proxies;

    Phase(std::unique_ptr<btDbvtBroadphase> p, const std::vector<Box>& boxes) : phase(std::move(p)) {
        // A batch broadphase takes them in two batches: the second rebuilds the tree over the first.
        auto* batch = dynamic_cast<detail::BatchBroadphase*>(phase.get());
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (batch && (i == 0 || i == boxes.size() / 2)) batch->begin_batch();
            proxies.push_back(phase->createProxy(boxes[i].lo, boxes[i].hi, BOX_SHAPE_PROXYTYPE,
                                                 reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)), 1, 1, &dispatcher));
            if (batch && (i + 1 == boxes.size() / 2 || i + 1 == boxes.size())) batch->end_batch();
        }
    }
    ~Phase() {
        for (btBroadphaseProxy* p : proxies)
            if (p) phase->destroyProxy(p, &dispatcher);
    }

    std::vector<intptr_t> ray(const btVector3& from, const btVector3& to) {
        Collect c;
        c.meets = [&](const btBroadphaseProxy& p) {
            btScalar along = 1;
            btVector3 normal;
            return btRayAabb(from, to, p.m_aabbMin, p.m_aabbMax, along, normal);
        };
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            c.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            c.m_signs[i] = c.m_rayDirectionInverse[i] < 0;
        }
        c.m_lambda_max = dir.dot(to - from);
        phase->rayTest(from, to, c);
        return c.sorted();
    }
    std::vector<intptr_t> overlap(const Box& b) {
        Collect c;
        c.meets = [&](const btBroadphaseProxy& p) { return boxes_meet(b.lo, b.hi, p.m_aabbMin, p.m_aabbMax); };
        phase->aabbTest(b.lo, b.hi, c);
        return c.sorted();
    }
    std::vector<std::pair<intptr_t, intptr_t>> pairs() {
        phase->calculateOverlappingPairs(&dispatcher);
        std::vector<std::pair<intptr_t, intptr_t>> out;
        btBroadphasePairArray& all = phase->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < all.size(); ++i) {
            const btBroadphaseProxy& pa = *all[i].m_pProxy0;
            const btBroadphaseProxy& pb = *all[i].m_pProxy1;
            if (!boxes_meet(pa.m_aabbMin, pa.m_aabbMax, pb.m_aabbMin, pb.m_aabbMax)) continue;
            auto a = reinterpret_cast<intptr_t>(all[i].m_pProxy0->m_clientObject);
            auto b = reinterpret_cast<intptr_t>(all[i].m_pProxy1->m_clientObject);
            out.emplace_back(std::min(a, b), std::max(a, b));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Every inner node holds both children's volumes and is their parent; every
// proxy's leaf is in the tree and points back at it. Counts the leaves and
// finds the depth.
struct TreeShape {
    int leaves = 0;
    int depth = 0;
};
TreeShape check_tree(const btDbvtNode* n, const btDbvtNode* parent) {
    if (!n) return {};
    EXPECT_EQ(n->parent, parent);
    if (n->isleaf()) {
        EXPECT_EQ(static_cast<btDbvtProxy*>(n->data)->leaf, n);
        return {1, 1};
    }
    for (const btDbvtNode* child : n->childs) EXPECT_TRUE(n->volume.Contain(child->volume));
    TreeShape a = check_tree(n->childs[0], n), b = check_tree(n->childs[1], n);
    return {a.leaves + b.leaves, 1 + std::max(a.depth, b.depth)};
}

Box around(btVector3 centre, btVector3 half) { return {centre - half, centre + half}; }

struct Layout {
    const char* name;
    std::function<std::vector<Box>(std::mt19937&)> boxes;
};
void PrintTo(const Layout& l, std::ostream* out) { *out << l.name; }

const Layout kLayouts[] = {
    {"grid row by row",
     [](std::mt19937&) {
         std::vector<Box> b;
         for (int i = 0; i < 40 * 30; ++i)
             b.push_back(around(btVector3(static_cast<float>(i % 40) * 2, 0, static_cast<float>(i / 40) * 2), btVector3(0.5f, 0.5f, 0.5f)));
         return b;
     }},
    {"long thin line",
     [](std::mt19937& r) {
         std::uniform_real_distribution<float> jitter(-0.01f, 0.01f);
         std::vector<Box> b;
         for (int i = 0; i < 600; ++i)
             b.push_back(around(btVector3(static_cast<float>(i) * 1.5f, jitter(r), 0), btVector3(1.0f, 0.2f, 0.2f)));
         return b;
     }},
    {"cloud of mixed sizes",
     [](std::mt19937& r) {
         std::uniform_real_distribution<float> at(-50, 50), size(0.05f, 6.0f);
         std::vector<Box> b;
         for (int i = 0; i < 800; ++i) b.push_back(around(btVector3(at(r), at(r), at(r)), btVector3(size(r), size(r), size(r))));
         b.push_back(around(btVector3(0, 0, 0), btVector3(500, 1, 500)));  // a floor under everything
         return b;
     }},
    {"many at one point",
     [](std::mt19937&) { return std::vector<Box>(130, around(btVector3(3, 4, 5), btVector3(1, 1, 1))); }},
    {"clusters far apart",
     [](std::mt19937& r) {
         std::uniform_real_distribution<float> near(-0.001f, 0.001f);
         std::vector<Box> b;
         for (int i = 0; i < 160; ++i) {
             btVector3 base = i % 2 ? btVector3(1e5f, 0, 0) : btVector3(0, 0, 0);
             b.push_back(around(base + btVector3(near(r), near(r), near(r)), btVector3(0.3f, 0.3f, 0.3f)));
         }
         return b;
     }},
};

class TreeBuild : public ::testing::TestWithParam<Layout> {};

TEST_P(TreeBuild, BatchBuiltTreeAnswersAsBulletsOwnTree) {
    std::mt19937 random(20);
    const std::vector<Box> boxes = GetParam().boxes(random);
    Phase built(std::make_unique<detail::BatchBroadphase>(), boxes);
    Phase grown(std::make_unique<btDbvtBroadphase>(), boxes);
    auto* batch = static_cast<detail::BatchBroadphase*>(built.phase.get());
    ASSERT_EQ(batch->last_batch_built(), boxes.size() - boxes.size() / 2);

    btVector3 lo = boxes[0].lo, hi = boxes[0].hi;
    for (const Box& b : boxes) {
        lo.setMin(b.lo);
        hi.setMax(b.hi);
    }
    const btVector3 pad = (hi - lo) * 0.1f + btVector3(1, 1, 1);
    std::uniform_real_distribution<float> u(0, 1);
    auto anywhere = [&] {
        btVector3 span = hi - lo + pad * 2;
        return lo - pad + btVector3(u(random) * span.x(), u(random) * span.y(), u(random) * span.z());
    };
    auto ask_both = [&](const std::string& when) {
        for (const btDbvt& tree : built.phase->m_sets) EXPECT_EQ(check_tree(tree.m_root, nullptr).leaves, tree.m_leaves) << when;
        for (int i = 0; i < 60; ++i) {
            btVector3 a = anywhere(), b = anywhere();
            ASSERT_EQ(built.ray(a, b), grown.ray(a, b)) << when << ", ray " << i;
            btVector3 c = anywhere(), half = (hi - lo) * (0.02f * u(random));
            ASSERT_EQ(built.overlap(around(c, half)), grown.overlap(around(c, half))) << when << ", box " << i;
        }
        // Along the layout's own rows and through its middle.
        btVector3 mid = (lo + hi) * 0.5f;
        for (int axis = 0; axis < 3; ++axis) {
            btVector3 from = mid, to = mid;
            from[axis] = lo[axis] - 1;
            to[axis] = hi[axis] + 1;
            EXPECT_EQ(built.ray(from, to), grown.ray(from, to)) << when << ", axis " << axis;
        }
        EXPECT_EQ(built.pairs(), grown.pairs()) << when;
    };
    // Balanced, as a tree split at medians would be: a ray or a pair search walks few levels.
    const TreeShape shape = check_tree(batch->m_sets[1].m_root, nullptr);
    EXPECT_LE(shape.depth, 2 * static_cast<int>(std::ceil(std::log2(static_cast<double>(boxes.size())))) + 2);
    ask_both("as built");

    // Every seventh box moves a little, every eleventh leaves: the fixed
    // tree gives them up as it would any of its own.
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (i % 11 == 5) {
            for (Phase* p : {&built, &grown}) {
                p->phase->destroyProxy(p->proxies[i], &p->dispatcher);
                p->proxies[i] = nullptr;
            }
        } else if (i % 7 == 3) {
            const btVector3 by(0.7f, 0.0f, -0.4f);
            for (Phase* p : {&built, &grown}) p->phase->setAabb(p->proxies[i], boxes[i].lo + by, boxes[i].hi + by, &p->dispatcher);
        }
    }
    ask_both("after moves and removals");
    built.phase->optimize();
    ask_both("after optimising");
}

INSTANTIATE_TEST_SUITE_P(Layouts, TreeBuild, ::testing::ValuesIn(kLayouts), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

}  // namespace
}  // namespace he
