// The lit pass draws the shapes of one mesh and one look (program, lights,
// picture, colour, tiling) in one instanced call: each such shape looks as
// it does drawn alone, whatever it shares a call or a program with, and a
// shape that differs in colour or lights goes down in a call of its own.

#include <string>
#include <vector>

#include "core/render/mesh_renderer.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "offscreen_fixture.h"
#include "platform/scene_renderer.h"

namespace he {
namespace {

class LitRunsTest : public testing::OffscreenTest {
protected:
    SceneRenderer& renderer() { return offscreen->renderer().scene(); }
    MeshRenderer& shape(const std::string& name) {
        SceneObject* o = scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->get_part<MeshRenderer>();
    }
};

const std::vector<std::string> kShapes = {"Plain", "Turned", "Tinted", "Squashed", "Stretched", "Bare", "Lamplit"};

TEST_F(LitRunsTest, EachShapeOfASharedCallLooksAsItDoesDrawnAlone) {
    start("lit_runs.json");
    draw();
    const Pixels together = pixels;
    // The two plastered boxes under the moon alone and the stretched one share a call; the tinted box, the
    // lamp-lit box, the plain box and the ball each have their own.
    EXPECT_EQ(renderer().counts().lit.draws, 7);
    EXPECT_EQ(renderer().counts().lit.calls, 5);
    const Color8 sky = this->sky();
    for (const std::string& name : kShapes) {
        SCOPED_TRACE(name);
        for (const std::string& other : kShapes) shape(other).enabled = other == name;
        draw();
        ASSERT_EQ(renderer().counts().lit.draws, 1);
        int seen = 0, differing = 0;
        for (size_t i = 0; i < pixels.data.size(); ++i) {
            if (testing::near(pixels.data[i], sky, 0)) continue;
            ++seen;
            differing += !testing::near(pixels.data[i], together.data[i], 1);
        }
        EXPECT_GT(seen, 200) << "the shape is not in view";
        EXPECT_EQ(differing, 0) << "of " << seen << " pixels";
    }
}

}  // namespace
}  // namespace he
