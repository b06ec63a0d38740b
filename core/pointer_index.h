#pragma once
// A number for each of many addresses, kept in one flat table (open
// addressing, linear probing): listing an address allocates nothing but
// the table's doubling now and then, and the table lies in one piece of
// memory, where a node per entry would scatter across the heap.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace he {

template <class T>
class PointerIndex {
public:
    // The number listed for `key`, or nullptr.
    size_t* find(const T* key) {
        if (table_.empty()) return nullptr;
        for (size_t i = home(key);; i = next(i)) {
            if (table_[i].key == key) return &table_[i].value;
            if (!table_[i].key) return nullptr;
        }
    }
    const size_t* find(const T* key) const { return const_cast<PointerIndex*>(this)->find(key); }
    // False (and nothing changed) when `key` is listed already.
    bool insert(const T* key, size_t value) {
        if ((count_ + 1) * 2 > table_.size()) grow();
        for (size_t i = home(key);; i = next(i)) {
            if (table_[i].key == key) return false;
            if (!table_[i].key) {
                table_[i] = {key, value};
                ++count_;
                return true;
            }
        }
    }
    // False when `key` was not listed.
    bool erase(const T* key) {
        if (table_.empty()) return false;
        size_t hole = home(key);
        while (table_[hole].key != key) {
            if (!table_[hole].key) return false;
            hole = next(hole);
        }
        // Entries after the hole that would no longer be found across it move into it.
        for (size_t i = next(hole); table_[i].key; i = next(i)) {
            size_t want = home(table_[i].key);
            bool reachable = hole < i ? (want > hole && want <= i) : (want > hole || want <= i);
            if (!reachable) {
                table_[hole] = table_[i];
                hole = i;
            }
        }
        table_[hole] = {};
        --count_;
        return true;
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() {
        table_.clear();
        count_ = 0;
    }

private:
    struct Entry {
        const T* key = nullptr;
        size_t value = 0;
    };
    size_t home(const T* key) const {
        // Addresses share their low bits (alignment) and their high ones (the heap): mix them all.
        uint64_t v = reinterpret_cast<uintptr_t>(key);
        v ^= v >> 33;
        v *= 0xff51afd7ed558ccdull;
        v ^= v >> 33;
        return static_cast<size_t>(v) & (table_.size() - 1);
    }
    size_t next(size_t i) const { return (i + 1) & (table_.size() - 1); }
    void grow() {
        std::vector<Entry> old;
        old.swap(table_);
        table_.resize(old.empty() ? 16 : old.size() * 2);
        count_ = 0;
        for (const Entry& e : old)
            if (e.key) insert(e.key, e.value);
    }

    std::vector<Entry> table_;  // a power of two long, at most half full
    size_t count_ = 0;
};

}  // namespace he
