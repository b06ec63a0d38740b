// What the look ray shows: the prompt rows, the reset, and what a frame
// without a hit leaves alone.

#include <gmock/gmock.h>

#include <ostream>
#include <string>

#include "pickup_bench.h"

namespace he {
namespace {

using testing::PickupBench;

// One row of the prompt table seen on the spoon's object under another tag.
struct RowCase {
    const char* tag;
    bool PickupManager::* flag;   // the carried-item flag the row reads, or nullptr
    const char* prompt;           // with the flag set (or always)
    const char* button;           // shown with the flag set (or always), hidden without; nullptr for none
    const char* prompt_without = nullptr;  // with the flag clear, when it differs
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.tag; }

class PromptRows : public PickupBench, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PromptRows, TheRowsPromptAndButton) {
    const RowCase c = GetParam();
    // A row that reads a flag is tried both ways, its button starting the other way round.
    for (bool on : {false, true}) {
        if (!c.flag && !on) continue;
        if (c.flag) pm().*(c.flag) = on;
        const std::string button = c.button ? std::string("HUD/") + c.button : "";
        if (c.button) obj(button).set_active(!on && c.flag);
        obj("Targets/Spoon").set_tag(c.tag);
        aim("Spoon");
        EXPECT_EQ(prompt(), !on && c.prompt_without ? c.prompt_without : c.prompt) << c.tag << (on ? " with" : " without");
        EXPECT_TRUE(shown("HUD/CrossHairActive"));
        EXPECT_FALSE(shown("HUD/CrossHairIdle"));
        if (c.button) {
            EXPECT_EQ(shown(button), on || !c.flag) << c.tag;
        }
    }
}

using M = PickupManager;
INSTANTIATE_TEST_SUITE_P(
    Table, PromptRows,
    ::testing::Values(
        RowCase{"boomremote", nullptr, "Boom Remote", "PickButton"},
        RowCase{"Boompt", &M::tntinhand, "Place TNT", "tntplacebtn", "I need to put TNT here"},
        RowCase{"tnt", nullptr, "A Big sized TNT !!!", "PickButton"},
        RowCase{"door_1", nullptr, "Door", "Doorbtn1"}, RowCase{"doorS_2", nullptr, "Door", "Doorbtn2"},
        RowCase{"doorS_2_1", nullptr, "Door", "Doorbtn3"}, RowCase{"doorS_2_2", nullptr, "Door", "Doorbtn4"},
        RowCase{"doorS_3_1", nullptr, "Main Door", "Doorbtn5"},
        RowCase{"screwdriver", nullptr, "Its a Screw Driver", "PickButton"},
        RowCase{"goldkey", nullptr, "Gold Key", "PickButton"}, RowCase{"hammer", nullptr, "A Hammer !!!", "PickButton"},
        RowCase{"redkey", nullptr, "Plasma Key", "PickButton"},
        RowCase{"greasecan", nullptr, "It's a GreaseCan", "PickButton"},
        RowCase{"cubeone", nullptr, "Cube 1", "PickButton"},
        RowCase{"pannel", &M::leverinhand, "I need somthing like lever", "wallButton"},
        RowCase{"spoon", nullptr, "A spoon", "PickButton"}, RowCase{"bat", nullptr, "A battery", "PickButton"},
        RowCase{"gas", nullptr, "Gas Can", "PickButton"}, RowCase{"cubetwo", nullptr, "Cube 2", "PickButton"},
        RowCase{"garagegate", nullptr, "You need PLASMIC energy to cross it", nullptr},
        RowCase{"letterset", nullptr, "A pot full of Letters", "PickButton"},
        RowCase{"B", &M::LetterSetinhand, "Mold try some alphabets!!", "PasswordButtonB"},
        RowCase{"R", &M::LetterSetinhand, "Mold try some alphabets!!", "PasswordButtonR"},
        RowCase{"A", &M::LetterSetinhand, "Mold try some alphabets!!", "PasswordButtonA"},
        RowCase{"I", &M::LetterSetinhand, "Mold try some alphabets!!", "PasswordButtonI"},
        RowCase{"N", &M::LetterSetinhand, "Mold try some alphabets!!", "PasswordButtonN"},
        RowCase{"Curseremovingframe", &M::CurseRemoverinhand, "I need to put something here", "CursePlaceButton"},
        RowCase{"CurseRemover", nullptr, "I think this can help remove Curse", "PickButton"},
        RowCase{"cage", &M::Screwdriverinhand, "I can open cage with ScrewDriver", "ScrewDriverButton"},
        RowCase{"lamp", nullptr, "A lamp", "PickButton"},
        RowCase{"candles", &M::lampinhand, "I may burn these candles", "LitButton"},
        RowCase{"Circlemold", &M::Diskinhand, "Place it", "DiskButton", "Circular mold I can put something here"},
        RowCase{"gasf", &M::gasinhand, "Attach", "GasButton", "I need a GasCan"},
        RowCase{"batf", &M::batinhand, "Plug in", "BatteryButton", "I can put a battery here"},
        RowCase{"Planks", &M::Hammerinhand, "I need Hammer!!!", "Hammerbutton"},
        RowCase{"opengrgate", nullptr, "Go through it :)", nullptr},
        RowCase{"plasmapanel", &M::plasmakeyinhand, "Plasma Panel", "panelBtn", "I need Plasmakey"}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.tag); });

TEST_F(PickupBench, TheInformingRowsChangeNoButton) {
    aim("Door1");
    for (const char* tag : {"garagegate", "opengrgate"}) {
        obj("Targets/Spoon").set_tag(tag);
        aim("Spoon");
        EXPECT_TRUE(shown("HUD/Doorbtn1")) << tag;
        EXPECT_FALSE(shown("HUD/PickButton")) << tag;
    }
}

