// The scene's shapes read their pictures through the cache's world sampler;
// what is drawn after them, the UI, reads each picture with its own filtering.

#include "offscreen_fixture.h"
#include "platform/gl.h"

namespace he::testing {
namespace {

class TextureCacheTest : public OffscreenTest {};

TEST_F(TextureCacheTest, TheWorldSamplerIsLetGoOfOnceTheScenesShapesAreDrawn) {
    start("lit_box.json");
    draw();
    GLint bound = -1;
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_SAMPLER_BINDING, &bound);
    EXPECT_EQ(bound, 0) << "the UI would read its pictures through the world's filtering";
    GLint filter = 0;
    glGetSamplerParameteriv(offscreen->renderer().scene().textures().world_sampler(), GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST_MIPMAP_NEAREST);
}

}  // namespace
}  // namespace he::testing
