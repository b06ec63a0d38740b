#pragma once
// Colliders or bodies waiting for the world's next sync. They are synced in
// registration order (as Bullet's solver and the trigger events see them:
// runs replay exactly), and are nearly always queued in that order already
// (a scene's start, a spawn): the queue notes as it fills whether they still
// are, so that taking it costs no walk over the items to find out.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace he::detail {

template <class T>
class SyncQueue {
public:
    // Queues `item`, registered as `serial`; returns its slot, for drop().
    size_t push(T* item, uint64_t serial) {
        in_order_ = in_order_ && serial >= last_serial_;
        last_serial_ = serial;
        items_.push_back(item);
        return items_.size() - 1;
    }
    // Takes a queued item out (it unregistered) without a search.
    void drop(size_t slot) { items_[slot] = nullptr; }
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }
    void clear() { *this = {}; }
    // Everything queued and not dropped, in registration order; the queue
    // starts again empty. `serial(item)` gives an item's registration number.
    template <class Serial>
    std::vector<T*> take(Serial serial) {
        std::vector<T*> out;
        out.swap(items_);
        std::erase(out, nullptr);
        if (!in_order_)
            std::sort(out.begin(), out.end(), [&](const T* a, const T* b) { return serial(a) < serial(b); });
        in_order_ = true;
        last_serial_ = 0;
        return out;
    }

private:
    std::vector<T*> items_;
    bool in_order_ = true;
    uint64_t last_serial_ = 0;
};

}  // namespace he::detail
