#pragma once
// The depth picture one spot light casts shadows from: the scene's opaque
// shapes drawn from the light, through a perspective as wide as its cone and
// as deep as its range. The lit shader compares each pixel's depth from the
// light with it (hardware comparison filtered between four texels), so a
// shadow's edge is soft rather than stair-stepped.

#include <memory>

#include "core/math.h"
#include "platform/gl.h"
#include "platform/shader_program.h"

namespace he {

class Light;

class ShadowMap {
public:
    static constexpr int kSize = 1024;  // texels a side

    // Builds the depth target and its program on the current context, or says why it cannot.
    static Result<std::unique_ptr<ShadowMap>> create();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The light's view-projection: from its place along its forward vector.
    static Mat4 light_matrix(const Light& light);
    // Binds the depth target and the depth program for `light_matrix`; the
    // caller draws the casters (their placements per instance, InstanceBatches), then end()s.
    void begin(const Mat4& light_matrix);
    // Back to the framebuffer and viewport that were bound before begin().
    void end();
    GLuint texture() const { return depth_; }

private:
    ShadowMap() = default;
    Result<void> build();

    GLuint fbo_ = 0, depth_ = 0;
    ShaderProgram program_;
    GLint previous_fbo_ = 0;
    GLint previous_viewport_[4] = {0, 0, 0, 0};
};

}  // namespace he
