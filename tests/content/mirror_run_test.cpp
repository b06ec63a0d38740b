// The makeup mirror played by touch: from the menu's Mirror button into the
// mirror, the face's buttons stepping its selection, and Back to the menu.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "content/story_dump.h"

namespace he {
namespace {

using testing::complaints;
using testing::run_story;

TEST(MirrorRun, TouchingTheMirrorsButtonsStepsTheFaceAndBackLeadsToTheMenu) {
    const nlohmann::json mirror = run_story(0, 3.0, "mirror_touches.json");
    ASSERT_EQ(mirror["scene"], "makeup");
    const nlohmann::json& face = testing::dumped_fields(mirror, "Face", "BGFaceMakeup");
    EXPECT_EQ(face["defaultColorIndex"], 0);
    EXPECT_EQ(face["defaultLipIndex"], 1);
    EXPECT_EQ(face["defaultBrowIndex"], 0);
    EXPECT_EQ(face["defaultEyeballIndex"], -1);
    // The first skin tint of the catalogue is the one in use.
    EXPECT_EQ(face["m_CurrentColor"], testing::dumped_fields(mirror, "Catalogue", "BGFaceMakeupManager")["colorList"][0]);
    EXPECT_EQ(complaints(mirror), std::vector<std::string>{});

    const nlohmann::json back = run_story(0, 4.0, "mirror_touches.json");
    EXPECT_EQ(back["scene"], "menu");
    EXPECT_EQ(complaints(back), std::vector<std::string>{});
}

}  // namespace
}  // namespace he
