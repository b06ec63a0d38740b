/*
 * Checks how local and world placement values convert into each other through a parent, and what
 * reparenting keeps, changes or refuses. The tests set values on one side of the hierarchy and
 * read them back on the other, so setters and getters must agree on one order of scale, rotation
 * and translation. Angles are in degrees, and a yaw of 90 turns forward (+z) to right (+x).
 */
#include "core/placement.h"

#include "support/host_fixture.h"
#include "support/expect_near.h"

namespace he {
namespace {

using testing::expect_near;

class PlacementTest : public testing::HostTest {};

TEST_F(PlacementTest, ChildWorldValuesFollowTheParent) {
    auto& parent = make("P");
    auto& child = make("C", &parent);
    parent.placement().set_position({10, 0, 0});
    parent.placement().set_euler_angles({0, 90, 0});
    parent.placement().set_local_scale({2, 2, 2});
    child.placement().set_local_position({0, 0, 1});  // one unit ahead of the parent
    // The local (0, 0, 1) is scaled to 2, turned onto +x and added to the parent's 10, giving 12.
    expect_near(child.placement().position(), {12, 0, 0});
    expect_near(child.placement().forward(), axis::right);
    expect_near(child.placement().euler_angles(), {0, 90, 0});
    expect_near(parent.placement().inverse_transform_point({12, 0, 0}), {0, 0, 1});
    // Directions take the rotation alone: the parent's scale of 2 must not lengthen them.
    expect_near(parent.placement().transform_direction(axis::forward), axis::right);
    expect_near(parent.placement().inverse_transform_direction(axis::right), axis::forward);
}

TEST_F(PlacementTest, SettingWorldPositionUnderARotatedParent) {
    auto& parent = make("P");
    auto& child = make("C", &parent);
    parent.placement().set_position({1, 2, 3});
    parent.placement().set_euler_angles({30, 45, 10});
    // The setter has to undo the parent's turn and offset to find the local position, and the
    // getter applies them again.
    child.placement().set_position({-32.594f, 1.179232f, -7.465f});
    expect_near(child.placement().position(), {-32.594f, 1.179232f, -7.465f});
}

TEST_F(PlacementTest, ReparentingKeepsTheWorldPlacement) {
    auto& hand = make("Hand");
    hand.placement().set_position({0, 1.5f, 0});
    hand.placement().set_euler_angles({0, 180, 0});
    hand.placement().set_local_scale({0.5f, 0.5f, 0.5f});
    auto& item = make("Item");
    item.placement().set_position({3, 0, 4});
    item.placement().set_euler_angles({0, 90, 0});
    item.placement().set_parent(&hand.placement());
    EXPECT_EQ(item.parent(), &hand);
    expect_near(item.placement().position(), {3, 0, 4});
    expect_near(item.placement().euler_angles(), {0, 90, 0});
    // Under a parent scaled by 0.5 the local scale has to become 2 for the world scale to stay 1.
    expect_near(item.placement().lossy_scale(), {1, 1, 1});
    hand.placement().set_position({0, 2.5f, 0});  // the item follows its new parent
    expect_near(item.placement().position(), {3, 1, 4});
    item.placement().set_parent(nullptr);
    // An unparented object joins the end of the scene's roots.
    EXPECT_EQ(scene().roots().back(), &item);
    expect_near(item.placement().position(), {3, 1, 4});
}

TEST_F(PlacementTest, TurnsInTheOwnFrameMultiplyOnTheRight) {
    auto& o = make("O");
    o.placement().set_euler_angles({0, 90, 0});
    o.placement().turn(axis::right, 30);  // pitch about the object's own x, which points back along world -z
    // A turn about the world's x, now the view direction, would only roll the object and leave
    // forward level.
    expect_near(o.placement().euler_angles(), {30, 90, 0});
    EXPECT_LT(o.placement().forward().y, 0.0f);  // a positive pitch tilts the view down
    o.placement().turn(Vec3{0, 0, 0});
    expect_near(o.placement().euler_angles(), {30, 90, 0});
}

TEST_F(PlacementTest, AnObjectCannotBecomeItsOwnDescendant) {
    auto& a = make("A");
    auto& b = make("B", &a);
    // Accepting this would close a loop of parents. The call is refused with one logged error and
    // both links stay as they were.
    a.placement().set_parent(&b.placement());
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(errors(), 1u);
}

TEST_F(PlacementTest, ReparentingUnderAnInactiveParentDeactivates) {
    auto& closed = make("Closed");
    closed.set_active(false);
    auto& o = make("O");
    o.placement().set_parent(&closed.placement());
    // The object's own flag is untouched; only the state derived from its parents changes.
    EXPECT_FALSE(o.active_in_hierarchy());
    EXPECT_TRUE(o.active_self());
}

}  // namespace
}  // namespace he
