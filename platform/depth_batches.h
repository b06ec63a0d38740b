#pragma once
// The shapes of one depth pass (the shadow map's, the camera's), laid in few
// draws: those of one mesh that leave out the same faces go down together,
// one instance each with its own placement. The software renderer pays about
// as much to set up a draw as to place a box's dozen triangles, and the
// houses are mostly boxes. Depth alone comes out the same in any order (each
// pixel keeps the nearest), so the shapes may be regrouped freely.

#include <vector>

#include "core/math.h"
#include "platform/face_culling.h"
#include "platform/gl.h"
#include "platform/gpu_mesh.h"

namespace he {

// Shapes, triangles and GL draws of one pass, for the benchmark and tests.
struct PassCount {
    int draws = 0;   // shapes drawn
    int culled = 0;  // shapes drawn with their back faces left out
    int calls = 0;   // GL draw calls they took
    long triangles = 0;
    void add(const GpuMesh& mesh, bool back_faces_culled) {
        ++draws;
        culled += back_faces_culled;
        triangles += mesh.triangles();
    }
};

class DepthBatches {
public:
    DepthBatches();  // on the current context
    ~DepthBatches();
    DepthBatches(const DepthBatches&) = delete;
    DepthBatches& operator=(const DepthBatches&) = delete;

    // A shape for the next draw(), with the faces `culling` (begun for this pass) leaves out of it.
    void add(const GpuMesh& mesh, const Mat4& model, const FaceCulling& culling);
    // Draws the shapes added since the last draw() with the bound depth program, which reads each placement at location 3.
    void draw(FaceCulling& culling, PassCount& count);

private:
    struct Shape {
        const GpuMesh* mesh;
        FaceCulling::State faces;
        Mat4 model;
    };
    std::vector<Shape> shapes_;
    std::vector<Mat4> models_;  // the placements in drawing order, as uploaded
    GLuint buffer_ = 0;
};

}  // namespace he
