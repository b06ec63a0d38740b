#include "core/slot_pool.h"

#include <algorithm>
#include <cassert>
#include <new>

#ifdef HE_POOL_POISON
#include <sanitizer/asan_interface.h>
#define HE_POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define HE_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#else
#define HE_POISON(at, bytes) ((void)(at), (void)(bytes))
#define HE_UNPOISON(at, bytes) ((void)(at), (void)(bytes))
#endif

namespace he {

namespace {
constexpr size_t kAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr size_t kFirstBlockSlots = 8;
}  // namespace

SlotPool::SlotPool(size_t slot_size, size_t max_block_slots)
    : slot_size_((std::max(slot_size, sizeof(FreeSlot)) + kAlign - 1) / kAlign * kAlign),
      max_block_slots_(std::max<size_t>(max_block_slots, 1)) {}

SlotPool::~SlotPool() { release(); }

void* SlotPool::take() {
    ++live_;
    if (FreeSlot* slot = free_) {
        HE_UNPOISON(slot, slot_size_);
        free_ = slot->next;
        return slot;
    }
    if (next_ == end_) grow();
    std::byte* slot = next_;
    next_ += slot_size_;
    HE_UNPOISON(slot, slot_size_);
    return slot;
}

void SlotPool::give(void* slot) {
    assert(live_ > 0);
    --live_;
    auto* s = static_cast<FreeSlot*>(slot);
    s->next = free_;
    free_ = s;
    // All of it but the link to the next free one.
    HE_POISON(reinterpret_cast<std::byte*>(s) + sizeof(FreeSlot), slot_size_ - sizeof(FreeSlot));
}

void SlotPool::grow() {
    if (next_ && block_ + 1 < blocks_.size()) {
        // A block kept from the last round.
        const Block& kept = blocks_[++block_];
        next_ = kept.memory;
        end_ = kept.memory + kept.bytes;
        return;
    }
    // Each block twice the last, up to the cap: few blocks for many slots.
    size_t slots = std::min(max_block_slots_, blocks_.empty() ? kFirstBlockSlots : blocks_.back().bytes / slot_size_ * 2);
    size_t bytes = slots * slot_size_;
    auto* memory = static_cast<std::byte*>(::operator new(bytes));
    blocks_.push_back({memory, bytes});
    block_ = blocks_.size() - 1;
    next_ = memory;
    end_ = memory + bytes;
    // Slots not yet handed out are out of bounds too.
    HE_POISON(memory, bytes);
}

void SlotPool::recycle() {
    if (!next_) return;  // nothing made since the last release
    // Nothing taken since the last recycle: this round reached no block, and
    // the last round's blocks stay for the next one.
    if (block_ == 0 && next_ == blocks_[0].memory && !free_ && live_ == 0) return;
    for (size_t i = block_ + 1; i < blocks_.size(); ++i) {
        HE_UNPOISON(blocks_[i].memory, blocks_[i].bytes);
        ::operator delete(blocks_[i].memory);
    }
    blocks_.resize(block_ + 1);
    for (const Block& b : blocks_) HE_POISON(b.memory, b.bytes);
    block_ = 0;
    next_ = blocks_[0].memory;
    end_ = next_ + blocks_[0].bytes;
    free_ = nullptr;
    live_ = 0;
}

void SlotPool::release() {
    for (const Block& b : blocks_) {
        HE_UNPOISON(b.memory, b.bytes);
        ::operator delete(b.memory);
    }
    blocks_.clear();
    block_ = 0;
    free_ = nullptr;
    next_ = end_ = nullptr;
    live_ = 0;
}

}  // namespace he
