#include "core/physics/physics_fixture.h"

namespace he {
namespace {

class Mover : public testing::PhysicsTest {
protected:
    Vec3 feet(const CharacterMover& m) const { return m.object().placement().position() - Vec3(0, 1, 0); }
};

TEST_F(Mover, StandsOnAFloorAndAddsNoGravity) {
    floor();
    CharacterMover& m = mover(Vec3(0));
    m.move(Vec3(0.5f, 0, 0));
    EXPECT_TRUE(m.is_grounded());
    EXPECT_NEAR(feet(m).y, 0.0f, 0.02f);
    EXPECT_NEAR(feet(m).x, 0.5f, 1e-3f);

    CharacterMover& floating = mover(Vec3(0, 5, 10));
    frames(30);
    floating.move(Vec3(1, 0, 0));
    EXPECT_FALSE(floating.is_grounded());
    EXPECT_NEAR(feet(floating).y, 5.0f, 0.02f);  // it neither fell during the frames nor with the move
}

TEST_F(Mover, StoppedByAWall) {
    floor();
    box("Wall", Vec3(0, 1, 3), Vec3(10, 2, 1));  // near face at z = 2.5
    CharacterMover& m = mover(Vec3(0));
    walk(m, Vec3(0, 0, 5));
    EXPECT_NEAR(m.object().placement().position().z, 2.0f, 0.03f);  // radius 0.5 short of the face
    EXPECT_NEAR(m.object().placement().position().x, 0.0f, 1e-3f);
    EXPECT_TRUE(m.is_grounded());
}

TEST_F(Mover, SlidesAlongAWallItMeetsAtAnAngle) {
    floor();
    box("Wall", Vec3(0, 1, 3), Vec3(40, 2, 1));
    CharacterMover& m = mover(Vec3(0));
    walk(m, Vec3(4, 0, 4));
    Vec3 at = m.object().placement().position();
    EXPECT_NEAR(at.z, 2.0f, 0.03f);
    EXPECT_GT(at.x, 3.5f);  // the blocked part of the motion is dropped, the rest carries on
    EXPECT_LE(at.x, 4.0f + 1e-3f);
}

TEST_F(Mover, ClimbsAStepLowerThanItsStepOffset) {
    struct Case {
        float step_height;
        bool climbs;
    } cases[] = {{0.1f, true}, {0.25f, true}, {0.35f, false}, {0.6f, false}};
    for (const Case& c : cases) {
        host.new_scene("Step");
        floor();
        box("Step", Vec3(0, c.step_height / 2, 5), Vec3(10, c.step_height, 6));  // from z = 2 to 8
        CharacterMover& m = mover(Vec3(0));
        walk(m, Vec3(0, 0, 4));
        Vec3 f = feet(m);
        if (c.climbs) {
            EXPECT_NEAR(f.z, 4.0f, 0.06f) << c.step_height;  // a touch of the edge may cost a little
            EXPECT_NEAR(f.y, c.step_height, 0.03f) << c.step_height;
            EXPECT_TRUE(m.is_grounded()) << c.step_height;
        } else {
            EXPECT_NEAR(f.z, 1.5f, 0.03f) << c.step_height;
            EXPECT_NEAR(f.y, 0.0f, 0.03f) << c.step_height;
        }
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "feet at " << f.x << " " << f.y << " " << f.z;
            return;
            EXPECT_NEAR(f.y, 0.0f, 0.03f) << c.step_height;
        }
    }
}

TEST_F(Mover, WalksUpAWalkableRampButNotASteepOne) {
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{20.0f, true}, {60.0f, false}};
    for (const Case& c : cases) {
        host.new_scene("Ramp");
        floor();
        // A slab 20 long tilted up about x; its near end meets the floor at z = 2.
        float a = glm::radians(c.degrees);
        BoxCollider& ramp = box("Ramp", Vec3(0, 10 * std::sin(a), 2 + 10 * std::cos(a)), Vec3(10, 0.2f, 20));
        ramp.object().placement().set_euler_angles(Vec3(-c.degrees, 0, 0));
        CharacterMover& m = mover(Vec3(0));
        walk(m, Vec3(0, 0, 5), 50);
        if (c.climbs)
            EXPECT_GT(feet(m).y, 0.5f) << c.degrees;
        else
            EXPECT_LT(feet(m).y, 0.35f) << c.degrees;
    }
}

TEST_F(Mover, FollowsGroundDownByItsStepOffsetButNotADeeperDrop) {
    struct Case {
        float drop;
        bool follows;
    } cases[] = {{0.1f, true}, {0.28f, true}, {0.5f, false}};
    for (const Case& c : cases) {
        host.new_scene("Drop");
        // A ledge from z = -5 to 2 stands `drop` above the floor beyond it.
        box("Ledge", Vec3(0, -c.drop - 0.5f, 0), Vec3(10, 1, 20));
        box("Ledge", Vec3(0, -0.5f, -1.5f), Vec3(10, 1, 7));
        CharacterMover& m = mover(Vec3(0));
        walk(m, Vec3(0, 0, 4));
        EXPECT_NEAR(feet(m).z, 4.0f, 0.06f) << c.drop;
        // Passing the edge the round bottom may roll a little way down it; it does not drop.
        EXPECT_NEAR(feet(m).y, c.follows ? -c.drop : 0.0f, c.follows ? 0.03f : 0.06f) << c.drop;
        EXPECT_EQ(m.is_grounded(), c.follows) << c.drop;
    }
}

TEST_F(Mover, WalksDownARampOnItsSurfaceInSmallStepsAndLongOnes) {
    // Long moves (a coarse frame rate) drop further per move than the step offset.
    for (int moves : {60, 6}) {
        host.new_scene("Ramp");
        // A landing with its top at 0 up to z = 0, then a ramp 20 degrees down toward +z.
        box("Landing", Vec3(0, -0.5f, -2.5f), Vec3(10, 1, 5));
        const float a = glm::radians(20.0f);
        BoxCollider& ramp = box("Ramp", Vec3(0, -5 * std::tan(a) - 0.1f * std::cos(a), 5 - 0.1f * std::sin(a)),
                                Vec3(10, 0.2f, 10 / std::cos(a)));
        ramp.object().placement().set_euler_angles(Vec3(20, 0, 0));
        CharacterMover& m = mover(Vec3(0, 0, -1));
        walk(m, Vec3(0, 0, 6), moves);
        EXPECT_NEAR(feet(m).z, 5.0f, 0.05f) << moves;
        EXPECT_NEAR(feet(m).y, -5 * std::tan(a), 0.05f) << moves;
        EXPECT_TRUE(m.is_grounded()) << moves;
    }
}

TEST_F(Mover, IgnoresTriggersAndItsOwnChildren) {
    floor();
    volume("Zone", Vec3(0, 1, 3));
    CharacterMover& m = mover(Vec3(0));
    box("Backpack", Vec3(0, 1, 0.6f), Vec3(0.5f), &m.object());
    walk(m, Vec3(0, 0, 5));
    EXPECT_NEAR(m.object().placement().position().z, 5.0f, 1e-3f);
}

TEST_F(Mover, DisabledMoverDoesNotMove) {
    CharacterMover& m = mover(Vec3(0));
    m.set_enabled(false);
    EXPECT_EQ(m.move(Vec3(1, 0, 0)), Vec3(0));
    EXPECT_EQ(m.object().placement().position().x, 0.0f);
}

}  // namespace
}  // namespace he
