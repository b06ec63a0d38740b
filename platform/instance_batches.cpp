/*
 * Gathers a pass's shapes with add(); draw() then sorts them by look, mesh and faces, uploads
 * their matrices in that order and issues one instanced draw per run of equals. A shape's place in
 * the sorted list is thus also its matrix's place in the buffer. Meshes are held by pointer and
 * must live until draw(), which empties the list for the next pass.
 */
#include "platform/instance_batches.h"

#include <algorithm>

namespace he {

InstanceBatches::InstanceBatches() { glGenBuffers(1, &buffer_); }

InstanceBatches::~InstanceBatches() { glDeleteBuffers(1, &buffer_); }

void InstanceBatches::add(const GpuMesh& mesh, const Mat4& model, const FaceCulling& culling, int look) {
    shapes_.push_back({look, &mesh, culling.choose(mesh, model), model});
}

void InstanceBatches::draw(FaceCulling& culling, PassCount& count, const UseLook& use_look, const BetweenRuns& between) {
    if (shapes_.empty()) return;
    // Stable, so a run keeps the near-to-far order its shapes came in.
    std::stable_sort(shapes_.begin(), shapes_.end(), [](const Shape& a, const Shape& b) {
        if (a.look != b.look) return a.look < b.look;
        return a.mesh != b.mesh ? std::less<const GpuMesh*>()(a.mesh, b.mesh) : a.faces < b.faces;
    });
    models_.clear();
    for (const Shape& s : shapes_) models_.push_back(s.model);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models_.size() * sizeof(Mat4)), models_.data(), GL_STREAM_DRAW);
    const auto same_run = [](const Shape& a, const Shape& b) { return a.look == b.look && a.mesh == b.mesh && a.faces == b.faces; };
    long drawn = 0;
    // Shapes A, A, B give the runs [0, 2) and [2, 3).
    for (size_t first = 0; first < shapes_.size();) {
        size_t end = first + 1;
        while (end < shapes_.size() && same_run(shapes_[end], shapes_[first])) ++end;
        const Shape& s = shapes_[first];
        const int instances = static_cast<int>(end - first);
        const long triangles = static_cast<long>(s.mesh->triangles()) * instances;
        if (between && drawn > 0) between(drawn, triangles);
        // Sorting puts equal looks side by side, so use_look is called once per look, even when
        // several meshes share it.
        if (use_look && (first == 0 || s.look != shapes_[first - 1].look)) use_look(s.look);
        const bool culled = culling.set(s.faces);
        for (size_t i = first; i < end; ++i) count.add(*shapes_[i].mesh, culled);
        s.mesh->draw_instances(buffer_, static_cast<int>(first), instances);
        ++count.calls;
        drawn += triangles;
        first = end;
    }
    shapes_.clear();
}

}  // namespace he
