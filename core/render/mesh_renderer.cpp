/*
 * Ties an object to a mesh name and a material, and enters it in the host's RenderWorld while the
 * part is active. The flag own_material_ decides whether material() may hand out material_ as it
 * is or must clone it first, so every change of the pointer sets the flag too.
 */
#include "core/render/mesh_renderer.h"

#include "core/asset_path_field.h"
#include "core/field_types.h"
#include "core/host.h"
#include "core/registry.h"
#include "core/render/render_world.h"
#include "core/render/resource_fields.h"

namespace he {

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& c) {
    c.field("enabled", &MeshRenderer::enabled);
    c.field("mesh", &MeshRenderer::mesh);
    c.field("material", &MeshRenderer::material_);
}
HE_REGISTER_PART(MeshRenderer);

const std::string& MeshRenderer::mesh_key() {
    // Only glTF paths are looked up; a shape name, or an unknown one, comes back as written.
    if (mesh_source() != MeshSource::Gltf) return mesh.text();
    return mesh.find(host(), {}, object().path());
}

MeshSource MeshRenderer::mesh_source() const {
    if (mesh == "box") return MeshSource::Box;
    if (mesh == "plane") return MeshSource::Plane;
    if (mesh == "sphere") return MeshSource::Sphere;
    if (mesh == "capsule") return MeshSource::Capsule;
    if (mesh == "quad") return MeshSource::Quad;
    if (mesh.ends_with(".gltf") || mesh.ends_with(".glb")) return MeshSource::Gltf;
    return MeshSource::Unknown;
}

void MeshRenderer::set_shared_material(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    own_material_ = false;
}

std::shared_ptr<Material> MeshRenderer::material() {
    // With no material there is nothing to clone: the result is null and the flag stays false, so
    // a shared material set later is still cloned on the first ask.
    if (!own_material_ && material_) {
        material_ = material_->clone();
        own_material_ = true;
    }
    return material_;
}

void MeshRenderer::set_material(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    // Null does not count as owned.
    own_material_ = material_ != nullptr;
}

void MeshRenderer::on_part_activated() {
    // Reactivating does not repeat the warning, and the renderer joins the world even with an
    // unknown mesh.
    if (mesh_source() == MeshSource::Unknown && !warned_mesh_) {
        warned_mesh_ = true;
        host().log().warning("renderer mesh '" + mesh.text() + "' is neither a built-in shape nor a glTF file; nothing is drawn",
                             object().path());
    }
    if (auto* world = host().service<RenderWorld>()) world->add(*this);
}

void MeshRenderer::on_part_deactivated() {
    if (auto* world = host().service<RenderWorld>()) world->remove(*this);
}

void MeshRenderer::on_part_copied(const Part& original) {
    // A copy starts on the original's material, shared, as if just loaded.
    const auto& o = static_cast<const MeshRenderer&>(original);
    // This may be the original's own material; with the flag false, the first material() call here
    // clones it rather than handing out the original's.
    material_ = o.material_;
    own_material_ = false;
}

}  // namespace he
