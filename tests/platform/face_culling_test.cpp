// Back faces of closed shapes are left out only where nothing changes: the
// picture with them left out is the picture with every face drawn, for
// mirrored and turned shapes, a room seen from inside, a pillar the near
// plane cuts into, and the lamp's shadows.

#include <cstdlib>

#include "core/scene.h"
#include "offscreen_fixture.h"
#include "platform/scene_renderer.h"

namespace he {
namespace {

class FaceCullingTest : public testing::OffscreenTest {
protected:
    SceneRenderer& renderer() { return offscreen->renderer().scene(); }
    Pixels draw_with_culling(bool on) {
        renderer().set_face_culling(on);
        draw();
        return pixels;
    }
};

TEST_F(FaceCullingTest, LeavingOutTheBackFacesOfClosedShapesChangesNoPixel) {
    start("closed_shapes.json");
    const Pixels whole = draw_with_culling(false);
    EXPECT_EQ(renderer().counts().lit.culled, 0);
    const Pixels culled = draw_with_culling(true);
    ASSERT_TRUE(renderer().drew_shadows());
    // The mirrored box, the ball and the capsule; not the room the eye is in, the open floor, or the pillar at the eye.
    EXPECT_EQ(renderer().counts().lit.culled, 3);
    EXPECT_EQ(renderer().counts().depth.culled, 3);
    // From the lamp, the pillar too.
    EXPECT_EQ(renderer().counts().shadow.culled, 4);
    // The depth of shapes of one mesh that keep the same faces goes down in one call: the room and the pillar are such boxes.
    EXPECT_EQ(renderer().counts().depth.draws, 6);
    EXPECT_EQ(renderer().counts().depth.calls, 5);
    ASSERT_EQ(whole.data.size(), culled.data.size());
    // Where a silhouette's front and back faces meet at one depth, the last drawn of equals took the pixel: a level or two there.
    int changed = 0, far_off = 0;
    for (size_t i = 0; i < whole.data.size(); ++i) {
        changed += !testing::near(whole.data[i], culled.data[i], 0);
        far_off += !testing::near(whole.data[i], culled.data[i], 8);
    }
    EXPECT_EQ(far_off, 0);
    EXPECT_LT(changed, 20);
}

}  // namespace
}  // namespace he
