/*
 * Turns three scene events into runs of a bound call list: a trigger entry, an arrival in a holder
 * and an activation. Each handler decides only whether its event took place and then passes its
 * list to fire(). That shared step applies the once rule and hands the list to run_bindings with
 * the part's name and object path.
 */
#include "core/bindings/scene_bindings.h"

#include "core/host.h"
#include "core/physics/collider.h"
#include "core/placement.h"
#include "core/registry.h"
#include "core/scene_object.h"

namespace he {

template <class T>
void SceneBindings::describe_common(ClassBuilder<T>& c) {
    c.field("once", &T::once);
    c.field("fired", &T::fired);
}

void SceneBindings::fire(const std::vector<ButtonBinding>& bindings) {
    if (once && fired) return;
    // Set before the calls run, so a binding that leads back here finds a one-shot list already
    // spent.
    fired = true;
    run_bindings(host(), part_class().name(), object().path(), bindings);
}

void TriggerBindings::describe(ClassBuilder<TriggerBindings>& c) {
    c.field("tag", &TriggerBindings::tag);
    describe_common(c);
    c.field("onEnter", &TriggerBindings::onEnter);
}
HE_REGISTER_SCRIPT(TriggerBindings);

void TriggerBindings::on_trigger_enter(Collider& other) {
    if (other.object().tag() == tag) fire(onEnter);
}

void TakenBindings::describe(ClassBuilder<TakenBindings>& c) {
    c.field("holder", &TakenBindings::holder);
    describe_common(c);
    c.field("onTaken", &TakenBindings::onTaken);
}
HE_REGISTER_SCRIPT(TakenBindings);

void TakenBindings::on_frame() {
    // Taken means arriving in the holder: an item dropped and taken again is taken again.
    const bool held = object().placement().parent() == &*holder;
    // Only the change from not held to held counts. Since held_ starts false, an item already in
    // the holder at its first frame counts as taken.
    const bool arrived = held && !held_;
    held_ = held;
    if (arrived) fire(onTaken);
}

void ActivationBindings::describe(ClassBuilder<ActivationBindings>& c) {
    describe_common(c);
    c.field("onShown", &ActivationBindings::onShown);
}
HE_REGISTER_SCRIPT(ActivationBindings);

// Runs on every activation; with once set, fire() lets only the first through.
void ActivationBindings::on_enable() { fire(onShown); }

}  // namespace he
