#pragma once
// Draws a mesh with a material: a built-in shape or a glTF file. The renderer
// starts on a shared material; asking for material() gives it a copy of its
// own, so changes through it touch this renderer alone.

#include <cstdint>
#include <memory>
#include <string>

#include "core/asset_path.h"
#include "core/part.h"
#include "core/render/material.h"

namespace he {

template <class T>
class ClassBuilder;

// What a mesh name stands for.
enum class MeshSource : int32_t { Box, Plane, Sphere, Capsule, Quad, Gltf, Unknown };

class MeshRenderer : public Part {
public:
    static const char* kind_name() { return "renderer"; }
    static void describe(ClassBuilder<MeshRenderer>& c);

    bool enabled = true;       // drawn at all (the object stays active either way)
    AssetPath mesh = "box";    // "box", "plane", "sphere", "capsule", "quad" or the path of a .gltf/.glb file

    // What `mesh` names.
    MeshSource mesh_source() const;
    // What a back end draws: the built-in shape's name, or the glTF file as an
    // absolute path (empty when it names no usable file).
    const std::string& mesh_key();

    // The material the renderer draws with now (its own copy once it has one).
    const std::shared_ptr<Material>& shared_material() const { return material_; }
    // Draws with `m`, shared with whoever else holds it; the next material() makes a copy again.
    void set_shared_material(std::shared_ptr<Material> m);
    // The renderer's own material: on the first ask, a copy of the shared one
    // replaces it here (the shared one is left as it was); later asks return that copy.
    std::shared_ptr<Material> material();
    // Draws with `m` and counts it as the renderer's own: material() returns it without copying.
    void set_material(std::shared_ptr<Material> m);
    // Whether the renderer has a material of its own.
    bool has_own_material() const { return own_material_; }

protected:
    void on_part_activated() override;
    void on_part_deactivated() override;
    void on_part_copied(const Part& original) override;

private:
    std::shared_ptr<Material> material_;
    bool own_material_ = false;
    bool warned_mesh_ = false;
};

}  // namespace he
