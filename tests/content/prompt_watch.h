#pragma once
// Watches the look-at prompts as a player sees them while the pilot plays.
// After every frame it casts the same short ray along the view as the
// interaction script does and, once the view, what it rests on and what the
// hand holds have stood still for a frame (so the prompt on the screen is the
// one for this sight), reads the screen: the prompt line, the crosshair and
// which action buttons show. Each sight is checked at once against the
// table below, written out here as a player reads the game (texts, HUD
// buttons), not taken from the game's own table; and each row keeps what
// was seen of it, for the runs to require at the end.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/pilot.h"
#include "interaction/pickup_manager.h"

namespace he::testing {

// One row of the prompt table as the screen shows it.
struct PromptExpectation {
    const char* tag;                             // what the looked-at object is tagged
    const char* with;                            // the prompt with the row's item carried, or always
    const char* without = nullptr;               // the prompt without it; nullptr: `with` either way
    const char* button = nullptr;                // the action button (HUD path), or nullptr for none
    bool PickupManager::* flag = nullptr;        // the carried-item flag the button follows; nullptr: always shown
    const char* item = nullptr;                  // the tag of the item that sets `flag` when taken
};

inline const std::array<PromptExpectation, 37> kPromptTable = {{
    {"boomremote", "Boom Remote", nullptr, "HUD/PickButton"},
    {"Boompt", "Place TNT", "I need to put TNT here", "HUD/tntplacebtn", &PickupManager::tntinhand, "tnt"},
    {"tnt", "A Big sized TNT !!!", nullptr, "HUD/PickButton"},
    {"door_1", "Door", nullptr, "HUD/Doorbtn1"},
    {"doorS_2", "Door", nullptr, "HUD/Doorbtn2"},
    {"doorS_2_1", "Door", nullptr, "HUD/Doorbtn3"},
    {"doorS_2_2", "Door", nullptr, "HUD/Doorbtn4"},
    {"doorS_3_1", "Main Door", nullptr, "HUD/Doorbtn5"},
    {"screwdriver", "Its a Screw Driver", nullptr, "HUD/PickButton"},
    {"goldkey", "Gold Key", nullptr, "HUD/PickButton"},
    {"hammer", "A Hammer !!!", nullptr, "HUD/PickButton"},
    {"redkey", "Plasma Key", nullptr, "HUD/PickButton"},
    {"greasecan", "It's a GreaseCan", nullptr, "HUD/PickButton"},
    {"cubeone", "Cube 1", nullptr, "HUD/PickButton"},
    {"pannel", "I need somthing like lever", nullptr, "HUD/wallButton", &PickupManager::leverinhand, "spoon"},
    {"spoon", "A spoon", nullptr, "HUD/PickButton"},
    {"bat", "A battery", nullptr, "HUD/PickButton"},
    {"gas", "Gas Can", nullptr, "HUD/PickButton"},
    {"cubetwo", "Cube 2", nullptr, "HUD/PickButton"},
    {"garagegate", "You need PLASMIC energy to cross it"},
    {"letterset", "A pot full of Letters", nullptr, "HUD/PickButton"},
    {"B", "Mold try some alphabets!!", nullptr, "HUD/PasswordButtonB", &PickupManager::LetterSetinhand, "letterset"},
    {"R", "Mold try some alphabets!!", nullptr, "HUD/PasswordButtonR", &PickupManager::LetterSetinhand, "letterset"},
    {"A", "Mold try some alphabets!!", nullptr, "HUD/PasswordButtonA", &PickupManager::LetterSetinhand, "letterset"},
    {"I", "Mold try some alphabets!!", nullptr, "HUD/PasswordButtonI", &PickupManager::LetterSetinhand, "letterset"},
    {"N", "Mold try some alphabets!!", nullptr, "HUD/PasswordButtonN", &PickupManager::LetterSetinhand, "letterset"},
    {"Curseremovingframe", "I need to put something here", nullptr, "HUD/CursePlaceButton", &PickupManager::CurseRemoverinhand, "CurseRemover"},
    {"CurseRemover", "I think this can help remove Curse", nullptr, "HUD/PickButton"},
    {"cage", "I can open cage with ScrewDriver", nullptr, "HUD/ScrewDriverButton", &PickupManager::Screwdriverinhand, "screwdriver"},
    {"lamp", "A lamp", nullptr, "HUD/PickButton"},
    {"candles", "I may burn these candles", nullptr, "HUD/LitButton", &PickupManager::lampinhand, "lamp"},
    {"Circlemold", "Place it", "Circular mold I can put something here", "HUD/DiskButton", &PickupManager::Diskinhand, "Disk"},
    {"gasf", "Attach", "I need a GasCan", "HUD/GasButton", &PickupManager::gasinhand, "gas"},
    {"batf", "Plug in", "I can put a battery here", "HUD/BatteryButton", &PickupManager::batinhand, "bat"},
    {"Planks", "I need Hammer!!!", nullptr, "HUD/Hammerbutton", &PickupManager::Hammerinhand, "hammer"},
    {"opengrgate", "Go through it :)"},
    {"plasmapanel", "Plasma Panel", "I need Plasmakey", "HUD/panelBtn", &PickupManager::plasmakeyinhand, "redkey"},
}};

// Every action button a row shows. The last two stay as they are when the
// view leaves their place: only their own rows change them.
inline const std::array<const char*, 21> kActionButtons = {
    "HUD/PickButton",        "HUD/tntplacebtn",       "HUD/Doorbtn1",        "HUD/Doorbtn2",
    "HUD/Doorbtn3",          "HUD/Doorbtn4",          "HUD/Doorbtn5",        "HUD/wallButton",
    "HUD/DiskButton",        "HUD/GasButton",         "HUD/BatteryButton",   "HUD/PasswordButtonB",
    "HUD/PasswordButtonR",   "HUD/PasswordButtonA",   "HUD/PasswordButtonI", "HUD/PasswordButtonN",
    "HUD/CursePlaceButton",  "HUD/ScrewDriverButton", "HUD/panelBtn",        "HUD/LitButton",
    "HUD/Hammerbutton"};
inline constexpr size_t kStickyButtons = 2;

inline const PromptExpectation* expectation_for(const std::string& tag) {
    for (const PromptExpectation& row : kPromptTable)
        if (tag == row.tag) return &row;
    return nullptr;
}

class PromptWatch {
public:
    // What a run saw of one row.
    struct Seen {
        bool any = false;       // its prompt, within reach
        bool carrying = false;  // ... with its item in the hand (its button shown)
        bool lacking = false;   // ... with its flag clear (the other wording, its button hidden)
        bool bare = false;      // ... with no action button shown at all
    };

