/*
 * Compares each tick's trigger pairs with those kept from the last one to find who entered and who
 * left. Exits of colliders that leave the world between updates wait in a separate list until the
 * caller takes them.
 */
#include "core/physics/detail/trigger_pairs.h"

#include <algorithm>
#include <tuple>

namespace he::detail {

namespace {
bool before(const TriggerPair& a, const TriggerPair& b) {
    return std::tie(a.volume_serial, a.other_serial) < std::tie(b.volume_serial, b.other_serial);
}
bool same(const TriggerPair& a, const TriggerPair& b) { return a.volume == b.volume && a.other == b.other; }
}  // namespace

void TriggerPairs::update(std::vector<TriggerPair> now, std::vector<TriggerPair>& exits, std::vector<TriggerPair>& entries) {
    std::sort(now.begin(), now.end(), before);
    // unique() drops only neighbours, so it relies on the sort having put repeats side by side.
    now.erase(std::unique(now.begin(), now.end(), same), now.end());
    // The kept pairs are already sorted, so exits come out in serial order.
    for (const TriggerPair& old : current_)
        if (std::none_of(now.begin(), now.end(), [&](const TriggerPair& p) { return same(p, old); })) exits.push_back(old);
    for (const TriggerPair& p : now)
        if (std::none_of(current_.begin(), current_.end(), [&](const TriggerPair& old) { return same(p, old); }))
            entries.push_back(p);
    current_ = std::move(now);
}

void TriggerPairs::left(const Collider& c, uint64_t collections) {
    auto involves = [&](const TriggerPair& p) { return p.volume == &c || p.other == &c; };
    for (const TriggerPair& p : current_)
        if (involves(p)) owed_.push_back({p, collections});
    // Forgotten here, so the next update() does not report the same exit again.
    std::erase_if(current_, involves);
}

std::vector<OwedExit> TriggerPairs::take_owed() {
    std::vector<OwedExit> out;
    // Exits owed while the caller works through these go to a fresh list.
    out.swap(owed_);
    return out;
}

void TriggerPairs::clear() {
    current_.clear();
    owed_.clear();
}

}  // namespace he::detail
