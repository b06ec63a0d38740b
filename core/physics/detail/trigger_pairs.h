#pragma once
// Which colliders stand in which trigger volumes, tick to tick, and the
// exits owed for colliders that left the world while inside.

#include <cstdint>
#include <memory>
#include <vector>

namespace he {
class Collider;
}

namespace he::detail {

struct TriggerPair {
    Collider* volume = nullptr;
    Collider* other = nullptr;
    uint64_t volume_serial = 0;  // registration order of each side: events go out in this order
    uint64_t other_serial = 0;
    std::weak_ptr<char> volume_alive;  // the parts' lifetimes
    std::weak_ptr<char> other_alive;
};

// An exit owed for a pair that ended because one side left the world.
struct OwedExit {
    TriggerPair pair;
    uint64_t collections = 0;  // the scene's garbage count when it was owed
};

class TriggerPairs {
public:
    // Replaces the pairs with this tick's; fills the exits and entries, in order.
    void update(std::vector<TriggerPair> now, std::vector<TriggerPair>& exits, std::vector<TriggerPair>& entries);
    // `c` left the world: its pairs end and their exits are owed.
    void left(const Collider& c, uint64_t collections);
    // Takes the owed exits, oldest first.
    std::vector<OwedExit> take_owed();
    bool has_owed() const { return !owed_.empty(); }
    // Forgets everything (a new scene).
    void clear();

private:
    std::vector<TriggerPair> current_;  // sorted by serials
    std::vector<OwedExit> owed_;
};

}  // namespace he::detail
