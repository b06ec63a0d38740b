#pragma once
// Slots of one size carved out of a few large blocks, handed out and taken
// back in constant time, every block given back at once when the pool goes.
// Many small things made together (a scene's objects and parts, the physics
// world's mirrors of its colliders) then lie side by side in the order they
// were made, so walking them walks memory in order, and freeing them all is
// a handful of frees instead of one each, which the heap would otherwise
// have to merge one by one.

#include <cstddef>
#include <vector>

// A freed slot's memory stays in its block, where AddressSanitizer would not
// see a use after it is freed; under the sanitizer it is marked unusable.
#if defined(__SANITIZE_ADDRESS__)
#define HE_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HE_POOL_POISON 1
#endif
#endif

namespace he {

class SlotPool {
public:
    // Slots of `slot_size` bytes (rounded up to the heap's alignment); blocks
    // start small and double up to `max_block_slots` slots, so a pool with a
    // few slots in use costs little and one with many costs few blocks.
    explicit SlotPool(size_t slot_size, size_t max_block_slots = 512);
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;
    // Gives back every block; whatever is still in a slot is not destroyed.
    ~SlotPool();

    // A slot of slot_size() bytes, aligned as operator new aligns: the last one freed, else a new one.
    void* take();
    // Takes a slot back for the next take(); under the sanitizer it is unusable until then.
    void give(void* slot);
    // Gives every block back at once and starts again empty.
    void release();
    // Takes every slot back at once but keeps the blocks this round reached,
    // which the next round fills again in order: a world that outlives its
    // scenes keeps the memory the last one needed instead of giving it to
    // the system and faulting it in again. Blocks it did not reach go.
    void recycle();

    size_t slot_size() const { return slot_size_; }
    // Slots taken and not given back.
    size_t live() const { return live_; }
    // Blocks held, for tests.
    size_t blocks() const { return blocks_.size(); }

private:
    struct Block {
        std::byte* memory;
        size_t bytes;
    };
    struct FreeSlot {
        FreeSlot* next;
    };
    void grow();

    size_t slot_size_;
    size_t max_block_slots_;
    std::vector<Block> blocks_;
    size_t block_ = 0;          // the block being filled, when there are any
    FreeSlot* free_ = nullptr;  // slots given back, the last first
    std::byte* next_ = nullptr;  // the first slot of the block being filled not yet handed out
    std::byte* end_ = nullptr;   // the end of that block
    size_t live_ = 0;
};

}  // namespace he
