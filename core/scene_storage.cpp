/*
 * Serves small requests from pools in 16-byte size steps, each made on first use, and the rest
 * from the heap. Deallocation picks the route again from size and alignment, so both must match
 * the allocation.
 */
#include "core/scene_storage.h"

#include <new>

namespace he {

SlotPool& SceneStorage::pool_for(size_t size) {
    // Sizes 1 to 16 give step 0, 17 gives step 1 with 32-byte slots; zero is handled apart because
    // size - 1 would wrap.
    const size_t step = size == 0 ? 0 : (size - 1) / kStep;
    std::unique_ptr<SlotPool>& pool = pools_[step];
    if (!pool) pool = std::make_unique<SlotPool>((step + 1) * kStep);
    return *pool;
}

void* SceneStorage::allocate(size_t size, size_t align) {
    if (pooled(size, align)) return pool_for(size).take();
    return ::operator new(size, std::align_val_t(align));
}

void SceneStorage::deallocate(void* memory, size_t size, size_t align) noexcept {
    if (!memory) return;
    if (!pooled(size, align)) {
        ::operator delete(memory, std::align_val_t(align));
        return;
    }
    if (closing_) return;
    pool_for(size).give(memory);
}

void SceneStorage::take_blocks(SceneStorage& used) {
    for (size_t i = 0; i < pools_.size(); ++i) {
        std::unique_ptr<SlotPool>& from = used.pools_[i];
        std::unique_ptr<SlotPool>& to = pools_[i];
        // A pool with live slots must stay, since replacing it would free memory still in use.
        if (!from || (to && (to->live() > 0 || to->blocks() >= from->blocks()))) continue;
        from->recycle();
        to = std::move(from);
    }
}

size_t SceneStorage::live() const {
    size_t n = 0;
    for (const auto& pool : pools_)
        if (pool) n += pool->live();
    return n;
}

}  // namespace he
