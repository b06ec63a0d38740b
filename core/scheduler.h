#pragma once
// Delayed calls and routine waits of one scene, on one binary heap ordered
// by due time and then by request order. Requests are independent: none
// cancels or merges with another, and thousands may be pending. A script's
// requests are removed the moment the script ends.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace he {

class SceneScript;
struct OperationInfo;

class Scheduler {
public:
    // Queues `op` of `script` at game time `due`; a non-negative interval repeats it.
    void call_at(SceneScript& script, const OperationInfo& op, double due, float interval = -1.0f);
    // Queues the resumption of a routine of `script` at game time `due`.
    void resume_at(SceneScript& script, std::coroutine_handle<> routine, double due);
    // Runs, in order, everything due by `now` that was queued before this call
    // began: what a due entry queues runs in a later frame at the earliest.
    // Stops early when `keep_going` turns false (the scene was replaced).
    template <class KeepGoing>
    void run_due(double now, KeepGoing&& keep_going);
    // Drops every request of the script.
    void cancel(SceneScript& script);
    void clear() {
        heap_.clear();
        slots_.clear();
        free_slots_.clear();
    }
    size_t pending() const { return heap_.size(); }
    // Due time of the earliest request, or a negative number when none.
    double next_due() const { return heap_.empty() ? -1.0 : heap_.front().due; }

private:
    // The heap holds small keys only, so sifting moves little memory; what
    // to run sits in a slot of its own, reused once run.
    struct Key {
        double due;
        uint64_t seq;
        uint32_t slot;
    };
    struct Slot {
        SceneScript* script;
        const OperationInfo* op;   // null for a routine resumption
        void* routine;             // coroutine frame address
        float interval;            // negative: runs once
    };
    struct Later {
        bool operator()(const Key& a, const Key& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
    };
    void push(double due, const Slot& slot);
    Slot pop(double& due);
    void run(double due, const Slot& slot);

    std::vector<Key> heap_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_slots_;
    uint64_t next_seq_ = 0;
};

// Due times within this much of "now" count as due, so that a delay of 1 s
// lands on the frame at 1 s despite rounding in the accumulated frame times.
inline constexpr double kDueTolerance = 1e-6;

template <class KeepGoing>
void Scheduler::run_due(double now, KeepGoing&& keep_going) {
    const uint64_t limit = next_seq_;
    while (!heap_.empty() && heap_.front().due <= now + kDueTolerance && heap_.front().seq < limit) {
        double due = 0;
        Slot slot = pop(due);
        run(due, slot);
        if (!keep_going()) return;
    }
}

}  // namespace he
