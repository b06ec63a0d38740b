#pragma once
// The tables PickupManager works from: the prompt rows in the order they
// are tried, the buttons the reset hides, and the item flags with the tag
// that sets each at a pick-up. Tags come from a PickupManager field (so a
// scene may rename them) or are fixed.

#include <span>
#include <string>
#include <string_view>

#include "interaction/pickup_manager.h"

namespace he {

// A tag read from a PickupManager field, or a fixed one.
struct PickupTag {
    std::string PickupManager::* field = nullptr;  // the field holding the tag, or nullptr
    const char* fixed = nullptr;                   // the tag when there is no field

    // The tag as this manager has it.
    std::string_view of(const PickupManager& m) const { return field ? std::string_view(m.*field) : std::string_view(fixed); }
};

// One row of the prompt table.
struct PromptRow {
    PickupTag tag;                                     // what the hit object's tag must equal
    const char* prompt = nullptr;                      // shown with `flag` set, or always without a flag
    const char* prompt_without = nullptr;              // shown with `flag` clear; nullptr: `prompt` either way
    Ref<SceneObject> PickupManager::* button = nullptr;// the row's action button, or nullptr for none
    bool PickupManager::* flag = nullptr;              // the button follows it; nullptr: the button is shown
};

// One carried-item flag and the tag that sets it.
struct ItemFlag {
    bool PickupManager::* flag = nullptr;  // the flag written at each pick-up
    PickupTag tag;                         // the picked object's tag that sets it
};

// The 37 prompt rows, in the order they are tried.
std::span<const PromptRow> prompt_rows();
// The buttons the reset hides, in the order it hides them.
std::span<Ref<SceneObject> PickupManager::* const> reset_buttons();
// The twelve item flags, in the order a pick-up writes them.
std::span<const ItemFlag> item_flags();

}  // namespace he
