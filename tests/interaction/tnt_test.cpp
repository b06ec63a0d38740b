// The TNT charge on the look bench: set only once placed, blown only from
// near enough, and a second blast that goes over what is already gone.

#include <gmock/gmock.h>

#include "core/audio/sound_source.h"
#include "core/hook_dispatch.h"
#include "interaction/tnt.h"
#include "pickup_bench.h"

namespace he {
namespace {

class TntBench : public testing::PickupBench {
protected:
    void SetUp() override {
        PickupBench::SetUp();
        if (HasFatalFailure()) return;
        SceneObject& charge = make("Charge");
        charge.placement().set_position({0.0f, 0.0f, 3.0f});
        charge.add_part<SoundSource>().playOnAwake = false;
        tnt = &charge.add_part<TNT>();
        tnt->TNT_z.reset(&obj("Targets/Hammer"));  // the hammer stands in for the TNT item
        tnt->PlacedTNT_z.reset(&hidden("Placed"));
        tnt->Fx.reset(&hidden("Fx"));
        tnt->BlastSnd.reset(charge.get_part<SoundSource>());
        tnt->Frame.reset(&make("Frame"));
        tnt->player.reset(&obj("Player").placement());
        tnt->IntractionSys.reset(&obj("Interaction"));
        tnt->Bhola.reset(&make("Bhola"));
        tnt->DeadBhola.reset(&hidden("DeadBhola"));
    }
    SceneObject& hidden(const std::string& name) {
        SceneObject& o = make(name);
        o.set_active(false);
        return o;
    }
    bool alive(const std::string& name) { return scene().find(name) != nullptr; }

    TNT* tnt = nullptr;
};

TEST_F(TntBench, TheDetonatorDoesNothingBeforeTheTntIsSet) {
    frames(1);
    EXPECT_TRUE(tnt->boomable);
    tnt->UStart();
    EXPECT_FALSE(tnt->Isactive);
    EXPECT_TRUE(alive("Bhola"));
    EXPECT_FALSE(shown("Fx"));
}

TEST_F(TntBench, SettingTheCarriedTntEmptiesTheHand) {
    hold("Hammer");
    tnt->PlaceTNT();
    EXPECT_FALSE(alive("Player/Camera/Hand/Hammer"));
    EXPECT_FALSE(alive("Hammer"));
    EXPECT_TRUE(obj("Player/Camera/Hand").children().empty());
    EXPECT_FALSE(pm().AlreadyInHand);
    EXPECT_TRUE(shown("Placed"));
    EXPECT_FALSE(shown("Frame"));
    EXPECT_TRUE(tnt->IsPlaced);
    hold("Lamp");  // the hand takes the next item
}

TEST_F(TntBench, ADropThatStopsAtAMissingReferenceStopsThePlacingToo) {
    hold("Hammer");
    pm().DropButton.reset();  // the drop stops at its first step
    HookDispatch::call(*tnt, "PlaceTNT");  // as the button calls it
    EXPECT_TRUE(pm().AlreadyInHand);
    EXPECT_TRUE(alive("Player/Camera/Hand/Hammer"));
    EXPECT_FALSE(shown("Placed"));  // not placed while the hand still holds it
    EXPECT_FALSE(tnt->IsPlaced);
    EXPECT_EQ(errors(), 1u);
}

TEST_F(TntBench, TheReachIsMeasuredEveryFrame) {
    frames(1);
    tnt->PlaceTNT();
    obj("Player").placement().set_position({0.0f, 0.0f, -3.5f});  // 6.5 units from the charge
    frames(1);
    EXPECT_FALSE(tnt->boomable);
    tnt->UStart();
    EXPECT_FALSE(tnt->Isactive);
    obj("Player").placement().set_position({0.0f, 0.0f, -2.5f});
    frames(1);
    tnt->UStart();
    EXPECT_TRUE(tnt->Isactive);
}

TEST_F(TntBench, ASecondBlastRunsAgainOverWhatIsGone) {
    frames(1);
    tnt->PlaceTNT();
    tnt->UStart();
    frames(1);
    EXPECT_FALSE(alive("Placed"));
    EXPECT_FALSE(alive("Bhola"));
    EXPECT_TRUE(shown("DeadBhola"));
    obj("Fx").set_active(false);
    obj("DeadBhola").set_active(false);
    HookDispatch::call(*tnt, "UStart");
    EXPECT_TRUE(shown("Fx"));
    EXPECT_TRUE(shown("DeadBhola"));
    EXPECT_EQ(errors(), 0u);
}

TEST_F(TntBench, TheFirstFrameClearsBothStates) {
    tnt->IsPlaced = tnt->Isactive = true;
    frames(1);
    EXPECT_FALSE(tnt->IsPlaced);
    EXPECT_FALSE(tnt->Isactive);
}

}  // namespace
}  // namespace he
