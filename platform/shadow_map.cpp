/*
 * Renders depth as one spot light sees it into a square texture set up for comparing lookups.
 * create() hands out a map only once its program, texture and framebuffer have all been made. To
 * fill it, the caller passes the result of light_matrix() to begin(), draws, and calls end(). The
 * bindings begin() replaces are kept in the object, so these pairs cannot nest.
 */
#include "platform/shadow_map.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/render/light.h"
#include "core/scene_object.h"
#include "platform/shaders.h"

namespace he {

namespace {
// Close enough for a lamp held in the hand, far enough to keep depth precision.
constexpr float kNear = 0.05f;
}  // namespace

Result<std::unique_ptr<ShadowMap>> ShadowMap::create() {
    std::unique_ptr<ShadowMap> map(new ShadowMap());
    if (auto built = map->build(); !built) return built.problem();
    return map;
}

Result<void> ShadowMap::build() {
    if (auto built = program_.build(shaders::kShadowVertex, shaders::kShadowFragment); !built) return built;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    // Float depth: the software renderer reads it as it is, where 24-bit depth
    // is unpacked for each of the four texels a pixel's filtered tap compares.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups now return the outcome of "reference <= stored depth" instead of the depth, and the
    // linear filter blends those outcomes.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // There is no colour attachment, so drawing and reading colour are both switched off; desktop
    // GL 3.3 may otherwise call the framebuffer incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Restored before the result is acted on, so a failure also leaves the caller's framebuffer
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) return failure("the shadow map's depth target is incomplete");
    return {};
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &depth_);
}

Mat4 ShadowMap::light_matrix(const Light& light) {
    const Placement& p = light.object().placement();
    // Unit scale, so a scaled light object does not stretch the view.
    const Mat4 view = glm::inverse(trs(p.position(), p.rotation(), Vec3(1.0f)));
    // The projection divides by the tangent of half this angle, which is zero at 0 degrees and
    // unbounded at 180.
    const float angle = glm::radians(std::clamp(light.spot_angle, 1.0f, 170.0f));
    // Keeps the far plane beyond the near one: a range of 0 becomes 0.1.
    const float range = std::max(light.range, kNear * 2.0f);
    return glm::perspectiveLH_NO(angle, 1.0f, kNear, range) * view;
}

void ShadowMap::begin(const Mat4& light_matrix) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_fbo_);
    glGetIntegerv(GL_VIEWPORT, previous_viewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kSize, kSize);
    // The depth mask governs glClear too; left off, the old depths would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Slope-scaled offset keeps lit faces from shadowing themselves (acne).
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    program_.use();
    glUniformMatrix4fv(program_.uniform("u_light_matrix"), 1, GL_FALSE, glm::value_ptr(light_matrix));
}

void ShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_fbo_));
    glViewport(previous_viewport_[0], previous_viewport_[1], previous_viewport_[2], previous_viewport_[3]);
}

}  // namespace he
