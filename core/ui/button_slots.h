#pragma once
// Places on the screen that buttons take as they are shown. Buttons that
// may be up together (a prompt's button left standing beside the one now
// offered) must never cover each other, or a tap meant for the live one
// lands on the stale one and does nothing. A shown SlotButton takes the
// first free place of the nearest ButtonSlots above it and keeps it until it
// hides, so a button never jumps while the player reaches for it.

#include <vector>

#include "core/math.h"
#include "core/part.h"
#include "core/ref.h"

namespace he {

template <class T>
class ClassBuilder;
class SlotButton;

class ButtonSlots : public Part {
public:
    static const char* kind_name() { return "button places"; }
    static void describe(ClassBuilder<ButtonSlots>& c);

    // Anchored positions, the first preferred.
    std::vector<Vec2> slots;

    // The index of the place `button` holds, else of the first free one,
    // which it then holds; -1 when every place is held by a shown button.
    int take(SlotButton& button);

private:
    std::vector<Ref<SlotButton>> holders_;  // one per place; a hidden holder frees its place
};

// A button that takes its place from the ButtonSlots above it each time it is shown.
class SlotButton : public Part {
public:
    static const char* kind_name() { return "slot button"; }
    static void describe(ClassBuilder<SlotButton>& c);

private:
    void on_part_activated() override;
};

}  // namespace he
