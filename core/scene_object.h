#pragma once
// One object of the loaded scene: name, tag, layer, active flag, its
// placement, its ordered children and its parts. The scene owns it; scripts
// hold Ref<SceneObject>, which goes missing when the object is destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/part.h"
#include "core/placement.h"
#include "core/registry.h"
#include "core/scene_storage.h"

namespace he {

class Scene;

// Destroys a part and gives its memory back to its object's scene.
struct PartDeleter {
    void operator()(Part* part) const noexcept;
};
using PartPtr = std::unique_ptr<Part, PartDeleter>;
// An object's parts, its placement first, in the memory of its scene.
using PartList = std::vector<PartPtr, SceneAllocator<PartPtr>>;

// `part` as a T, or nullptr. A final class has no heirs, so comparing the
// exact type answers it: colliders ask for their rigid body at every sync,
// and a cast that fails walks the class tree comparing type names.
template <class T>
T* as_part(Part* part) {
    if constexpr (std::is_final_v<T>)
        return typeid(*part) == typeid(T) ? static_cast<T*>(part) : nullptr;
    else
        return dynamic_cast<T*>(part);
}

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    static const char* kind_name() { return "object"; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    // Tag test: exact, case-sensitive.
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers run 0..31; anything else is refused with a warning in the log.
    void set_layer(int layer);

    // The object's own flag.
    bool active_self() const { return active_self_; }
    // Whether the object and all its ancestors are active: only then does it get hooks, get drawn and get hit.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Activation runs the activation hooks of the subtree's scripts that
    // become active; deactivation runs their deactivation hooks.
    void set_active(bool active);

    Placement& placement() { return *placement_; }
    const Placement& placement() const { return *placement_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Child by name (first match), or nullptr.
    SceneObject* child(std::string_view name) const;
    // Whether this object is `other` or lies under it.
    bool is_within(const SceneObject& other) const;
    // Path from the scene root, names joined by '/'.
    std::string path() const;

    const PartList& parts() const { return parts_; }
    // First part of type T (or derived from it), or nullptr.
    template <class T>
    T* get_part() const {
        for (const auto& p : parts_)
            if (auto* t = as_part<T>(p.get())) return t;
        return nullptr;
    }
    // Every part of type T, in attachment order.
    template <class T>
    std::vector<T*> get_parts() const {
        std::vector<T*> out;
        for (const auto& p : parts_)
            if (auto* t = as_part<T>(p.get())) out.push_back(t);
        return out;
    }
    // First part of type T on this object or any active descendant, depth first.
    template <class T>
    T* get_part_in_children() const {
        if (T* t = get_part<T>()) return t;
        for (SceneObject* c : children_)
            if (c->active_in_hierarchy())
                if (T* t = c->get_part_in_children<T>()) return t;
        return nullptr;
    }
    // First part of type T on this object or one of its parents, nearest first.
    template <class T>
    T* get_part_in_parents() const {
        for (const SceneObject* o = this; o; o = o->parent())
            if (T* t = o->get_part<T>()) return t;
        return nullptr;
    }
    // Attaches a new part of a registered type; in a running scene it is activated at once.
    template <class T>
    T& add_part() {
        return static_cast<T&>(add_part_of(class_of<T>()));
    }
    Part& add_part_of(const PartClass& cls);

    Scene& scene() const { return *scene_; }
    Host& host() const;
    Lifetime& lifetime() { return lifetime_; }
    const Lifetime& lifetime() const { return lifetime_; }
    // Destroyed objects count as missing from the moment of destruction.
    bool destroyed() const { return !lifetime_.alive(); }

private:
    friend class Scene;
    friend class Placement;
    explicit SceneObject(Scene& scene, std::string name);

    // A new part of this class for this object, in the scene's memory; not yet listed.
    PartPtr make_part(const PartClass& cls);
    void attach_to(SceneObject* parent);
    void refresh_active_in_hierarchy();
    void apply_activation(bool active);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;  // false until the scene starts it
    bool dying_ = false;                // being destroyed: counts as inactive
    size_t slot_ = 0;                   // index in the scene's object list
    uint64_t moved_round_ = 0;          // in the scene's list of moved objects while this is its round
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Placement* placement_ = nullptr;
    PartList parts_;
    Lifetime lifetime_;
};

}  // namespace he
