/*
 * Turns each collider's stored dimensions into world-space triangles and guards those dimensions
 * against bad values. Values arrive by two routes: scene data passes the checks attached in
 * describe, while code calls the setters, which refuse or clamp bad input where they test it and
 * call shape_changed after storing. Boxes and meshes produce local triangles and hand them to
 * append_transformed. Spheres and capsules instead work out their world size in append_round,
 * because scaling finished triangles unevenly would squash the round ends.
 */
#include "core/physics/colliders.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/field_types.h"
#include "core/host.h"
#include "core/physics/detail/triangulate.h"
#include "core/registry.h"

namespace he {

namespace {
// Scene values meet the same limits as the setters, which they would otherwise bypass.
auto not_negative(const char* what) {
    // An empty string accepts the value and any other text refuses it. One negative element
    // refuses a whole array, so [1, -2, 1] fails, while values that are not numbers pass this
    // check. `what` is held as a bare pointer, so it must outlive the check, as string literals
    // do.
    return [what](const nlohmann::json& v) {
        auto negative = [](const nlohmann::json& n) { return n.is_number() && n.get<double>() < 0.0; };
        const bool bad = negative(v) || (v.is_array() && std::any_of(v.begin(), v.end(), negative));
        return bad ? std::string(what) + " cannot be negative, got " + v.dump() : std::string();
    };
}

// A capsule or sphere in world space for a collider of the given local sizes.
void append_round(const Collider& c, float radius, float height, int axis, std::vector<Vec3>& vertices,
                  std::vector<int>& indices) {
    const Placement& p = c.object().placement();
    // Mirrored objects have negative scale; without abs the radius and height could turn negative.
    Vec3 s = glm::abs(p.lossy_scale());
    float side = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) side = std::max(side, s[i]);
    // The larger cross-axis scale sets the radius. With radius 0.5, height 2, axis 1 and scale (1,
    // 3, 2), side is 2, r is 1, h is 6 and the straight half-length passed on is 2.
    float r = radius * side;
    // At least two radii, or h * 0.5f - r would be negative.
    float h = std::max(height * s[axis], 2.0f * r);
    Vec3 local_axis(0.0f);
    local_axis[axis] = 1.0f;
    detail::append_capsule(p.transform_point(c.center()), p.transform_direction(local_axis), r, h * 0.5f - r, vertices,
                           indices);
}
}  // namespace

// ---- box ----

void BoxCollider::describe(ClassBuilder<BoxCollider>& c) {
    describe_collider(c);
    c.field("size", &BoxCollider::size_).check(not_negative("a box collider's size"));
}

void BoxCollider::set_size(Vec3 size) {
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        host().log().warning("a box collider's size cannot be negative; kept the old size", object().path());
        return;
    }
    size_ = size;
    shape_changed();
}

void BoxCollider::append_world_triangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    std::vector<Vec3> local;
    std::vector<int> tris;
    // append_box takes half extents: a size of 2 goes in as 1.
    detail::append_box(size_ * 0.5f, local, tris);
    append_transformed(local, tris, vertices, indices);
}

HE_REGISTER_PART(BoxCollider);

// ---- sphere ----

void SphereCollider::describe(ClassBuilder<SphereCollider>& c) {
    describe_collider(c);
    c.field("radius", &SphereCollider::radius_).check(not_negative("a sphere's radius"));
}

void SphereCollider::set_radius(float radius) {
    // Negative input becomes zero without a warning, where the box keeps its old size.
    radius_ = std::max(radius, 0.0f);
    shape_changed();
}

void SphereCollider::append_world_triangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    append_round(*this, radius_, 2.0f * radius_, 1, vertices, indices);
}

HE_REGISTER_PART(SphereCollider);

// ---- capsule ----

