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

// A freed item's memory stays in its block, where AddressSanitizer would not
// see a use after it is freed; under the sanitizer it is marked unusable.
#if defined(__SANITIZE_ADDRESS__)
#define HE_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HE_POOL_POISON 1
#endif
#endif
#ifdef HE_POOL_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace he::detail {

template <class T, size_t kBlock = 256>
class Pool {
public:
    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    // Items still made are the owner's fault: their memory goes, their destructors do not run.
    ~Pool() {
        assert(live_ == 0);
        unpoison_blocks();
    }

    template <class... Args>
    T* make(Args&&... args) {
        Slot* slot = free_;
        if (slot) {
            free_ = slot->next;
            unpoison(slot);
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
        poison(slot);
        --live_;
    }
    size_t live() const { return live_; }
    // Gives the blocks back at once; every item must have been freed.
    void release() {
        assert(live_ == 0);
        unpoison_blocks();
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
    // All of a freed slot but the link to the next free one.
    static void poison([[maybe_unused]] Slot* slot) {
#ifdef HE_POOL_POISON
        ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(slot) + sizeof(Slot*), sizeof(Slot) - sizeof(Slot*));
#endif
    }
    static void unpoison([[maybe_unused]] Slot* slot) {
#ifdef HE_POOL_POISON
        ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(Slot));
#endif
    }
    void unpoison_blocks() {
        for (auto& block : blocks_)
            for (size_t i = 0; i < kBlock; ++i) unpoison(&block[i]);
    }

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    Slot* free_ = nullptr;
    size_t used_ = kBlock;  // slots taken in the last block
    size_t live_ = 0;
};

}  // namespace he::detail
