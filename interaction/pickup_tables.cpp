/*
 * Holds three constant tables that drive item prompts, button resets and carried-item flags, so a
 * new item is mostly a new row and not new code. The rows store pointers to PickupManager members,
 * never values, and a caller applies them to its own manager. The tables work as a chain: a
 * pick-up sets a flag through kItemFlags, and a prompt row naming that flag then offers its
 * button. The arrays stay private to this unit and are handed out as read-only spans.
 */
#include "interaction/pickup_tables.h"

#include <array>

namespace he {

namespace {

using M = PickupManager;

// Keeps which field to read and not its text, so PickupTag::of sees the manager's value at the
// time of the lookup. For field(&M::spoon) the tag is whatever m.spoon holds then.
constexpr PickupTag field(std::string M::* f) { return {f, nullptr}; }
// Stores the bare pointer, so t must outlive the tables, as a string literal does. It must not be
// null either, because with no field PickupTag::of builds a string_view straight from it.
constexpr PickupTag fixed(const char* t) { return {nullptr, t}; }

// A place that takes an item offers its button only while that item is
// carried; a few also word their prompt differently without it.
const std::array<PromptRow, 37> kPromptRows = {{
    {field(&M::BoomRemote), "Boom Remote", nullptr, &M::PickButton, nullptr},
    {field(&M::boompoint), "Place TNT", "I need to put TNT here", &M::tntplacebtn, &M::tntinhand},
    {field(&M::TNT), "A Big sized TNT !!!", nullptr, &M::PickButton, nullptr},
    {field(&M::door1), "Door", nullptr, &M::Doorbtn1, nullptr},
    {field(&M::door2), "Door", nullptr, &M::Doorbtn2, nullptr},
    {field(&M::door3), "Door", nullptr, &M::Doorbtn3, nullptr},
    {field(&M::door4), "Door", nullptr, &M::Doorbtn4, nullptr},
    {field(&M::door5), "Main Door", nullptr, &M::Doorbtn5, nullptr},
    {field(&M::ScrewDriver), "Its a Screw Driver", nullptr, &M::PickButton, nullptr},
    {field(&M::GoldKey), "Gold Key", nullptr, &M::PickButton, nullptr},
    {field(&M::Hammer), "A Hammer !!!", nullptr, &M::PickButton, nullptr},
    {field(&M::RedKey), "Plasma Key", nullptr, &M::PickButton, nullptr},
    {field(&M::GreaseCan), "It's a GreaseCan", nullptr, &M::PickButton, nullptr},
    {field(&M::Cube1), "Cube 1", nullptr, &M::PickButton, nullptr},
    {field(&M::Pannel), "I need somthing like lever", nullptr, &M::wallButton, &M::leverinhand},
    {field(&M::spoon), "A spoon", nullptr, &M::PickButton, nullptr},
    {fixed("bat"), "A battery", nullptr, &M::PickButton, nullptr},
    {fixed("gas"), "Gas Can", nullptr, &M::PickButton, nullptr},
    {field(&M::Cube2), "Cube 2", nullptr, &M::PickButton, nullptr},
    {fixed("garagegate"), "You need PLASMIC energy to cross it", nullptr, nullptr, nullptr},
    {fixed("letterset"), "A pot full of Letters", nullptr, &M::PickButton, nullptr},
    {fixed("B"), "Mold try some alphabets!!", nullptr, &M::PasswordButtonB, &M::LetterSetinhand},
    {fixed("R"), "Mold try some alphabets!!", nullptr, &M::PasswordButtonR, &M::LetterSetinhand},
    {fixed("A"), "Mold try some alphabets!!", nullptr, &M::PasswordButtonA, &M::LetterSetinhand},
    {fixed("I"), "Mold try some alphabets!!", nullptr, &M::PasswordButtonI, &M::LetterSetinhand},
    {fixed("N"), "Mold try some alphabets!!", nullptr, &M::PasswordButtonN, &M::LetterSetinhand},
    {fixed("Curseremovingframe"), "I need to put something here", nullptr, &M::CursePlaceButton, &M::CurseRemoverinhand},
    {fixed("CurseRemover"), "I think this can help remove Curse", nullptr, &M::PickButton, nullptr},
    {fixed("cage"), "I can open cage with ScrewDriver", nullptr, &M::ScrewDriverButton, &M::Screwdriverinhand},
    {fixed("lamp"), "A lamp", nullptr, &M::PickButton, nullptr},
    {fixed("candles"), "I may burn these candles", nullptr, &M::LitButton, &M::lampinhand},
    {fixed("Circlemold"), "Place it", "Circular mold I can put something here", &M::DiskButton, &M::Diskinhand},
    {fixed("gasf"), "Attach", "I need a GasCan", &M::GasButton, &M::gasinhand},
    {fixed("batf"), "Plug in", "I can put a battery here", &M::BatteryButton, &M::batinhand},
    {fixed("Planks"), "I need Hammer!!!", nullptr, &M::Hammerbutton, &M::Hammerinhand},
    {fixed("opengrgate"), "Go through it :)", nullptr, nullptr, nullptr},
    {field(&M::plasmapanel), "Plasma Panel", "I need Plasmakey", &M::panelBtn, &M::plasmakeyinhand},
}};

// LitButton and Hammerbutton are left out on purpose: only their own rows change them.
const std::array<Ref<SceneObject> M::*, 19> kResetButtons = {
    &M::PickButton,      &M::wallButton,      &M::Doorbtn1,        &M::Doorbtn2,        &M::Doorbtn3,
    &M::Doorbtn4,        &M::Doorbtn5,        &M::tntplacebtn,     &M::panelBtn,        &M::PasswordButtonB,
    &M::PasswordButtonR, &M::PasswordButtonA, &M::PasswordButtonI, &M::PasswordButtonN, &M::ScrewDriverButton,
    &M::CursePlaceButton, &M::DiskButton,     &M::BatteryButton,   &M::GasButton,
};

// Ties a picked object's tag to the flag that the prompt rows test. Picking the object tagged with
// m.spoon sets leverinhand, and the Pannel row then offers wallButton. A flag's tag must be worded
// as the item carries it, or the matching place never offers its button. Keep the array size equal
// to the number of rows: a larger size adds rows with a null flag and a null tag.
const std::array<ItemFlag, 12> kItemFlags = {{
    {&M::leverinhand, field(&M::spoon)},
    {&M::tntinhand, field(&M::TNT)},
    {&M::remoteinhand, field(&M::BoomRemote)},
    {&M::plasmakeyinhand, field(&M::RedKey)},
    {&M::LetterSetinhand, fixed("letterset")},
    {&M::CurseRemoverinhand, fixed("CurseRemover")},
    {&M::Screwdriverinhand, field(&M::ScrewDriver)},
    {&M::lampinhand, fixed("lamp")},
    {&M::Hammerinhand, field(&M::Hammer)},
    {&M::Diskinhand, fixed("Disk")},
    {&M::gasinhand, fixed("gas")},
    {&M::batinhand, fixed("bat")},
}};

}  // namespace

// The span views an array that lives as long as the program, so callers may keep it. Its length
// follows the array size.
std::span<const PromptRow> prompt_rows() { return kPromptRows; }
// Each element picks a member and not an object, so a caller writes (m.*button) to reach the
// button of its own manager.
std::span<Ref<SceneObject> PickupManager::* const> reset_buttons() { return kResetButtons; }
// Rows are read-only through the span; the flags they point to are written on the caller's
// manager.
std::span<const ItemFlag> item_flags() { return kItemFlags; }

}  // namespace he
