/*
 * Places slot buttons as they are shown: activation asks the nearest ButtonSlots for an index and
 * moves the rectangle to that anchored position. Hiding reports nothing; take() finds out later,
 * when it sees an inactive holder.
 */
#include "core/ui/button_slots.h"

#include "core/field_types.h"
#include "core/host.h"
#include "core/log.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/ui/ui_rect.h"

namespace he {

int ButtonSlots::take(SlotButton& button) {
    // The slots field can change length between calls; places cut off lose their holders.
    holders_.resize(slots.size());
    int free = -1;
    for (size_t i = 0; i < holders_.size(); ++i) {
        SlotButton* holder = holders_[i].get_if();
        // The search runs past a free place in case the button holds a later one: with place 0
        // free and the button in 1, it returns 1.
        if (holder == &button) return static_cast<int>(i);
        // A hidden or destroyed holder left its place for good.
        if (free < 0 && (!holder || !holder->active())) free = static_cast<int>(i);
    }
    if (free >= 0) holders_[static_cast<size_t>(free)].reset(&button);
    return free;
}

void ButtonSlots::describe(ClassBuilder<ButtonSlots>& c) { c.field("slots", &ButtonSlots::slots); }

void SlotButton::on_part_activated() {
    ButtonSlots* places = object().parent() ? object().parent()->get_part_in_parents<ButtonSlots>() : nullptr;
    UIRect* rect = object().get_part<UIRect>();
    if (!places || !rect) {
        host().log().warning("a slot button needs a UI rectangle and button places above it", object().path());
        return;
    }
    const int slot = places->take(*this);
    if (slot < 0) {
        host().log().warning("every place of " + places->object().path() + " is taken; this button stays where its file puts it",
                             object().path());
        return;
    }
    rect->set_anchored_position(places->slots[static_cast<size_t>(slot)]);
}

void SlotButton::describe(ClassBuilder<SlotButton>&) {}

HE_REGISTER_PART(ButtonSlots);
HE_REGISTER_PART(SlotButton);

}  // namespace he
