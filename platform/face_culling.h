#pragma once
// Leaves out the faces of a closed mesh turned away from the eye while the
// eye is outside it. Each such face lies behind a face of the same mesh turned
// towards the eye, so the picture is the same, and the software rasterizer
// covers and depth-tests about half the pixels for walls, floors and props.
// Open meshes (planes, quads, single faces) are drawn from both sides, and a
// mesh the eye or the near plane may be inside is too.

#include "core/math.h"
#include "platform/gpu_mesh.h"

namespace he {

class FaceCulling {
public:
    // Starts a pass seen through `view_projection` (depth -1..1) from `eye`; with `enabled` false every face is drawn.
    void begin(const Mat4& view_projection, Vec3 eye, bool enabled);
    // Which faces of `mesh` drawn with `model` may be left out.
    enum class State { Both, CullClockwise, CullCounterClockwise };
    State choose(const GpuMesh& mesh, const Mat4& model) const;
    // Sets GL's face culling for `mesh` drawn with `model`; true when its back faces are left out.
    bool apply(const GpuMesh& mesh, const Mat4& model) { return set(choose(mesh, model)); }
    // Sets GL's face culling to `s`; true when faces are left out.
    bool set(State s);
    // Every face drawn again, as GL was before begin().
    void end();

private:

    Vec3 eye_{0.0f};
    float near_reach_ = 0.0f;  // the farthest corner of the near plane from the eye
    bool enabled_ = false;
    State state_ = State::Both;
};

}  // namespace he
