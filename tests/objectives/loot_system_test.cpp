/*
 * Drives the loot layout inside a loaded level in two ways: by letting the one-second timer run,
 * and by calling SetUpLoot by name after seeding the host's random source. Item positions are then
 * compared with the kPlaces table. The drawn number can be read from two places, the log and the
 * map's randomNum, and the failure cases depend on these two differing: the log already holds the
 * number while the map still says 0.
 */
#include <set>
#include <string>

#include "core/hook_dispatch.h"
#include "level_fixture.h"

namespace he {
namespace {

class LootLayout : public testing::LevelTest {
protected:
    Vec3 where(const std::string& name) { return item(name).placement().position(); }
    // Whether every item stands at its place in `layout`.
    bool at_layout(int layout) {
        // Layouts count from 1 and the table from 0, so layout 3 reads kPlaces[2]. A layout of 0,
        // the map's value before a report, would index in front of the table.
        for (size_t i = 0; i < testing::kItems.size(); ++i)
            if (glm::length(where(testing::kItems[i]) - testing::kPlaces[layout - 1][i]) > 1e-4f) return false;
        return true;
    }
};

TEST_F(LootLayout, OneSecondAfterTheStartTheItemsGoToTheLayoutDrawnAndTheMapHearsOfIt) {
    std::vector<Vec3> start;
    std::vector<Quat> turned;
    for (const std::string& name : testing::kItems) {
        start.push_back(where(name));
        turned.push_back(item(name).placement().rotation());
    }
    // The two runs bracket the one-second mark: 0.95 s ends just before it and the next 0.1 s
    // reaches 1.05 s, so the change has to happen between them.
    run_for(0.95f);
    for (size_t i = 0; i < start.size(); ++i) EXPECT_EQ(where(testing::kItems[i]), start[i]) << testing::kItems[i];
    EXPECT_EQ(map().randomNum, 0);
    EXPECT_TRUE(host.log().entries().empty());

    run_for(0.1f);
    const int layout = map().randomNum;
    // These are assertions that end the test, because the number indexes the table on the next
    // check.
    ASSERT_GE(layout, 1);
    ASSERT_LE(layout, 6);
    EXPECT_TRUE(at_layout(layout));
    // One debug line: the number alone.
    ASSERT_EQ(host.log().entries().size(), 1u);
    EXPECT_EQ(host.log().entries()[0].level, LogLevel::Info);
    EXPECT_EQ(host.log().entries()[0].text, std::to_string(layout));
    // Only positions change: the items stay on their shelf, turned as they were.
    for (size_t i = 0; i < testing::kItems.size(); ++i) {
        SceneObject& o = item(testing::kItems[i]);
        EXPECT_EQ(o.parent(), &at("Shelf"));
        const Quat q = o.placement().rotation();
        // A quaternion and its negative are the same turn, so the dot product may be 1 or -1; the
        // absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(q, turned[i])), 1.0f, 1e-5f) << testing::kItems[i];
    }
    EXPECT_EQ(shown_markers(), all_markers());  // laying out moves no marker

    run_for(3.0f);
    EXPECT_EQ(map().randomNum, layout);  // once per scene load
    EXPECT_EQ(host.log().entries().size(), 1u);
}

TEST_F(LootLayout, EachDrawPutsEveryItemAtItsPlaceInThatLayout) {
    // Drawing afresh from many seeds reaches every layout; each must match the plan item by item.
    std::set<int> seen;
    // The loop stops once six layouts are seen. The limit of 200 seeds turns a layout that is not
    // drawn into a failed count below instead of an endless loop.
    for (uint32_t seed = 0; seed < 200 && seen.size() < 6; ++seed) {
        host.random().seed(seed);
        ASSERT_TRUE(HookDispatch::call(loot(), "SetUpLoot"));
        const int layout = map().randomNum;
        ASSERT_TRUE(layout >= 1 && layout <= 6) << layout;
        // insert() gives false for a layout already seen, so each layout is checked once.
        if (!seen.insert(layout).second) continue;
        SCOPED_TRACE("layout " + std::to_string(layout));
        for (size_t i = 0; i < testing::kItems.size(); ++i)
            EXPECT_LT(glm::length(where(testing::kItems[i]) - testing::kPlaces[layout - 1][i]), 1e-4f) << testing::kItems[i];
        // Written-out coordinates for one layout check the table itself, which the comparison
        // above takes as given.
        if (layout == 3) {
            EXPECT_LT(glm::length(where("Red_Key") - Vec3(-19.68f, 4.524f, -1.1f)), 1e-4f);
            EXPECT_LT(glm::length(where("Gold_Key") - Vec3(-75.01f, 0.1f, 39.29f)), 1e-4f);
        }
        // The gold key has two places: odd layouts the first, even ones the second.
        EXPECT_NEAR(where("Gold_Key").x, layout % 2 ? -75.01f : -99.48f, 1e-4f);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(LootLayout, AMissingItemLeavesItAndTheItemsAfterItWhereTheyWereAndTheMapUntold) {
    frames(2);
    const Vec3 hammer = where("Hammer");
    const Vec3 gold = where("Gold_Key");
    scene().destroy(item("Screw_Driver"));
    frames(1);
    host.random().seed(1);
    ASSERT_TRUE(HookDispatch::call(loot(), "SetUpLoot"));
    // The number comes from the first log entry, since the map is not told. That it can be read
    // there shows it is logged before the missing item raises the error.
    const int drawn = std::stoi(host.log().entries().front().text);
    EXPECT_LT(glm::length(where("TNT") - testing::kPlaces[drawn - 1][0]), 1e-4f);
    EXPECT_LT(glm::length(where("Boom_Remote") - testing::kPlaces[drawn - 1][2]), 1e-4f);
    EXPECT_EQ(where("Hammer"), hammer);
    EXPECT_EQ(where("Gold_Key"), gold);
    EXPECT_EQ(map().randomNum, 0);
    EXPECT_EQ(errors(), 1u);
}

TEST_F(LootLayout, AMapObjectWithoutTheMapLeavesTheItemsLaidOutAndTheLayoutUnreported) {
    // Canvas exists but carries no map, so the lookup fails only when the result is reported,
    // after the items have moved.
    loot().MapManager.reset(&at("Canvas"));
    run_for(1.1f);
    EXPECT_EQ(map().randomNum, 0);
    EXPECT_TRUE(at_layout(std::stoi(host.log().entries().front().text)));
    EXPECT_EQ(errors(), 1u);
}

}  // namespace
}  // namespace he