    explicit PromptWatch(Pilot& pilot) : pilot_(pilot) {
        pilot_.watch([this] { look(); });
    }
    ~PromptWatch() { pilot_.watch(nullptr); }
    PromptWatch(const PromptWatch&) = delete;
    PromptWatch& operator=(const PromptWatch&) = delete;

    const Seen& seen(const std::string& tag) { return seen_[tag]; }
    // Tags without a row met within reach: each gave the idle crosshair and hid the buttons.
    bool reset_at(const std::string& tag) const { return reset_.count(tag) > 0; }

    // Fails for what the run should have seen of `row` and did not.
    void require(const PromptExpectation& row) {
        const Seen& s = seen_[row.tag];
        const std::string where = std::string("row '") + row.tag + "'";
        EXPECT_TRUE(s.any) << where << ": its prompt was never seen within reach";
        if (row.item) {
            EXPECT_TRUE(s.carrying) << where << ": never seen with '" << row.item << "' in the hand";
        }
        if (row.without) {
            EXPECT_TRUE(s.lacking) << where << ": '" << row.without << "' never seen";
        }
        if (!row.button) {
            EXPECT_TRUE(s.bare) << where << ": never seen with every action button hidden";
        }
    }

private:
    // What stands still between two frames when the screen shows the prompt of a sight.
    struct Sight {
        Vec3 eye{0.0f}, forward{0.0f};
        const SceneObject* hit = nullptr;
        float distance = 0.0f;
        const SceneObject* held = nullptr;
        std::vector<bool> flags;
        bool operator==(const Sight&) const = default;
    };

