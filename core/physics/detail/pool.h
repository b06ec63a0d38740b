#pragma once
// Storage for many objects of one type that never move once made: made and
// freed in constant time, out of blocks of many. A scene of thousands of
// colliders then costs a few allocations instead of one (or several) each,
// and their mirrors lie together in memory.

#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace he::detail {

template <class T, size_t kBlock = 256>
class Pool {
public:
    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    // Items still made are the owner's fault: their memory goes, their destructors do not run.
    ~Pool() { assert(live_ == 0); }

    template <class... Args>
    T* make(Args&&... args) {
        Slot* slot = free_;
        if (slot) {
            free_ = slot->next;
        } else {
            if (used_ == kBlock) {
                blocks_.push_back(std::make_unique<Slot[]>(kBlock));
                used_ = 0;
            }
            slot = &blocks_.back()[used_++];
        }
        ++live_;
        return ::new (static_cast<void*>(&slot->item)) T(std::forward<Args>(args)...);
    }
    void free(T* item) {
        item->~T();
        Slot* slot = reinterpret_cast<Slot*>(item);
        slot->next = free_;
        free_ = slot;
        --live_;
    }
    size_t live() const { return live_; }
    // Gives the blocks back at once; every item must have been freed.
    void release() {
        assert(live_ == 0);
        blocks_.clear();
        free_ = nullptr;
        used_ = kBlock;
    }

private:
    union Slot {
        Slot() {}
        ~Slot() {}
        T item;
        Slot* next;
    };
    std::vector<std::unique_ptr<Slot[]>> blocks_;
    Slot* free_ = nullptr;
    size_t used_ = kBlock;  // slots taken in the last block
    size_t live_ = 0;
};

}  // namespace he::detail
