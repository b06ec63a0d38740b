#pragma once
// Storage for many objects of one type that never move once made: made and
// freed in constant time, out of blocks of many. A scene of thousands of
// colliders then costs a few allocations instead of one (or several) each,
// and their mirrors lie together in memory.

#include <cassert>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "core/slot_pool.h"

namespace he::detail {

template <class T, size_t kBlock = 256>
class Pool {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "slots are aligned as operator new aligns");

public:
    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    // Items still made are the owner's fault: their memory goes, their destructors do not run.
    ~Pool() { assert(slots_.live() == 0); }

    template <class... Args>
    T* make(Args&&... args) {
        void* slot = slots_.take();
        try {
            return ::new (slot) T(std::forward<Args>(args)...);
        } catch (...) {
            slots_.give(slot);
            throw;
        }
    }
    void free(T* item) {
        item->~T();
        slots_.give(item);
    }
    size_t live() const { return slots_.live(); }
    // Gives the blocks back at once; every item must have been freed.
    void release() {
        assert(slots_.live() == 0);
        slots_.release();
    }
    // Starts again empty, keeping the blocks the last round reached (SlotPool::recycle).
    void recycle() {
        assert(slots_.live() == 0);
        slots_.recycle();
    }
    // Takes every item back at once, keeping the blocks, for items that have
    // nothing to destroy: a whole world's worth goes without a visit to each.
    void forget_all() {
        static_assert(std::is_trivially_destructible_v<T>, "items with a destructor are freed one by one");
        slots_.recycle();
    }

private:
    SlotPool slots_{sizeof(T), kBlock};
};

}  // namespace he::detail
