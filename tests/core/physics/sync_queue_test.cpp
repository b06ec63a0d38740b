// The world's queue of colliders and bodies waiting to sync: whatever order
// they were queued in, they come out in registration order (so the solver and
// the trigger events see the same order on every run), without those taken
// out since, and the queue starts again empty. One queue serves every case
// in turn, so a round also starts clean after the one before.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/physics/detail/sync_queue.h"

namespace he {
namespace {

struct Waiting {
    uint64_t serial;
};

std::vector<uint64_t> serials(const std::vector<Waiting*>& taken) {
    std::vector<uint64_t> out;
    for (const Waiting* w : taken) out.push_back(w->serial);
    return out;
}

TEST(SyncQueue, ItemsComeOutInRegistrationOrderWithoutThoseDropped) {
    std::vector<Waiting> items = {{1}, {2}, {3}, {4}, {5}};
    const auto serial = [](const Waiting* w) { return w->serial; };
    struct Case {
        const char* what;
        std::vector<int> pushed;   // indices into items, in queue order
        std::vector<int> dropped;  // positions in the queue taken out again
        std::vector<uint64_t> expected;
    };
    const Case cases[] = {
        {"queued in order", {0, 1, 2, 3, 4}, {}, {1, 2, 3, 4, 5}},
        {"a later one queued first", {3, 0, 1, 2, 4}, {}, {1, 2, 3, 4, 5}},
        {"out of order only at the end", {0, 1, 2, 4, 3}, {}, {1, 2, 3, 4, 5}},
        {"dropped ones left out", {4, 2, 0}, {1}, {1, 5}},
        {"all dropped", {1, 0}, {0, 1}, {}},
    };
    detail::SyncQueue<Waiting> queue;
    for (const Case& c : cases) {
        std::vector<size_t> slots;
        for (int i : c.pushed) slots.push_back(queue.push(&items[static_cast<size_t>(i)], items[static_cast<size_t>(i)].serial));
        for (int d : c.dropped) queue.drop(slots[static_cast<size_t>(d)]);
        EXPECT_EQ(serials(queue.take(serial)), c.expected) << c.what;
        EXPECT_TRUE(queue.empty()) << c.what;
    }
}

}  // namespace
}  // namespace he