// What takes the reset after the spoon's prompt: the idle crosshair and the
// action buttons hidden, while the prompt line keeps the spoon's text.
class ResetTargets : public PickupBench, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResetTargets, LeaveTheLastPromptOnTheLine) {
    // The nineteen buttons the reset hides, and two it leaves to their own rows.
    const char* const hidden[] = {"PickButton",      "wallButton",       "Doorbtn1",        "Doorbtn2",
                                  "Doorbtn3",        "Doorbtn4",         "Doorbtn5",        "tntplacebtn",
                                  "panelBtn",        "PasswordButtonB",  "PasswordButtonR", "PasswordButtonA",
                                  "PasswordButtonI", "PasswordButtonN",  "ScrewDriverButton", "CursePlaceButton",
                                  "DiskButton",      "BatteryButton",    "GasButton"};
    const char* const kept[] = {"LitButton", "Hammerbutton"};
    aim("Door1");
    aim("Spoon");
    ASSERT_TRUE(shown("HUD/PickButton"));
    for (const char* b : hidden) obj(std::string("HUD/") + b).set_active(true);
    for (const char* b : kept) obj(std::string("HUD/") + b).set_active(true);
    aim(GetParam());
    EXPECT_TRUE(shown("HUD/CrossHairIdle"));
    EXPECT_FALSE(shown("HUD/CrossHairActive"));
    for (const char* b : hidden) EXPECT_FALSE(shown(std::string("HUD/") + b)) << b;
    for (const char* b : kept) EXPECT_TRUE(shown(std::string("HUD/") + b)) << b;
    EXPECT_EQ(prompt(), "A spoon");
}

// FarKey has a row but is hit 2.5 units out; Disk has none; Wall is untagged within reach.
INSTANTIATE_TEST_SUITE_P(Targets, ResetTargets, ::testing::Values("FarKey", "Disk", "Wall"));

TEST_F(PickupBench, AHitOutOfReachStillRecordsTheBody) {
    aim("FarKey");
    EXPECT_EQ(field<Ref<RigidBody>>("rb").get_if(), obj("Targets/FarKey").get_part<RigidBody>());
    aim("Door1");  // no body: the record empties
    EXPECT_FALSE(field<Ref<RigidBody>>("rb").valid());
}

TEST_F(PickupBench, AFrameWithoutAHitChangesNothing) {
    aim("Door1");
    pm().remoteinhand = true;  // would show the detonator in a frame with a hit
    call("PickItem");
    for (int i = 0; i < 5; ++i) aim_yaw(45.0f);
    EXPECT_EQ(prompt(), "Door");
    EXPECT_TRUE(shown("HUD/CrossHairActive"));
    EXPECT_FALSE(shown("HUD/CrossHairIdle"));
    EXPECT_TRUE(shown("HUD/Doorbtn1"));
    EXPECT_FALSE(shown("HUD/boomBtn"));
    EXPECT_TRUE(pm().picked);
    EXPECT_TRUE(obj("Player/Camera/Hand").children().empty());
}

TEST_F(PickupBench, TheDoorButtonStaysUpBesideThePickButton) {
    aim("Door1");
    aim("Spoon");
    EXPECT_EQ(prompt(), "A spoon");
    EXPECT_TRUE(shown("HUD/Doorbtn1"));
    EXPECT_TRUE(shown("HUD/PickButton"));
}

TEST_F(PickupBench, TheLightButtonStaysUpUntilTheCandlesSeeNoLamp) {
    hold("Lamp");
    aim("Candles");
    EXPECT_TRUE(shown("HUD/LitButton"));
    aim("Wall");
    aim_yaw(45.0f);
    EXPECT_TRUE(shown("HUD/LitButton"));  // the reset leaves it
    EXPECT_TRUE(shown("HUD/CrossHairIdle"));

    // The drop keeps the lamp's flag; only the next pick-up rewrites it.
    call("DropItem");
    aim("Candles");
    EXPECT_TRUE(shown("HUD/LitButton"));
    hold("Spoon");
    aim("Candles");
    EXPECT_FALSE(shown("HUD/LitButton"));
}

TEST_F(PickupBench, AnEarlierRowWinsWhenTwoTagFieldsShareATag) {
    pm().Hammer = "spoon";  // the hammer's row comes before the spoon's
    aim("Spoon");
    EXPECT_EQ(prompt(), "A Hammer !!!");
    pm().tntinhand = true;
    pm().boompoint = "spoon";  // the TNT place comes before both
    aim("Spoon");
    EXPECT_EQ(prompt(), "Place TNT");
    EXPECT_TRUE(shown("HUD/tntplacebtn"));
}

TEST_F(PickupBench, TheDetonatorShowsInEveryFrameWithAHitWhileTheRemoteIsHeld) {
    pm().remoteinhand = true;
    aim("Wall");
    EXPECT_TRUE(shown("HUD/boomBtn"));
    call("DropItem");
    EXPECT_FALSE(shown("HUD/boomBtn"));  // at once, not at the next frame
    aim("Wall");
    EXPECT_FALSE(shown("HUD/boomBtn"));
}

TEST_F(PickupBench, AMissingButtonEndsTheFrameStepWithOneErrorLine) {
    pm().wallButton.reset();
    aim("Spoon");  // the spoon's row needs only the pick button
    EXPECT_EQ(errors(), 0u);
    aim("Wall");  // the reset stops at the missing button, after hiding the pick button
    EXPECT_EQ(errors(), 1u);
    EXPECT_FALSE(shown("HUD/PickButton"));
    EXPECT_TRUE(shown("HUD/CrossHairIdle"));
}

}  // namespace
}  // namespace he