    void look() {
        SceneObject* player = pilot_.find("Player/Camera");
        SceneObject* interaction = pilot_.find("Interaction");
        if (!player || !interaction || !player->active_in_hierarchy()) {
            last_.reset();
            return;
        }
        const PickupManager& m = *interaction->get_part<PickupManager>();
        const Placement& view = player->placement();
        Sight now;
        now.eye = view.position();
        now.forward = view.forward();
        const auto hit = pilot_.host().service<PhysicsWorld>()->raycast(now.eye, now.forward, PickupManager::kLookRange);
        if (hit) {
            now.hit = hit->object;
            now.distance = hit->distance;
        }
        const std::vector<SceneObject*>& in_hand = pilot_.find("Player/Camera/Hand")->children();
        now.held = in_hand.empty() ? nullptr : in_hand.front();
        for (bool PickupManager::* f : {&PickupManager::picked, &PickupManager::AlreadyInHand, &PickupManager::leverinhand, &PickupManager::tntinhand, &PickupManager::remoteinhand, &PickupManager::plasmakeyinhand,
                            &PickupManager::LetterSetinhand, &PickupManager::CurseRemoverinhand, &PickupManager::Screwdriverinhand, &PickupManager::lampinhand, &PickupManager::Hammerinhand,
                            &PickupManager::Diskinhand, &PickupManager::gasinhand, &PickupManager::batinhand})
            now.flags.push_back(m.*f);
        const bool steady = last_ && *last_ == now;
        last_ = now;
        // A margin about the reach: the screen's prompt is for this very ray, but a
        // sight on the edge says nothing either way.
        if (!steady || !hit || std::abs(hit->distance - kReach) < 0.02f) return;
        check(*hit->object, hit->distance < kReach, m, now.held);
    }

    void check(const SceneObject& object, bool near, const PickupManager& m, const SceneObject* held) {
        const std::string& tag = object.tag();
        const PromptExpectation* row = near ? expectation_for(tag) : nullptr;
        uint32_t shown = 0;
        for (size_t i = 0; i < kActionButtons.size(); ++i)
            if (pilot_.shown(kActionButtons[i])) shown |= 1u << i;
        const std::string at = "looking at " + object.path() + " ('" + tag + "') at " + Pilot::describe(pilot_.player_feet());
        if (!row) {
            // Too far, or nothing the table knows: the idle crosshair, the action buttons hidden.
            const uint32_t resettable = (1u << (kActionButtons.size() - kStickyButtons)) - 1;
            report(pilot_.shown("HUD/CrossHairIdle") && !pilot_.shown("HUD/CrossHairActive") && (shown & resettable) == 0,
                   "reset:" + tag, at + ": the reset did not apply (" + buttons(shown) + " shown)");
            if (near) reset_.insert(tag);
            return;
        }
        const bool flag = row->flag ? m.*(row->flag) : true;
        const std::string want = flag || !row->without ? row->with : row->without;
        const std::string text = pilot_.label("HUD/Prompt");
        report(text == want, std::string("text:") + row->tag, at + ": the prompt reads '" + text + "', not '" + want + "'");
        report(pilot_.shown("HUD/CrossHairActive") && !pilot_.shown("HUD/CrossHairIdle"), std::string("cross:") + row->tag,
               at + ": the active crosshair is not the one shown");
        bool button_right = true;
        if (row->button) {
            button_right = pilot_.shown(row->button) == flag;
            report(button_right, std::string("button:") + row->tag,
                   at + ": " + row->button + (flag ? " hidden" : " shown") + " (" + buttons(shown) + " shown)");
        }
        if (text != want || !button_right) return;
        Seen& s = seen_[row->tag];
        s.any = true;
        if (row->item && held && held->tag() == row->item && flag) s.carrying = true;
        if (row->flag && !flag) s.lacking = true;
        if (shown == 0) s.bare = true;
    }

    // One failure for each kind of fault: a sight held for a second would repeat it ten times.
    void report(bool ok, const std::string& kind, const std::string& what) {
        if (!ok && reported_.insert(kind).second) ADD_FAILURE() << what;
    }

    static std::string buttons(uint32_t shown) {
        std::string out;
        for (size_t i = 0; i < kActionButtons.size(); ++i)
            if (shown & (1u << i)) out.append(out.empty() ? "" : ", ").append(kActionButtons[i]);
        return out.empty() ? "none" : out;
    }

    Pilot& pilot_;
    std::optional<Sight> last_;
    std::map<std::string, Seen> seen_;
    std::set<std::string> reset_;
    std::set<std::string> reported_;
};

}  // namespace he::testing
