#pragma once
// The collider shapes: box, sphere, capsule and static triangle mesh.

#include <string>
#include <vector>

#include "core/physics/collider.h"

namespace he {

// An oriented box around the centre.
class BoxCollider : public Collider {
public:
    static const char* kind_name() { return "box collider"; }
    static void describe(ClassBuilder<BoxCollider>& c);

    ColliderShape shape() const override { return ColliderShape::Box; }
    // Full edge lengths along the object's own axes, before the object's scale.
    Vec3 size() const { return size_; }
    // Negative edges are refused with a warning.
    void set_size(Vec3 size);
    void append_world_triangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

private:
    Vec3 size_{1.0f};
};

// A sphere around the centre; the largest axis of the object's scale scales it.
class SphereCollider : public Collider {
public:
    static const char* kind_name() { return "sphere collider"; }
    static void describe(ClassBuilder<SphereCollider>& c);

    ColliderShape shape() const override { return ColliderShape::Sphere; }
    float radius() const { return radius_; }
    void set_radius(float radius);
    void append_world_triangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

private:
    float radius_ = 0.5f;
};

// A capsule: `height` is the full length tip to tip along axis `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
public:
    static const char* kind_name() { return "capsule collider"; }
    static void describe(ClassBuilder<CapsuleCollider>& c);

    ColliderShape shape() const override { return ColliderShape::Capsule; }
    float radius() const { return radius_; }
    void set_radius(float radius);
    float height() const { return height_; }
    void set_height(float height);
    int direction() const { return direction_; }
    // Axes other than 0, 1 and 2 are refused with a warning.
    void set_direction(int axis);
    void append_world_triangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int32_t direction_ = 1;
};

// A static triangle mesh for level geometry: explicit vertices and index
// triples, or a named primitive ("Cube" 1×1×1, "Plane" 10×10 facing up,
// "Quad" 1×1 facing −z) when `primitive` is set. Under a dynamic rigid body
// it is still hit by rays but takes no part in the simulation.
class MeshCollider : public Collider {
public:
    static const char* kind_name() { return "mesh collider"; }
    static void describe(ClassBuilder<MeshCollider>& c);

    ColliderShape shape() const override { return ColliderShape::Mesh; }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int32_t>& indices() const { return indices_; }
    const std::string& primitive() const { return primitive_; }
    // Replaces the triangles (three indices per triangle) and clears any primitive.
    void set_mesh(std::vector<Vec3> vertices, std::vector<int32_t> indices);
    // Uses a named primitive instead of explicit triangles; empty goes back to them.
    void set_primitive(std::string name);
    // The triangles in use (the primitive's or the explicit ones), in the object's frame.
    void local_triangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;
    // Counts changes to the triangles, so the world knows to rebuild.
    uint32_t revision() const { return revision_; }
    void append_world_triangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

private:
    uint32_t revision_ = 0;
    std::vector<Vec3> vertices_;
    std::vector<int32_t> indices_;
    std::string primitive_;
};

}  // namespace he
