#pragma once
// A list of registered parts in the order they registered, where adding,
// removing and asking for one costs constant time: tearing down a scene of
// many renderers, sources or colliders stays linear. A removal leaves a hole
// that the next read of the whole list closes, and reading the whole list
// costs no more than walking it.
//
// Each item's place in the list is kept in a table of addresses by default;
// a type whose items can hold their own place names it with PlacesInItems,
// and finding one costs a read of the item instead of a probe of a table
// spread over memory as widely as the items are many.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/pointer_index.h"

namespace he {

// Places kept in the items themselves: `place(item)` is a number of the
// item's own, kUnlisted until it is listed. clear() forgets the items
// without touching them, for a list emptied as its items go.
template <class T, size_t& (*place)(const T*)>
class PlacesInItems {
public:
    static constexpr size_t kUnlisted = SIZE_MAX;

    size_t* find(const T* item) {
        size_t& at = place(item);
        return at == kUnlisted ? nullptr : &at;
    }
    const size_t* find(const T* item) const { return const_cast<PlacesInItems*>(this)->find(item); }
    bool insert(const T* item, size_t value) {
        size_t& at = place(item);
        if (at != kUnlisted) return false;
        at = value;
        ++count_;
        return true;
    }
    bool erase(const T* item) {
        size_t& at = place(item);
        if (at == kUnlisted) return false;
        at = kUnlisted;
        --count_;
        return true;
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() { count_ = 0; }

private:
    size_t count_ = 0;
};

template <class T, class Places = PointerIndex<T>>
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
    mutable Places index_;
    mutable size_t holes_ = 0;
};

}  // namespace he
