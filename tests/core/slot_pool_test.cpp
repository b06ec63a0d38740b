// The pool under a scene's objects and the physics world's mirrors: slots
// never overlap, freed ones come back first, a recycled pool fills the same
// blocks again in order and gives back the ones it did not reach, and under
// AddressSanitizer a slot given back stays out of bounds as freed heap
// memory would, though it never leaves the pool.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/slot_pool.h"

namespace he {
namespace {

TEST(SlotPool, SlotsNeverOverlapAcrossBlocksAndFreedOnesComeBackFirst) {
    SlotPool pool(40, 16);
    ASSERT_GE(pool.slot_size(), 40u);
    std::vector<unsigned char*> slots;
    for (int i = 0; i < 100; ++i) {
        auto* s = static_cast<unsigned char*>(pool.take());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(s) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u) << "slot " << i;
        std::memset(s, i, pool.slot_size());
        slots.push_back(s);
    }
    for (int i = 0; i < 100; ++i)
        for (size_t b = 0; b < pool.slot_size(); ++b)
            ASSERT_EQ(slots[static_cast<size_t>(i)][b], i) << "slot " << i << " was written by another";
    EXPECT_GT(pool.blocks(), 1u);
    EXPECT_LE(pool.blocks(), 100u / 16 + 3) << "blocks grow to the cap, not one per slot";
    pool.give(slots[10]);
    pool.give(slots[20]);
    EXPECT_EQ(pool.live(), 98u);
    EXPECT_EQ(pool.take(), slots[20]);
    EXPECT_EQ(pool.take(), slots[10]);
    EXPECT_EQ(pool.live(), 100u);
}

TEST(SlotPool, ARecycleFillsTheBlocksItReachedAgainInOrderAndGivesBackTheRest) {
    SlotPool pool(64, 8);
    std::vector<void*> first;
    for (int i = 0; i < 40; ++i) first.push_back(pool.take());
    const size_t blocks = pool.blocks();
    pool.give(first[3]);  // a free list left over must not be handed out again
    pool.recycle();
    EXPECT_EQ(pool.live(), 0u);
    EXPECT_EQ(pool.blocks(), blocks);
    for (int i = 0; i < 40; ++i) ASSERT_EQ(pool.take(), first[static_cast<size_t>(i)]) << "slot " << i;
    EXPECT_EQ(pool.blocks(), blocks) << "the same round needs no new block";
    pool.recycle();
    for (int i = 0; i < 10; ++i) pool.take();
    pool.recycle();
    EXPECT_LT(pool.blocks(), blocks) << "blocks the last round did not reach are given back";
    EXPECT_EQ(pool.take(), first[0]);
    pool.release();
    EXPECT_EQ(pool.blocks(), 0u);
    pool.recycle();  // nothing to keep
    EXPECT_NE(pool.take(), nullptr);
}

TEST(SlotPool, ASlotUsedAfterItIsGivenBackOrRecycledIsReportedUnderTheSanitizer) {
#ifndef HE_POOL_POISON
    GTEST_SKIP() << "only a sanitizer build sees it";
#else
    SlotPool pool(64);
    auto* given = static_cast<int*>(pool.take());
    auto* kept = static_cast<int*>(pool.take());
    given[8] = 1;
    kept[8] = 2;
    pool.give(given);
    EXPECT_DEATH(
        {
            volatile int seen = given[8];
            (void)seen;
        },
        "use-after-poison");
    EXPECT_EQ(kept[8], 2) << "a live slot stays usable";
    pool.recycle();
    EXPECT_DEATH(
        {
            volatile int seen = kept[8];
            (void)seen;
        },
        "use-after-poison");
#endif
}

}  // namespace
}  // namespace he
