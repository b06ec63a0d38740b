/*
 * Calls the map's operations by name and compares the full list of markers left shown. The layout
 * reports only store a number in randomNum; MapGetLocationPlasmakey later turns that number into
 * one of six markers, while the other marker operations need no report. The remaining tests cover
 * a number without a marker, reports that change nothing, and a marker that is gone.
 */
#include "core/hook_dispatch.h"
#include "level_fixture.h"

namespace he {
namespace {

using Strings = std::vector<std::string>;

class MapMarkers : public testing::LevelTest {};

TEST_F(MapMarkers, EachMarkerOperationShowsItsMarkerAndHidesTheOtherTen) {
    struct Case {
        const char* report;     // the layout report made first, if any
        const char* operation;  // then the marker operation, by name
        const char* shown;
    };
    const Case cases[] = {
        {nullptr, "MarkPlasmauselocation", "UsageOfPlasma"},
        {nullptr, "MarkTunnellocation", "tunnelmarker"},
        {nullptr, "MarkTemplelocation", "markTemple"},
        {nullptr, "MarkTower", "markTower"},
        {nullptr, "MapGetLocationGrease", "GreaseMarker"},
        {"randomone", "MapGetLocationPlasmakey", "PlasmakeyMarker1"},
        {"randomtwo", "MapGetLocationPlasmakey", "PlasmakeyMarker2"},
        {"randomthree", "MapGetLocationPlasmakey", "PlasmakeyMarker3"},
        {"randomfour", "MapGetLocationPlasmakey", "PlasmakeyMarker4"},
        {"randomfive", "MapGetLocationPlasmakey", "PlasmakeyMarker5"},
        {"randomsix", "MapGetLocationPlasmakey", "PlasmakeyMarker6"},
    };
    frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation + std::string(" ") + (c.report ? c.report : ""));
        // Without this the previous row would leave the others hidden already, and an operation
        // that hides nothing could pass.
        show_all_markers();
        if (c.report) {
            ASSERT_TRUE(HookDispatch::call(map(), c.report));
        }
        ASSERT_TRUE(HookDispatch::call(map(), c.operation));
        EXPECT_EQ(shown_markers(), Strings{c.shown});
    }
    EXPECT_EQ(errors(), 0u);
}

TEST_F(MapMarkers, WithoutALayoutThePlasmaKeyMarkerChangesNothing) {
    frames(2);
    EXPECT_EQ(map().randomNum, 0);
    map().MapGetLocationPlasmakey();
    EXPECT_EQ(shown_markers(), all_markers());

    // Starting from a single shown marker makes either mistake visible: hiding everything or
    // showing something else.
    map().MarkTower();
    map().randomNum = 7;  // no such layout
    map().MapGetLocationPlasmakey();
    EXPECT_EQ(shown_markers(), Strings{"markTower"});
}

TEST_F(MapMarkers, OnlySixLayoutsAreReported) {
    // A stored 4 is the witness: with the initial 0, an operation that reset the number would look
    // the same as one that does nothing.
    ASSERT_TRUE(HookDispatch::call(map(), "randomfour"));
    for (const char* op : {"randomseven", "randomeight", "randomnine", "randomten", "randomeleven", "randomtwelve", "randomthirteen"}) {
        ASSERT_TRUE(HookDispatch::call(map(), op)) << op;
        EXPECT_EQ(map().randomNum, 4) << op;
    }
}

TEST_F(MapMarkers, AMissingMarkerEndsTheSwitchThere) {
    frames(2);
    scene().destroy(at("Map/tunnelmarker"));
    frames(1);
    // Of the ten markers left, seven are hidden: UsageOfPlasma and the six plasma key markers.
    // markTemple and GreaseMarker come after the gap and keep their earlier state.
    ASSERT_TRUE(HookDispatch::call(map(), "MarkTower"));
    // The markers before the missing one were switched, those after it were not.
    EXPECT_EQ(shown_markers(), (Strings{"markTemple", "markTower", "GreaseMarker"}));
    EXPECT_EQ(errors(), 1u);
}

}  // namespace
}  // namespace he
