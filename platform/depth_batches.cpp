/*
 * Collects shapes through add(); draw() then sorts them into runs of equal mesh and faces, uploads
 * all their matrices at once and issues one instanced call per run.
 */
#include "platform/depth_batches.h"

#include <algorithm>

namespace he {

DepthBatches::DepthBatches() { glGenBuffers(1, &buffer_); }

DepthBatches::~DepthBatches() { glDeleteBuffers(1, &buffer_); }

// Only the mesh's address is kept, so the mesh must stay alive until draw() has run.
void DepthBatches::add(const GpuMesh& mesh, const Mat4& model, const FaceCulling& culling) {
    shapes_.push_back({&mesh, culling.choose(mesh, model), model});
}

void DepthBatches::draw(FaceCulling& culling, PassCount& count) {
    if (shapes_.empty()) return;
    // Stable, so a run keeps the near-to-far order its shapes came in.
    std::stable_sort(shapes_.begin(), shapes_.end(), [](const Shape& a, const Shape& b) {
        // std::less orders even unrelated pointers consistently, which plain < does not promise.
        return a.mesh != b.mesh ? std::less<const GpuMesh*>()(a.mesh, b.mesh) : a.faces < b.faces;
    });
    models_.clear();
    for (const Shape& s : shapes_) models_.push_back(s.model);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models_.size() * sizeof(Mat4)), models_.data(), GL_STREAM_DRAW);
    // Shapes sorted to meshes A, A, B with equal faces take two calls: instances 0 and 1, then
    // instance 2.
    for (size_t first = 0; first < shapes_.size();) {
        size_t end = first + 1;
        while (end < shapes_.size() && shapes_[end].mesh == shapes_[first].mesh && shapes_[end].faces == shapes_[first].faces) ++end;
        const bool culled = culling.set(shapes_[first].faces);
        for (size_t i = first; i < end; ++i) count.add(*shapes_[i].mesh, culled);
        shapes_[first].mesh->draw_instances(buffer_, static_cast<int>(first), static_cast<int>(end - first));
        ++count.calls;
        first = end;
    }
    shapes_.clear();
}

}  // namespace he
