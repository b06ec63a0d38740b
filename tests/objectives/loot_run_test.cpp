// Whole runs of the guidance level through the runner: the layout drawn from
// the run's seed, and what objective step 1 then shows on the map.

#include <set>
#include <string>

#include "level_fixture.h"
#include "support/run_dump.h"

namespace he {
namespace {

using json = nlohmann::json;
using Strings = std::vector<std::string>;

const std::string kLevel = testing::kLevelFixtures + "level.json";

json run_level(uint32_t seed, const std::string& seconds, const std::string& timeline = "") {
    std::vector<std::string> args = {"--scene", kLevel, "--seconds", seconds, "--seed", std::to_string(seed)};
    if (!timeline.empty()) args.insert(args.end(), {"--timeline", testing::kLevelFixtures + timeline});
    return testing::run_and_dump(args);
}

int layout_of(const json& dump) { return testing::dumped_fields(dump, "Map", "MapManager")["randomNum"].get<int>(); }

Strings shown_loot_markers(const json& dump) {
    Strings out;
    for (const std::string& m : testing::kMarkers)
        if (testing::dumped_object(dump, "Map/" + m)["active_self"] == true) out.push_back(m);
    return out;
}

// Info lines of the run that are a number alone: the loot's debug line.
Strings number_lines(const json& dump) {
    Strings out;
    for (const json& e : dump["log"])
        if (e["level"] == "info" && e["text"].get<std::string>().find_first_not_of("0123456789") == std::string::npos)
            out.push_back(e["text"]);
    return out;
}

TEST(LootRun, OverManySeedsEveryLayoutFromOneToSixOccursAndNoOther) {
    std::set<int> seen;
    for (uint32_t seed = 0; seed < 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const json dump = run_level(seed, "1.1");
        const int layout = layout_of(dump);
        ASSERT_TRUE(layout >= 1 && layout <= 6) << layout;
        seen.insert(layout);
        EXPECT_EQ(number_lines(dump), Strings{std::to_string(layout)});
        // The red key, the item the map points to, lies where the layout puts it.
        const json& key = testing::dumped_object(dump, "Shelf/Red_Key")["position"];
        const Vec3 at{key[0].get<float>(), key[1].get<float>(), key[2].get<float>()};
        EXPECT_LT(glm::length(at - testing::kPlaces[layout - 1][5]), 1e-4f);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(LootRun, LayoutTwoThenStepOneShowsOnlyTheSecondPlasmaKeyMarker) {
    uint32_t seed = 0;
    while (seed < 200 && layout_of(run_level(seed, "1.1")) != 2) ++seed;
    ASSERT_LT(seed, 200u) << "no seed draws layout 2";

    const json dump = run_level(seed, "2", "step_one_after_layout.json");
    EXPECT_EQ(layout_of(dump), 2);
    EXPECT_EQ(shown_loot_markers(dump), Strings{"PlasmakeyMarker2"});
    EXPECT_EQ(testing::dumped_object(dump, "Canvas/MapNotifier")["active_self"], true);
    EXPECT_EQ(testing::dumped_fields(dump, "Canvas/TaskText", "Label")["text"], "Find Plasma Key, Check your MAPS");
}

TEST(LootRun, StepOneWithinTheFirstSecondChangesNoMarker) {
    const json dump = run_level(0, "2", "step_one_first_second.json");
    EXPECT_NE(layout_of(dump), 0);  // laid out afterwards, at one second
    EXPECT_EQ(shown_loot_markers(dump), Strings(testing::kMarkers.begin(), testing::kMarkers.end()));
    EXPECT_EQ(testing::dumped_object(dump, "Canvas/MapNotifier")["active_self"], true);
    EXPECT_EQ(testing::dumped_fields(dump, "Canvas/TaskText", "Label")["text"], "Find Plasma Key, Check your MAPS");
}

}  // namespace
}  // namespace he
