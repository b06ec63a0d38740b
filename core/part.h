#pragma once
// A part is anything attached to a scene object: its placement, scripts,
// colliders, rigid body, renderer, sound sources, animation controller,
// navigation agent, camera, UI elements. Every part type is registered by
// name (core/registry.h) so scene files, the state dump and copies of
// templates all handle it the same way.

#include "core/ref.h"

namespace he {

class Host;
class PartClass;
class SceneObject;

class Part {
public:
    virtual ~Part() = default;
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    static const char* kind_name() { return "part"; }

    // The object this part is attached to; valid for the part's whole life.
    SceneObject& object() const { return *object_; }
    // The host that runs the object's scene.
    Host& host() const;
    // The registered class of this part: its name, fields and operations.
    const PartClass& part_class() const { return *class_; }
    // Handles to this part go missing when this lifetime ends.
    Lifetime& lifetime() { return lifetime_; }
    const Lifetime& lifetime() const { return lifetime_; }
    bool destroyed() const { return !lifetime_.alive(); }
    // Whether the part is live on an object that is active in the hierarchy
    // (kept on the part itself so per-frame loops need not visit the object).
    bool active() const { return activated_; }

protected:
    Part() = default;

    // The object became active in the hierarchy (or the part was attached
    // to an active object of a running scene). Services register here.
    virtual void on_part_activated() {}
    // The object stopped being active in the hierarchy, or is being destroyed.
    virtual void on_part_deactivated() {}
    // Called once, after a template copy's registered fields were copied,
    // for state that fields do not carry.
    virtual void on_part_copied(const Part& /*original*/) {}

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    const PartClass* class_ = nullptr;
    Lifetime lifetime_;
    bool activated_ = false;  // whether on_part_activated ran last
};

}  // namespace he
