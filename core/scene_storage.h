#pragma once
// The memory of one scene's objects, their parts and their lists of parts.
// Objects are made by the thousand when a scene loads and all go together
// when it is replaced: out of pools of a few sizes they lie side by side in
// the order they were made, and the scene gives its blocks back at once
// instead of freeing every object, part and list one by one. An object
// destroyed in play gives its slots back for reuse, in constant time.

#include <array>
#include <cstddef>
#include <memory>

#include "core/slot_pool.h"

namespace he {

class SceneStorage {
public:
    SceneStorage() = default;
    SceneStorage(const SceneStorage&) = delete;
    SceneStorage& operator=(const SceneStorage&) = delete;

    // Memory for one thing of this size and alignment; freed by deallocate with the same numbers.
    void* allocate(size_t size, size_t align);
    void deallocate(void* memory, size_t size, size_t align) noexcept;
    // The scene is going: from now on deallocate keeps what it is given,
    // and everything goes with the storage's blocks in one go.
    void close() { closing_ = true; }

    // Takes the blocks of `used`, the storage of a scene that is over, for
    // each pool this one has none of (or fewer blocks in), every slot free
    // again: a host hands a torn-down scene's memory to the next scene rather
    // than giving it to the system and faulting it in again, so a scene
    // replaced by one of its size costs no new memory.
    void take_blocks(SceneStorage& used);

    // Pooled things not given back, for tests.
    size_t live() const;

private:
    // Sizes pooled: steps of kStep bytes up to kLargest; anything larger, or
    // aligned more than the heap aligns, comes from the heap itself.
    static constexpr size_t kStep = 16;
    static constexpr size_t kLargest = 512;
    static bool pooled(size_t size, size_t align) {
        return size <= kLargest && align <= __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    }
    SlotPool& pool_for(size_t size);

    std::array<std::unique_ptr<SlotPool>, kLargest / kStep> pools_;
    bool closing_ = false;
};

// Hands a standard container's memory out of a scene's storage.
template <class T>
class SceneAllocator {
public:
    using value_type = T;
    explicit SceneAllocator(SceneStorage& storage) : storage_(&storage) {}
    template <class U>
    SceneAllocator(const SceneAllocator<U>& other) : storage_(other.storage()) {}

    T* allocate(size_t n) { return static_cast<T*>(storage_->allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, size_t n) noexcept { storage_->deallocate(p, n * sizeof(T), alignof(T)); }
    SceneStorage* storage() const { return storage_; }
    template <class U>
    bool operator==(const SceneAllocator<U>& other) const {
        return storage_ == other.storage();
    }

private:
    SceneStorage* storage_;
};

}  // namespace he
