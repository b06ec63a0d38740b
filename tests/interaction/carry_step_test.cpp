// Taking an item into the hand and letting it go: what is taken after a
// press, the flags a pick-up writes, and what a drop clears.

#include <gmock/gmock.h>

#include "core/physics/colliders.h"
#include "pickup_bench.h"

namespace he {
namespace {

using testing::PickupBench;

// A press, then what the ray meets before the pick-up happens.
struct PickCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters
    // and digits; gtest rejects spaces and other punctuation.
    const char* name;
    const char* at_press;     // target looked at when the button is pressed ("" for the empty view at 45 degrees)
    int frames_there;         // frames run still looking there after the press
    const char* then;         // target turned to afterwards, or nullptr
    const char* taken;        // what ends up in the hand
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of PickCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class PickCases : public PickupBench, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickCases, ThePickUpTakesWhatTheRayHitsFirstAfterThePress) {
    const PickCase c = GetParam();
    // An empty string, not a null pointer, selects the view with no target, so at_press must never
    // be nullptr.
    if (*c.at_press)
        aim(c.at_press);
    else
        aim_yaw(45.0f);
    call("PickItem");
    EXPECT_TRUE(shown("HUD/DropButton"));  // at the press, before anything is taken
    for (int i = 0; i < c.frames_there; ++i) frames(1);
    // With zero frames there is nothing to wait through and the item is taken in the single frame
    // below. Otherwise the press must still be pending, with the hand empty, although frames have
    // passed.
    if (c.frames_there > 0) {
        EXPECT_TRUE(pm().picked) << "still waiting";
        EXPECT_TRUE(obj("Player/Camera/Hand").children().empty());
    }
    if (c.then) turn_to(c.then);
    frames(1);
    // An assert rather than an expect, because the lookups below build their path from the item
    // being in the hand.
    ASSERT_TRUE(held(c.taken));
    EXPECT_EQ(obj("Player/Camera/Hand").children().size(), 1u);
    EXPECT_TRUE(pm().AlreadyInHand);
    EXPECT_TRUE(pm().dropable);
    EXPECT_FALSE(pm().picked);
    SceneObject& item = obj(std::string("Player/Camera/Hand/") + c.taken);
    EXPECT_FALSE(item.get_part<RigidBody>()->use_gravity());
    EXPECT_FALSE(item.get_part<BoxCollider>()->enabled());
    // The item's origin must land on the hand's own position, whatever distance it was picked up
    // from.
    const Vec3 gap = item.placement().position() - obj("Player/Camera/Hand").placement().position();
    EXPECT_LT(glm::length(gap), 1e-4f);
}

// The cases differ in what the ray meets while the press is pending. Door1 has no body, so three
// frames on it take nothing and the Lamp is taken in the frame after the turn. HingedDoor has one,
// so it is taken in place of the Spoon that was in view at the press. FarKey is beyond the reach
// of the prompts, yet a pick-up still takes it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickCases,
    ::testing::Values(PickCase{"ItemAhead", "Lamp", 0, nullptr, "Lamp"},
                      PickCase{"TurnedToADoorWithABody", "Spoon", 0, "HingedDoor", "HingedDoor"},
                      PickCase{"OutOfReach", "FarKey", 0, nullptr, "FarKey"},
                      PickCase{"AfterLookingAtNothing", "", 3, "Lamp", "Lamp"},
                      PickCase{"AfterADoorWithoutABody", "Door1", 3, "Lamp", "Lamp"}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST_F(PickupBench, APickUpWritesEveryItemFlag) {
    hold("Battery");
    EXPECT_TRUE(pm().batinhand);
    aim("Socket");
    EXPECT_EQ(prompt(), "Plug in");
    EXPECT_TRUE(shown("HUD/BatteryButton"));
    // The drop leaves batinhand set, so finding it clear after the next hold shows that the
    // pick-up of the gas can rewrote it.
    call("DropItem");
    hold("Gas");
    EXPECT_TRUE(pm().gasinhand);
    EXPECT_FALSE(pm().batinhand);
    aim("Socket");
    EXPECT_EQ(prompt(), "I can put a battery here");
    EXPECT_FALSE(shown("HUD/BatteryButton"));

    // Every flag is written from the tag, so a set flag of another item goes.
    call("DropItem");
    // gasinhand is still true here from the can just dropped, which makes four stale flags for the
    // disk's pick-up to clear.
    pm().Hammerinhand = pm().Diskinhand = pm().lampinhand = true;
    hold("Disk");
    EXPECT_TRUE(pm().Diskinhand);
    EXPECT_FALSE(pm().Hammerinhand);
    EXPECT_FALSE(pm().lampinhand);
    EXPECT_FALSE(pm().gasinhand);
}

TEST_F(PickupBench, ADropClearsOnlyItsFiveItemFlags) {
    hold("Hammer");
    // Pointers to members let one list both set the flags and check them. A new item flag belongs
    // in one of these two lists.
    bool PickupManager::* const cleared[] = {&PickupManager::leverinhand, &PickupManager::tntinhand,
                                             &PickupManager::remoteinhand, &PickupManager::plasmakeyinhand,
                                             &PickupManager::LetterSetinhand};
    bool PickupManager::* const kept[] = {&PickupManager::Hammerinhand,       &PickupManager::Diskinhand,
                                          &PickupManager::CurseRemoverinhand, &PickupManager::Screwdriverinhand,
                                          &PickupManager::lampinhand,         &PickupManager::gasinhand,
                                          &PickupManager::batinhand};
    // Set after hold(), since a pick-up rewrites the item flags and would wipe these values before
    // the drop is tested.
    for (auto f : cleared) pm().*f = true;
    for (auto f : kept) pm().*f = true;
    obj("HUD/PickNotification").set_active(true);
    const Vec3 view = camera().forward();
    call("DropItem");

    for (auto f : cleared) EXPECT_FALSE(pm().*f);
    for (auto f : kept) EXPECT_TRUE(pm().*f);
    EXPECT_FALSE(pm().AlreadyInHand);
    EXPECT_FALSE(pm().dropable);
    EXPECT_FALSE(pm().droped);
    EXPECT_FALSE(pm().picked);
    EXPECT_FALSE(shown("HUD/DropButton"));
    EXPECT_FALSE(shown("HUD/boomBtn"));
    EXPECT_FALSE(shown("HUD/PickNotification"));

    SceneObject& hammer = obj("Hammer");  // a root again
    // Both references still point at the hammer after the drop; letting go does not empty them.
    EXPECT_EQ(field<Ref<RigidBody>>("Prb").get_if(), hammer.get_part<RigidBody>());
    EXPECT_EQ(field<Ref<BoxCollider>>("Col").get_if(), hammer.get_part<BoxCollider>());
    EXPECT_TRUE(hammer.get_part<BoxCollider>()->enabled());
    EXPECT_TRUE(hammer.get_part<RigidBody>()->use_gravity());
    const Vec3 v = hammer.get_part<RigidBody>()->velocity();
    // The drop sets a speed of 2 along the view: looking along (0, 0, 1) gives (0, 0, 2). It is
    // read straight after the drop, because a physics tick with gravity on would change the
    // vertical part.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], view[i] * 2.0f, 1e-5f);

    // The planks still offer the hammer's button.
    aim("Planks");
    // This prompt reads the same with or without the hammer, so the button is what proves that the
    // kept flag still counts.
    EXPECT_EQ(prompt(), "I need Hammer!!!");
    EXPECT_TRUE(shown("HUD/Hammerbutton"));
}

TEST_F(PickupBench, APressWhileHoldingShowsTheNoticeAndTakesNothing) {
    hold("Spoon");
    call("PickItem");
    EXPECT_TRUE(shown("HUD/PickNotification"));
    EXPECT_FALSE(pm().picked);
    // Looking twice gives a pick-up that was wrongly left pending more than one frame to show
    // itself.
    aim("Lamp");
    aim("Lamp");
    EXPECT_TRUE(held("Spoon"));
    EXPECT_FALSE(held("Lamp"));
    // This is the flag the spoon's pick-up set; taking the lamp would have cleared it.
    EXPECT_TRUE(pm().leverinhand);
}

TEST_F(PickupBench, ADropWithNothingHeldOnlyHidesItsButtons) {
    pm().remoteinhand = true;
    pm().tntinhand = true;
    obj("HUD/DropButton").set_active(true);
    obj("HUD/boomBtn").set_active(true);
    obj("HUD/PickNotification").set_active(true);
    call("DropItem");
    EXPECT_FALSE(shown("HUD/DropButton"));
    EXPECT_FALSE(shown("HUD/boomBtn"));
    // remoteinhand and tntinhand are both cleared by a full drop, but with an empty hand just the
    // first one goes. The order of steps inside the drop therefore matters to this test.
    EXPECT_FALSE(pm().remoteinhand);
    EXPECT_TRUE(pm().droped);  // the drop never got to its end
    EXPECT_TRUE(pm().tntinhand);
    EXPECT_TRUE(shown("HUD/PickNotification"));
}

TEST_F(PickupBench, ADropWhilePendingKeepsThePickUp) {
    // Nothing is in view at 45 degrees, so the press stays pending and the drop comes before any
    // item is taken.
    aim_yaw(45.0f);
    call("PickItem");
    call("DropItem");
    EXPECT_TRUE(pm().picked);
    aim("Lamp");
    EXPECT_TRUE(held("Lamp"));
}

TEST_F(PickupBench, TheFirstFrameEmptiesTheHand) {
    pm().AlreadyInHand = pm().leverinhand = pm().picked = pm().plasmakeyinhand = true;
    pm().tntinhand = true;
    // The empty view keeps the ray from taking an item, so the cleared flags come from the
    // first-frame reset and not from a pick-up.
    aim_yaw(45.0f);
    EXPECT_FALSE(pm().AlreadyInHand);
    EXPECT_FALSE(pm().leverinhand);
    EXPECT_FALSE(pm().picked);
    EXPECT_FALSE(pm().plasmakeyinhand);
    EXPECT_TRUE(pm().tntinhand);  // not among the four
}

TEST_F(PickupBench, AnItemWithoutABoxColliderIsHeldAndFlagged) {
    SceneObject& lamp = make("RoundLamp", &obj("Targets"));
    lamp.set_tag("lamp");
    // Placed 1.5 units out along the 45-degree direction that aim_yaw turns to below, in a view
    // that is otherwise empty.
    lamp.placement().set_position(camera().position() + rotate(angle_axis(45.0f, axis::up), axis::forward) * 1.5f);
    // Without gravity the lamp stays in the ray's path until taken, and the drop is then what must
    // switch gravity on.
    lamp.add_part<RigidBody>().set_use_gravity(false);
    lamp.add_part<SphereCollider>().set_radius(0.1f);
    aim_yaw(45.0f);
    call("PickItem");
    frames(1);
    EXPECT_TRUE(held("RoundLamp"));
    EXPECT_TRUE(pm().AlreadyInHand);
    EXPECT_TRUE(pm().lampinhand);
    EXPECT_FALSE(field<Ref<BoxCollider>>("Col").valid());
    call("DropItem");
    EXPECT_FALSE(held("RoundLamp"));
    EXPECT_TRUE(lamp.get_part<RigidBody>()->use_gravity());
    EXPECT_EQ(errors(), 0u);
}

// Taken, the item keeps its own turn (it is not turned to match the hand) and
// then turns with the view; let go, it keeps the turn it had in the hand.
TEST_F(PickupBench, AHeldItemKeepsItsOwnTurn) {
    auto expect_same_rotation = [](Quat a, Quat b, const char* when) {
        // q and -q are the same rotation, hence the absolute value. The dot product is the cosine
        // of half the angle between them, so 1 - 1e-5 allows about half a degree.
        EXPECT_GT(std::abs(glm::dot(a, b)), 1.0f - 1e-5f) << when;
    };
    const Quat own = quat_from_euler({10, 200, 30});
    // Held by reference because the lamp's path changes as it moves from Targets to the hand and
    // then to the root.
    const Placement& lamp = obj("Targets/Lamp").placement();
    obj("Targets/Lamp").placement().set_rotation(own);
    hold("Lamp");
    expect_same_rotation(lamp.rotation(), own, "taken");
    // Read after hold(), which may itself turn the view to the lamp.
    const Quat view_before = camera().rotation();
    aim_yaw(45.0f);
    // Undoes the old view, then applies the new one, which leaves the camera's turn applied to the
    // lamp's own rotation. Quaternion products do not commute, so the order must stay.
    const Quat carried = camera().rotation() * glm::inverse(view_before) * own;
    expect_same_rotation(lamp.rotation(), carried, "carried through a turn of the view");
    call("DropItem");
    ASSERT_EQ(lamp.parent(), nullptr);
    expect_same_rotation(lamp.rotation(), carried, "let go");
}

TEST_F(PickupBench, ADropAfterTheHeldItemWasDestroyedEmptiesTheHand) {
    hold("Spoon");
    scene().destroy(obj("Player/Camera/Hand/Spoon"));
    frames(1);
    call("DropItem");
    EXPECT_FALSE(pm().AlreadyInHand);
    EXPECT_FALSE(pm().dropable);
    // Unlike a drop with nothing ever held, this one runs to its end and resets droped.
    EXPECT_FALSE(pm().droped);
    EXPECT_FALSE(pm().leverinhand);
    // A leftover AlreadyInHand would make this press show the notice instead of taking the lamp.
    hold("Lamp");  // the hand works again
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace he
