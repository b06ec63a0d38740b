#include "core/bindings/step_sequence.h"

#include "core/host.h"
#include "core/registry.h"
#include "core/scene_object.h"

namespace he {

void StepSequence::describe(ClassBuilder<StepSequence>& c) {
    c.field("Count", &StepSequence::Count);
    c.field("Ordered", &StepSequence::Ordered);
    c.field("onStep1", &StepSequence::onStep1);
    c.field("onStep2", &StepSequence::onStep2);
    c.field("onStep3", &StepSequence::onStep3);
    c.field("onStep4", &StepSequence::onStep4);
    c.field("onWrong", &StepSequence::onWrong);
    c.field("onComplete", &StepSequence::onComplete);
    c.field("taken", &StepSequence::taken);
    c.field("completed", &StepSequence::completed);
    c.operation("Step1", &StepSequence::Step1)
        .operation("Step2", &StepSequence::Step2)
        .operation("Step3", &StepSequence::Step3)
        .operation("Step4", &StepSequence::Step4);
}
HE_REGISTER_SCRIPT(StepSequence);

void StepSequence::step(int n) {
    // A step the sequence does not have is no step at all, not a wrong one.
    if (completed || n > Count || n > kMaxSteps) return;
    if (Ordered) {
        if (n != taken + 1) {
            // The one just done again is no mistake: a second press of the stone already set.
            if (n <= taken) return;
            taken = 0;
            run(onWrong);
            return;
        }
    } else {
        const unsigned bit = 1u << (n - 1);
        if (done_ & bit) return;
        done_ |= bit;
    }
    ++taken;
    const bool last = taken >= Count;
    // Set before the calls: a binding that comes back here finds the sequence spent.
    if (last) completed = true;
    run(on_step(n));
    if (last) run(onComplete);
}

const std::vector<ButtonBinding>& StepSequence::on_step(int n) const {
    switch (n) {
        case 1: return onStep1;
        case 2: return onStep2;
        case 3: return onStep3;
        default: return onStep4;
    }
}

void StepSequence::run(const std::vector<ButtonBinding>& bindings) {
    run_bindings(host(), part_class().name(), object().path(), bindings);
}

}  // namespace he
