#include "platform/face_culling.h"

#include <algorithm>
#include <cmath>

#include "platform/gl.h"

namespace he {

void FaceCulling::begin(const Mat4& view_projection, Vec3 eye, bool enabled) {
    eye_ = eye;
    enabled_ = enabled;
    // A shape nearer the eye than the near plane's corners may be cut open by
    // that plane, showing its inside: those are drawn whole.
    const Mat4 to_world = glm::inverse(view_projection);
    near_reach_ = 0.0f;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            const Vec4 corner = to_world * Vec4(x, y, -1.0f, 1.0f);
            if (corner.w != 0.0f) near_reach_ = std::max(near_reach_, glm::length(Vec3(corner) / corner.w - eye));
        }
    state_ = State::Both;
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

FaceCulling::State FaceCulling::choose(const GpuMesh& mesh, const Mat4& model) const {
    if (!enabled_ || mesh.solidity() == Solidity::Open) return State::Both;
    // The box along the world axes holding the mesh holds its inside: an eye
    // within it, grown by the near plane's reach, may see the inside.
    const glm::mat3 m(model);
    const glm::mat3 reach(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2]));
    const Vec3 centre = Vec3(model * Vec4(mesh.box_centre(), 1.0f));
    const Vec3 half = reach * mesh.box_half() + Vec3(near_reach_ * 1.01f + 1e-4f);
    if (glm::all(glm::lessThanEqual(glm::abs(eye_ - centre), half))) return State::Both;
    // A mirroring placement turns the winding over.
    const bool out = (mesh.solidity() == Solidity::FacesOut) != (glm::determinant(m) < 0.0f);
    return out ? State::CullClockwise : State::CullCounterClockwise;
}

void FaceCulling::end() { set(State::Both); }

bool FaceCulling::set(State s) {
    if (s == state_) return s != State::Both;
    if (s == State::Both) glDisable(GL_CULL_FACE);
    else {
        if (state_ == State::Both) glEnable(GL_CULL_FACE);
        // The faces to keep are those wound as the mesh's outside is, seen on the screen.
        glFrontFace(s == State::CullClockwise ? GL_CCW : GL_CW);
    }
    state_ = s;
    return s != State::Both;
}

}  // namespace he
