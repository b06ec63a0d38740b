#pragma once
// A list of registered parts in the order they registered, where adding,
// removing and asking for one costs constant time: tearing down a scene of
// many renderers, sources or colliders stays linear. A removal leaves a hole
// that the next read of the whole list closes, and reading the whole list
// costs no more than walking it.

#include <cstddef>
#include <vector>

#include "core/pointer_index.h"

namespace he {

template <class T>
class SlotList {
public:
    // False when it is listed already.
    bool add(T* item) {
        if (!index_.insert(item, items_.size())) return false;
        items_.push_back(item);
        return true;
    }
    // False when it was not listed.
    bool remove(T* item) {
        size_t* at = index_.find(item);
        if (!at) return false;
        items_[*at] = nullptr;
        index_.erase(item);
        ++holes_;
        return true;
    }
    bool contains(const T* item) const { return index_.find(item) != nullptr; }
    size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    void clear() {
        items_.clear();
        index_.clear();
        holes_ = 0;
    }
    // Everything listed, in the order it was added.
    const std::vector<T*>& items() const {
        if (holes_ > 0) close_holes();
        return items_;
    }

private:
    void close_holes() const {
        size_t out = 0;
        for (T* item : items_)
            if (item) {
                *index_.find(item) = out;
                items_[out++] = item;
            }
        items_.resize(out);
        holes_ = 0;
    }

    mutable std::vector<T*> items_;
    mutable PointerIndex<T> index_;
    mutable size_t holes_ = 0;
};

}  // namespace he
