/*
 * Tests loading curve and gradient assets from JSON: CGHolder::load either returns an asset, or
 * returns null and adds to the caller's Problems. The good loads read fixtures from the test data.
 * The bad ones first write their files to a temporary directory, so the broken text and the line
 * and column positions expected for it stand side by side.
 */
#include "flow/cg_holder.h"

#include <gmock/gmock.h>

#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace he {
namespace {

using ::testing::HasSubstr;

const std::string kAssets = std::string(HE_TEST_DATA) + "/flow/fixtures/assets/";

TEST(CGHolderAsset, ReadsItsCurvesAndGradientsAndNamesItselfWithItsId) {
    Problems problems;
    auto asset = CGHolder::load(kAssets + "fades.json", problems);
    ASSERT_TRUE(asset) << problems.format();
    EXPECT_EQ(asset->name(), "Fades");
    ASSERT_EQ(asset->curves.size(), 2u);
    EXPECT_EQ(asset->curves[0].keys, (std::vector<CurveKey>{{0, 0, 0, 0}, {1, 1, 2, 0}}));
    // An empty curve is valid input and keeps its place in the list.
    EXPECT_TRUE(asset->curves[1].keys.empty());
    ASSERT_EQ(asset->gradients.size(), 1u);
    ASSERT_EQ(asset->gradients[0].colors.size(), 2u);
    EXPECT_EQ(asset->gradients[0].colors[1].color, (ColorF{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(asset->gradients[0].alphas[1].alpha, 0.5f);
    EXPECT_EQ(asset->TOSTRING(), "Fades; id: " + std::to_string(asset->instance_id()));
    asset->Save();  // writes nothing: the game keeps no files

    // Every load is an asset of its own; a file without a name takes the file's.
    auto again = CGHolder::load(kAssets + "fades.json", problems);
    auto unnamed = CGHolder::load(kAssets + "unnamed.json", problems);
    ASSERT_TRUE(again && unnamed);
    EXPECT_NE(again->instance_id(), asset->instance_id());
    EXPECT_EQ(unnamed->TOSTRING(), "unnamed; id: " + std::to_string(unnamed->instance_id()));
}

TEST(CGHolderAsset, ABadFileListsEveryProblemWithItsPlaceAndGivesNoAsset) {
    const std::string dir = testing::unique_temp_dir();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before load() opens it.
    std::ofstream(dir + "bad.json") << R"({ "CGHolder": {
  "curves": [ [[0, 1], [1]], [[2, 0], [1, 0]], [[0, 1, 2]] ],
  "gradients": [ { "colors": [[0, 1, 0]], "hues": [] }, 3 ],
  "speed": 2
} })";
    Problems problems;
    EXPECT_EQ(CGHolder::load(dir + "bad.json", problems), nullptr);
    const std::string text = problems.format();
    // One load reports them all: the one-number key, the descending time, the single tangent, the
    // short colour key, "hues", the gradient that is just 3, and "speed". The absent "alphas" adds
    // no eighth.
    EXPECT_EQ(problems.size(), 7u) << text;
    EXPECT_THAT(text, HasSubstr("bad.json:2:24: field 'curves': expected a key [time, value]"));
    EXPECT_THAT(text, HasSubstr("bad.json:2:39: field 'curves': keys must come in ascending time"));
    EXPECT_THAT(text, HasSubstr("a key gives both tangents or neither"));
    EXPECT_THAT(text, HasSubstr("expected a key [time, r, g, b]"));
    EXPECT_THAT(text, HasSubstr("unknown key; a gradient has"));
    EXPECT_THAT(text, HasSubstr("expected an object with \"colors\" and \"alphas\""));
    EXPECT_THAT(text, HasSubstr("field 'speed': unknown key"));

    // A fresh list, so that the count of one belongs to this load alone.
    Problems missing;
    EXPECT_EQ(CGHolder::load(dir + "none.json", missing), nullptr);
    EXPECT_EQ(missing.size(), 1u);
    std::ofstream(dir + "not_asset.json") << R"({ "scenes": [] })";
    Problems wrong;
    EXPECT_EQ(CGHolder::load(dir + "not_asset.json", wrong), nullptr);
    EXPECT_THAT(wrong.format(), HasSubstr("one key \"CGHolder\""));
}

}  // namespace
}  // namespace he
