// Objects and registered parts keep their order however many come and go:
// removals leave holes that are closed later, which must never show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/random.h"

#include "core/scene.h"
#include "core/slot_list.h"
#include "support/host_fixture.h"

namespace he {
namespace {

TEST(SlotList, KeepsInsertionOrderThroughRemovalsAndReadds) {
    int v[6] = {};
    SlotList<int> list;
    for (int& x : v) EXPECT_TRUE(list.add(&x));
    EXPECT_FALSE(list.add(&v[2]));
    EXPECT_TRUE(list.remove(&v[1]));
    EXPECT_TRUE(list.remove(&v[4]));
    EXPECT_FALSE(list.remove(&v[4]));
    EXPECT_EQ(list.items(), (std::vector<int*>{&v[0], &v[2], &v[3], &v[5]}));
    EXPECT_TRUE(list.add(&v[1]));  // back at the end
    EXPECT_TRUE(list.remove(&v[0]));
    EXPECT_EQ(list.items(), (std::vector<int*>{&v[2], &v[3], &v[5], &v[1]}));
    EXPECT_TRUE(list.contains(&v[1]));
    EXPECT_FALSE(list.contains(&v[0]));
    EXPECT_EQ(list.size(), 4u);
}

// An item that keeps its own place in a list.
struct Placed {
    size_t at = SIZE_MAX;  // unlisted
};
size_t& place_of(const Placed* p) { return const_cast<Placed*>(p)->at; }
using PlacedList = SlotList<Placed, PlacesInItems<Placed, &place_of>>;

// Thousands of entries coming and going in a table that grows and whose
// removals shift neighbours back, or in items that hold their own places:
// every answer matches a plain model.
template <class Item, class List>
void stays_exact_through_thousands_of_adds_and_removals() {
    std::vector<Item> pool(1000);
    std::vector<char> listed(pool.size(), 0);
    std::vector<Item*> model;  // live items in the order added
    List list;
    Random rnd(7);
    for (int step = 0; step < 8000; ++step) {
        const auto i = static_cast<size_t>(rnd.range(0, static_cast<int>(pool.size())));
        Item* item = &pool[i];
        ASSERT_EQ(list.contains(item), listed[i] != 0) << "step " << step;
        if (!listed[i] || rnd.range(0, 2) == 0) {
            ASSERT_EQ(list.add(item), !listed[i]) << "step " << step;
            if (!listed[i]) model.push_back(item);
            listed[i] = 1;
        } else {
            ASSERT_TRUE(list.remove(item)) << "step " << step;
            ASSERT_FALSE(list.remove(item)) << "step " << step;
            model.erase(std::find(model.begin(), model.end(), item));
            listed[i] = 0;
        }
        ASSERT_EQ(list.size(), model.size()) << "step " << step;
        if (step % 500 == 0) {
            ASSERT_EQ(list.items(), model) << "step " << step;
        }
    }
    EXPECT_EQ(list.items(), model);
    for (size_t i = 0; i < pool.size(); ++i) EXPECT_EQ(list.contains(&pool[i]), listed[i] != 0) << "item " << i;
}

TEST(SlotList, StaysExactThroughThousandsOfAddsAndRemovals) { stays_exact_through_thousands_of_adds_and_removals<int, SlotList<int>>(); }

TEST(SlotList, ItemsHoldingTheirOwnPlacesStayExactThroughThousandsOfAddsAndRemovals) {
    stays_exact_through_thousands_of_adds_and_removals<Placed, PlacedList>();
}

using ObjectList = testing::HostTest;

// Destroying objects a few at a time, frame after frame, while others are
// made: the scene lists exactly the live ones in creation order.
TEST_F(ObjectList, ManyDestroyedOverFramesLeaveTheRestInCreationOrder) {
    std::vector<SceneObject*> live;
    for (int i = 0; i < 400; ++i) live.push_back(&make("O" + std::to_string(i)));
    for (int frame = 0; frame < 120; ++frame) {
        for (int k = 0; k < 2; ++k) {
            size_t at = static_cast<size_t>(frame * 7 + k) % live.size();
            scene().destroy(*live[at]);
            live.erase(live.begin() + static_cast<long>(at));
        }
        if (frame % 3 == 0) live.push_back(&make("N" + std::to_string(frame)));
        frames(1);
        ASSERT_EQ(scene().objects(), live) << "after frame " << frame;
    }
    live.back()->set_tag("Last");
    EXPECT_EQ(scene().find_with_tag("Last"), live.back());
    EXPECT_EQ(scene().find(live.front()->name()), live.front());
}

}  // namespace
}  // namespace he
