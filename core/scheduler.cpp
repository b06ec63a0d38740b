/*
 * Keeps due times in a heap of small keys, each naming a slot that holds what to run. Pushing and
 * popping also maintain the script's count of pending requests, which lets cancel skip the search
 * for a script with none.
 */
#include "core/scheduler.h"

#include <algorithm>

#include "core/hook_dispatch.h"

namespace he {

void Scheduler::push(double due, const Slot& slot) {
    uint32_t index;
    if (free_slots_.empty()) {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(slot);
    } else {
        index = free_slots_.back();
        free_slots_.pop_back();
        slots_[index] = slot;
    }
    ++slot.script->pending_calls_;
    heap_.push_back(Key{due, next_seq_++, index});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

Scheduler::Slot Scheduler::pop(double& due) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    Key key = heap_.back();
    heap_.pop_back();
    due = key.due;
    // Copied out because the slot is free from here on, and a push made while the entry runs may
    // overwrite it.
    Slot slot = slots_[key.slot];
    free_slots_.push_back(key.slot);
    --slot.script->pending_calls_;
    return slot;
}

void Scheduler::call_at(SceneScript& script, const OperationInfo& op, double due, float interval) {
    push(due, Slot{&script, &op, nullptr, interval});
}

void Scheduler::resume_at(SceneScript& script, std::coroutine_handle<> routine, double due) {
    push(due, Slot{&script, nullptr, routine.address(), -1.0f});
}

// A repeat counts from the due time, not the current one: due 1.0 with interval 0.5 gives 1.5 even
// when the frame came at 1.1.
void Scheduler::run(double due, const Slot& slot) {
    if (slot.op) {
        // Re-queued before the call, so a call that ends its own script takes the repeat with it.
        if (slot.interval >= 0.0f) push(due + slot.interval, slot);
        HookDispatch::call(*slot.script, *slot.op);
    } else {
        HookDispatch::resume(*slot.script, Routine::Handle::from_address(slot.routine));
    }
}

void Scheduler::cancel(SceneScript& script) {
    if (script.pending_calls_ == 0) return;
    std::erase_if(heap_, [&](const Key& k) {
        if (slots_[k.slot].script != &script) return false;
        free_slots_.push_back(k.slot);
        return true;
    });
    // Erasing keys from the middle breaks the heap order, so it is rebuilt.
    std::make_heap(heap_.begin(), heap_.end(), Later{});
    script.pending_calls_ = 0;
}

}  // namespace he
