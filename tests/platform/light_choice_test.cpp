// Which lights each shape is drawn with: only those that can reach its box,
// suns first, then points, then spots with the shadow caster first, those
// nearest the eye kept when more reach than a program takes.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "lamp_fixture.h"

namespace he {
namespace {

class LightChoiceTest : public testing::LampTest {
protected:
    ShapeLights choose(const WorldBox& box, bool shadows = true) {
        choice.gather(lights, {0, 1.6f, 0}, kSeesAll, shadows);
        return choice.reaching(box);
    }
    // A view holding everything within 100 m of the origin.
    const Mat4 kSeesAll = glm::scale(Mat4(1.0f), Vec3(0.01f));
    // The game's eye at the same place, looking along +z.
    static Mat4 looking_north() {
        const Vec3 eye{0, 1.6f, 0};
        return glm::perspective(glm::radians(65.0f), 16.0f / 9.0f, 0.05f, 150.0f) * glm::lookAt(eye, eye + Vec3(0, 0, 1), Vec3(0, 1, 0));
    }
    ShapeLights choose_in_view(const WorldBox& box) {
        choice.gather(lights, {0, 1.6f, 0}, looking_north(), true);
        return choice.reaching(box);
    }
};

TEST_F(LightChoiceTest, ALampLightsAShapeOnlyWhenItsRangeOrConeReachesTheShapesBox) {
    // A wall 20 m long along x, 3 m high, 0.2 m thick, its middle at the origin.
    const WorldBox wall{{0, 1.5f, 0}, {10, 1.5f, 0.1f}};
    struct Case {
        const char* name;
        Light::Type type;
        Vec3 at;
        float range;
        Vec3 euler;
        bool reaches;
    } cases[] = {
        {"a point within range of the wall's end, far from its middle", Light::Type::Point, {9.5f, 1.5f, 2}, 3, {}, true},
        {"a point just short of the wall's face", Light::Type::Point, {9.5f, 1.5f, 3.2f}, 3, {}, false},
        {"a point beyond the wall's end", Light::Type::Point, {13.5f, 1.5f, 0}, 3, {}, false},
        {"a point inside the wall's box", Light::Type::Point, {0, 1.5f, 0}, 0.5f, {}, true},
        {"a spot facing the wall", Light::Type::Spot, {0, 1.5f, -4}, 8, {0, 0, 0}, true},
        {"a spot facing away from the wall", Light::Type::Spot, {0, 1.5f, -4}, 8, {0, 180, 0}, false},
        {"a spot in range but aimed past the wall's end", Light::Type::Spot, {12, 1.5f, -4}, 8, {0, 90, 0}, false},
        {"a spot in range aimed along the wall, its cone passing beside it", Light::Type::Spot, {0, 1.5f, -4}, 8, {0, 90, 0}, false},
        {"a spot too short to reach the wall", Light::Type::Spot, {0, 1.5f, -4}, 3.8f, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lights.clear();
        Light& l = lamp(c.type, c.at, c.range, c.euler);
        EXPECT_EQ(has(choose(wall), l), c.reaches);
    }
}

TEST_F(LightChoiceTest, ALampLightsAShapeOnlyWhereItsReachOfTheShapeIsInView) {
    // The eye looks north along a floor 60 m wide and 40 m long; a wall stands out of view to the left.
    const WorldBox floor{{0, 0, 0}, {30, 0.1f, 20}};
    const WorldBox wall{{-25, 1.5f, 6}, {0.1f, 1.5f, 6}};
    struct Case {
        const char* name;
        WorldBox shape;
        Vec3 at;
        float range;
        bool lights;
    } cases[] = {
        {"a lamp ahead over the floor", floor, {0, 2, 8}, 5, true},
        {"a lamp behind the eye, reaching the floor only there", floor, {0, 2, -8}, 5, false},
        {"a lamp behind the eye whose reach comes past it", floor, {0, 2, -3}, 8, true},
        {"a lamp far to the left, reaching the floor only out of view", floor, {-25, 2, 6}, 6, false},
        {"the same lamp reaching farther, into view", floor, {-25, 2, 6}, 14, true},
        {"a lamp in view, reaching the wall out of view", wall, {-15, 2, 8}, 12, false},
        {"a lamp in view, reaching the floor in view", floor, {-15, 2, 8}, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lights.clear();
        Light& l = lamp(Light::Type::Point, c.at, c.range);
        EXPECT_EQ(has(choose_in_view(c.shape), l), c.lights);
        // Seen from everywhere, every one of them lights the shape.
        EXPECT_TRUE(has(choose(c.shape), l));
    }
}

TEST_F(LightChoiceTest, ALampGivenARoomLightsOnlyTheShapesThatMeetIt) {
    // A lamp 2 m over the floor of a storey 4 m high and 20 m across, in range of the storeys above and below.
    const WorldBox floor{{0, -0.15f, 0}, {10, 0.15f, 10}};
    const WorldBox ceiling{{0, 4.15f, 0}, {10, 0.15f, 10}};
    const WorldBox floor_below{{0, -4.3f, 0}, {10, 0.15f, 10}};
    const WorldBox wall_above{{5, 6, 0}, {0.15f, 1.7f, 5}};
    const WorldBox wall_through_both{{9, 2, 0}, {0.15f, 6, 5}};
    const WorldBox beyond_the_side{{10.8f, 2, 0}, {0.5f, 0.5f, 0.5f}};
    struct Case {
        const char* name;
        WorldBox shape;
        bool lit;
    } cases[] = {
        {"the floor it stands on, its top the room's bottom", floor, true},
        {"the ceiling over it, its underside the room's top", ceiling, true},
        {"the floor of the storey below", floor_below, false},
        {"a wall of the storey above", wall_above, false},
        {"a wall rising through both storeys", wall_through_both, true},
        {"a box in range beyond the room's side", beyond_the_side, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lights.clear();
        Light& l = lamp(Light::Type::Point, {0, 2, 0}, 12);
        EXPECT_TRUE(has(choose(c.shape), l)) << "without a room the range alone decides";
        l.room_center = {0, 0, 0};
        l.room_size = {20, 4, 20};
        EXPECT_EQ(has(choose(c.shape), l), c.lit);
    }
}

TEST_F(LightChoiceTest, ALampsRoomIsCarriedByItsPlacementAndOneOutOfViewLightsNothing) {
    // The room, a 2 m cube 4 m along the lamp's right, turned and doubled with the lamp.
    Light& l = lamp(Light::Type::Point, {0, 1.6f, 10}, 12, {0, 90, 0});
    l.object().placement().set_local_scale(Vec3(2.0f));
    l.room_center = {2, 0, 0};
    l.room_size = {1, 1, 1};
    const Vec3 middle = l.object().placement().transform_point(l.room_center);
    EXPECT_TRUE(has(choose({middle, Vec3(0.1f)}), l));
    EXPECT_FALSE(has(choose({l.object().placement().position() + Vec3(4, 0, 0), Vec3(0.1f)}), l)) << "the room left unturned";
    EXPECT_FALSE(has(choose({middle + Vec3(0, 0, 1.2f), Vec3(0.1f)}), l)) << "the room left unscaled";

    // A spot ahead of the eye whose room lies behind it casts no shadow and lights nothing, even where its range is in view.
    lights.clear();
    Light& spot = lamp(Light::Type::Spot, {0, 1.6f, 4}, 12, {0, 180, 0});
    spot.shadows = true;
    const WorldBox ahead{{0, 1.6f, 3}, {1, 1, 0.1f}};
    EXPECT_TRUE(has(choose_in_view(ahead), spot));
    EXPECT_EQ(choice.caster(), &spot);
    spot.room_center = {0, 0, 8};
    spot.room_size = {4, 4, 6};
    EXPECT_FALSE(has(choose_in_view(ahead), spot));
    EXPECT_EQ(choice.caster(), nullptr);
}

TEST_F(LightChoiceTest, ASpotLightingNothingInViewCastsNoShadowAndTheNextSpotDoes) {
    // Behind the eye and nearer it than the one ahead, facing away from the view.
    Light& behind = lamp(Light::Type::Spot, {0, 1.6f, -10}, 8, {0, 180, 0});
    Light& ahead = lamp(Light::Type::Spot, {0, 1.6f, 8}, 5);
    behind.shadows = ahead.shadows = true;
    choose({{0, 0, 0}, {1, 1, 1}});
    EXPECT_EQ(choice.caster(), &behind) << "seen from everywhere, the nearer one";
    choose_in_view({{0, 0, 0}, {1, 1, 1}});
    EXPECT_EQ(choice.caster(), &ahead);
}

TEST_F(LightChoiceTest, SunsComeFirstThenPointsThenSpotsWithTheShadowCasterFirstAmongThem) {
    const WorldBox box{{0, 1, 4}, {1, 1, 1}};
    Light& spot = lamp(Light::Type::Spot, {0, 1, 0}, 10);
    Light& caster = lamp(Light::Type::Spot, {0, 1.5f, 0}, 10);
    caster.shadows = true;
    Light& point = lamp(Light::Type::Point, {0, 1, 6}, 5);
    Light& sun = lamp(Light::Type::Directional, {0, 50, 0}, 0);
    Light& off = lamp(Light::Type::Point, {0, 1, 4}, 5);
    off.intensity = 0;

    ShapeLights s = choose(box);
    EXPECT_EQ(choice.caster(), &caster);
    EXPECT_EQ(s.mix.suns, 1);
    EXPECT_EQ(s.mix.points, 1);
    EXPECT_EQ(s.mix.spots, 2);
    EXPECT_TRUE(s.mix.shadowed);
    const Light* order[] = {&sun, &point, &caster, &spot};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.lights[static_cast<size_t>(i)], order[i]) << i;

    // With shadows off the caster is a spot like any other and no program looks a shadow up.
    s = choose(box, false);
    EXPECT_EQ(choice.caster(), nullptr);
    EXPECT_FALSE(s.mix.shadowed);
    EXPECT_EQ(s.mix.spots, 2);

    // A shape the caster does not reach needs no shadow either.
    s = choose({{0, 1, -20}, {1, 1, 1}});
    EXPECT_FALSE(s.mix.shadowed);
    EXPECT_EQ(s.mix.count(), 1);  // the sun alone
}

TEST_F(LightChoiceTest, WhenMoreLampsReachThanAProgramTakesThoseNearestTheEyeAreKept) {
    // A box far down the x axis from the eye, lamps between them, put in the
    // scene farthest from the eye first.
    const WorldBox box{{30, 1, 0}, {0.5f, 0.5f, 0.5f}};
    for (int i = kMaxShapeLights + 2; i >= 0; --i) lamp(Light::Type::Point, {25.5f + 0.5f * static_cast<float>(i), 1, 0}, 5);
    const ShapeLights s = choose(box);
    ASSERT_EQ(s.mix.count(), kMaxShapeLights);
    for (const Light* l : lights)
        EXPECT_EQ(has(s, *l), l->object().placement().position().x < 25.5f + 0.5f * kMaxShapeLights) << l->object().placement().position().x;
}

}  // namespace
}  // namespace he