void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& c) {
    describe_collider(c);
    c.field("radius", &CapsuleCollider::radius_).check(not_negative("a capsule's radius"));
    c.field("height", &CapsuleCollider::height_).check(not_negative("a capsule's height"));
    c.field("direction", &CapsuleCollider::direction_).check([](const nlohmann::json& v) {
        return v.is_number() && (v == 0 || v == 1 || v == 2) ? std::string()
                                                             : "a capsule's direction is 0 (x), 1 (y) or 2 (z), not " + v.dump();
    });
}

void CapsuleCollider::set_radius(float radius) {
    radius_ = std::max(radius, 0.0f);
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    // A height below twice the radius is stored as given; append_round raises it only in the
    // triangles, so shrinking the radius later brings the stored height back into effect.
    height_ = std::max(height, 0.0f);
    shape_changed();
}

void CapsuleCollider::set_direction(int axis) {
    if (axis < 0 || axis > 2) {
        host().log().warning("a capsule's direction is 0 (x), 1 (y) or 2 (z), not " + std::to_string(axis), object().path());
        return;
    }
    direction_ = axis;
    shape_changed();
}

void CapsuleCollider::append_world_triangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    // The axis indexes vectors of three in append_round, so it is clamped before use.
    append_round(*this, radius_, height_, std::clamp(direction_, 0, 2), vertices, indices);
}

HE_REGISTER_PART(CapsuleCollider);

// ---- mesh ----

void MeshCollider::describe(ClassBuilder<MeshCollider>& c) {
    describe_collider(c);
    c.field("vertices", &MeshCollider::vertices_);
    c.field("indices", &MeshCollider::indices_);
    c.field("primitive", &MeshCollider::primitive_).check([](const nlohmann::json& v) {
        return !v.is_string() || v == "" || v == "Cube" || v == "Plane" || v == "Quad"
                   ? std::string()
                   : "no mesh primitive is called " + v.dump() + " (Cube, Plane, Quad, or \"\" for the triangles)";
    });
}

void MeshCollider::set_mesh(std::vector<Vec3> vertices, std::vector<int32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // local_triangles looks at the name first, so a name left here would hide the new triangles.
    primitive_.clear();
    ++revision_;
    shape_changed();
}

void MeshCollider::set_primitive(std::string name) {
    if (!name.empty() && name != "Cube" && name != "Plane" && name != "Quad") {
        host().log().warning("no mesh primitive is called '" + name + "' (Cube, Plane, Quad)", object().path());
        return;
    }
    // The explicit triangles stay stored, which lets an empty name return to them.
    primitive_ = std::move(name);
    ++revision_;
    shape_changed();
}

void MeshCollider::local_triangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    if (primitive_ == "Cube") {
        detail::append_box(Vec3(0.5f), vertices, indices);
    } else if (primitive_ == "Plane") {
        int b = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}});
        // This winding gives a normal along +y; swapping two indices of a triangle would turn it
        // downwards.
        indices.insert(indices.end(), {b, b + 3, b + 2, b, b + 2, b + 1});
    } else if (primitive_ == "Quad") {
        int b = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
        indices.insert(indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
    } else if (primitive_.empty()) {
        // Output may already hold vertices, so indices are shifted by their count: after 4
        // existing vertices, triangle 0, 1, 2 becomes 4, 5, 6. Leftover indices that do not fill a
        // triple are ignored.
        int b = static_cast<int>(vertices.size());
        int n = static_cast<int>(vertices_.size());
        vertices.insert(vertices.end(), vertices_.begin(), vertices_.end());
        // Triangles that name a missing vertex are left out.
        for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
            int a = indices_[i], c = indices_[i + 1], d = indices_[i + 2];
            if (a < 0 || c < 0 || d < 0 || a >= n || c >= n || d >= n) continue;
            indices.insert(indices.end(), {b + a, b + c, b + d});
        }
    }
}

void MeshCollider::append_world_triangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    std::vector<Vec3> local;
    std::vector<int> tris;
    local_triangles(local, tris);
    append_transformed(local, tris, vertices, indices);
}

HE_REGISTER_PART(MeshCollider);

}  // namespace he
