// The pool that holds the physics world's mirrors: freed slots are made
// again whole, and under AddressSanitizer a freed item stays out of bounds
// as a freed heap object would, though its memory never leaves the pool.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/physics/detail/pool.h"

namespace he {
namespace {

using Item = std::array<int, 16>;

TEST(PhysicsPool, FreedSlotsAreMadeAgainWholeAndAcrossBlocks) {
    detail::Pool<Item, 4> pool;
    std::vector<Item*> items;
    for (int i = 0; i < 10; ++i) items.push_back(pool.make(Item{i}));
    for (int i = 0; i < 10; i += 2) pool.free(items[static_cast<size_t>(i)]);
    EXPECT_EQ(pool.live(), 5u);
    // The freed slots come back first, every int of them usable.
    for (int i = 0; i < 10; i += 2) {
        Item* again = pool.make();
        again->fill(7);
        items[static_cast<size_t>(i)] = again;
    }
    for (int i = 1; i < 10; i += 2) EXPECT_EQ((*items[static_cast<size_t>(i)])[0], i) << "a kept item changed";
    for (Item* item : items) pool.free(item);
    EXPECT_EQ(pool.live(), 0u);
    pool.release();
    Item* after = pool.make(Item{3});
    EXPECT_EQ((*after)[0], 3) << "a released pool makes again";
    pool.free(after);
}

TEST(PhysicsPool, AnItemUsedAfterItIsFreedIsReportedUnderTheSanitizer) {
#ifndef HE_POOL_POISON
    GTEST_SKIP() << "only a sanitizer build sees it";
#else
    detail::Pool<Item> pool;
    Item* item = pool.make();
    (*item)[8] = 1;
    pool.free(item);
    EXPECT_DEATH(
        {
            volatile int seen = (*item)[8];
            (void)seen;
        },
        "use-after-poison");
#endif
}

}  // namespace
}  // namespace he
