#pragma once
// The shapes of one pass laid in few draws: those of one look (the lit
// pass's program, lights and material; one for a depth pass), one mesh and
// the same faces left out go down together, one instance each with its own
// placement. The software renderer pays about as much to set up a draw as to
// place a box's dozen triangles, and the houses are mostly boxes. Depth alone
// comes out the same in any order (each pixel keeps the nearest), and the lit
// pass after it only meets the depth already laid, so the shapes may be
// regrouped freely.

#include <functional>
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

class InstanceBatches {
public:
    InstanceBatches();  // on the current context
    ~InstanceBatches();
    InstanceBatches(const InstanceBatches&) = delete;
    InstanceBatches& operator=(const InstanceBatches&) = delete;

    // A shape for the next draw(), with the faces `culling` (begun for this
    // pass) leaves out of it and the caller's number for its look: runs go
    // down in the order of those numbers.
    void add(const GpuMesh& mesh, const Mat4& model, const FaceCulling& culling, int look = 0);
    // Sets up a look before its first run.
    using UseLook = std::function<void(int look)>;
    // Between two runs, with the triangles drawn since the pass began and
    // those of the next run: where the caller may hand the work so far to the rasterizer.
    using BetweenRuns = std::function<void(long drawn, long next)>;
    // Draws the shapes added since the last draw() with the bound program (or
    // the one `use_look` binds), which reads each placement at location 3.
    void draw(FaceCulling& culling, PassCount& count, const UseLook& use_look = {}, const BetweenRuns& between = {});

private:
    struct Shape {
        int look;
        const GpuMesh* mesh;
        FaceCulling::State faces;
        Mat4 model;
    };
    std::vector<Shape> shapes_;
    std::vector<Mat4> models_;  // the placements in drawing order, as uploaded
    GLuint buffer_ = 0;
};

}  // namespace he
