#pragma once
// Steps a scene takes one at a time toward something that opens: stones set
// on their stands, parts fitted to a machine. Buttons and other bindings call
// `Step1` to `Step4`; with `Ordered` the steps count only in their number's
// order, and a step out of turn is refused: what was done is undone
// (`onWrong`) and the sequence starts again from the first. Without it any
// order does, each step once. Every accepted step runs its own list, and the
// last one also runs `onComplete`, after which further steps do nothing.

#include <vector>

#include "core/scene_script.h"
#include "core/ui/button_binding.h"

namespace he {

template <class T>
class ClassBuilder;

class StepSequence : public SceneScript {
public:
    static constexpr int kMaxSteps = 4;

    int Count = 3;                     // how many steps, 1 to 4
    bool Ordered = true;               // steps must come as Step1, Step2, ...
    std::vector<ButtonBinding> onStep1, onStep2, onStep3, onStep4;  // an accepted step's own calls
    std::vector<ButtonBinding> onWrong;     // a step out of turn: what undoes the steps taken
    std::vector<ButtonBinding> onComplete;  // the last step taken
    int taken = 0;                     // steps accepted since the last start
    bool completed = false;            // every step is done; the sequence is spent

    static void describe(ClassBuilder<StepSequence>& c);

    void Step1() { step(1); }
    void Step2() { step(2); }
    void Step3() { step(3); }
    void Step4() { step(4); }

private:
    void step(int n);
    const std::vector<ButtonBinding>& on_step(int n) const;
    void run(const std::vector<ButtonBinding>& bindings);

    unsigned done_ = 0;  // for an unordered sequence: bit n-1 for each step taken
};

}  // namespace he
