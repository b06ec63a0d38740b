/*
 * Keeps an object's place in the tree, its active state and its parts in step. A change of flag or
 * parent goes through refresh_active_in_hierarchy, which works out the effective state, runs the
 * parts' hooks and then goes down to the children. Hooks may change the same objects midway, so
 * the loops check the state again as they go. Parts live in the scene's storage, built by
 * make_part and given back by PartDeleter.
 */
#include "core/scene_object.h"

#include <algorithm>

#include "core/host.h"
#include "core/scene.h"

namespace he {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), parts_(SceneAllocator<PartPtr>(scene.storage())) {}

SceneObject::~SceneObject() = default;

Host& SceneObject::host() const { return scene_->host(); }
Host& Part::host() const { return object_->host(); }

void SceneObject::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        host().log().warning("layer " + std::to_string(layer) + " is outside 0..31; kept " + std::to_string(layer_),
                             path());
        return;
    }
    layer_ = layer;
}

SceneObject* SceneObject::child(std::string_view name) const {
    for (SceneObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

bool SceneObject::is_within(const SceneObject& other) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::set_tag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    scene_->note_structure_changed();  // lookups by tag are kept per version
}

void SceneObject::set_active(bool active) {
    if (destroyed() || active_self_ == active) return;
    active_self_ = active;
    refresh_active_in_hierarchy();
}

void SceneObject::refresh_active_in_hierarchy() {
    // A root has no parent to follow, so the scene's running state stands in: before the scene
    // runs, its objects count as inactive.
    bool parent_active = parent_ ? parent_->active_in_hierarchy_ : scene_->running();
    bool now = active_self_ && parent_active && !dying_;
    // Children depend on this object only through this value, so an unchanged one ends the walk
    // here.
    if (now == active_in_hierarchy_) return;
    // Set before the hooks run, so that they see the new state and apply_activation can tell when
    // one of them has flipped it.
    active_in_hierarchy_ = now;
    scene_->note_structure_changed();
    apply_activation(now);
    // Hooks may have re-parented or destroyed children: walk a snapshot.
    std::vector<SceneObject*> kids = children_;
    for (SceneObject* c : kids)
        if (c->parent_ == this) c->refresh_active_in_hierarchy();
}

void SceneObject::apply_activation(bool active) {
    // Index loop: an activation hook may attach further parts.
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& p = *parts_[i];
        if (active_in_hierarchy_ != active) return;  // a hook flipped us back
        // The flag on each part pairs the hooks: a part that add_part_of activated during this
        // loop is not activated twice.
        if (active && !p.activated_ && !p.destroyed()) {
            p.activated_ = true;
            p.on_part_activated();
        } else if (!active && p.activated_) {
            p.activated_ = false;
            p.on_part_deactivated();
        }
    }
}

void SceneObject::attach_to(SceneObject* new_parent) {
    if (new_parent == parent_) return;
    // is_within also counts the object itself, so attaching an object to itself is refused too.
    if (new_parent && new_parent->is_within(*this)) {
        host().log().error("cannot make '" + path() + "' a child of its own descendant '" + new_parent->path() + "'",
                           path());
        return;
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        scene_->remove_root(*this);
    }
    parent_ = new_parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene_->add_root(*this);
    scene_->note_moved(*this);  // the world transform of the subtree changed
    scene_->note_structure_changed();
    // Comes last because hooks can run here, and they should find the parent and child lists
    // already updated.
    refresh_active_in_hierarchy();
}

void PartDeleter::operator()(Part* part) const noexcept {
    // The class and the storage are reached through the part, so both must be fetched before its
    // destructor runs.
    const PartClass& cls = part->part_class();
    SceneStorage& storage = part->object().scene().storage();
    void* memory = dynamic_cast<void*>(part);  // where the whole part starts
    part->~Part();
    storage.deallocate(memory, cls.size(), cls.align());
}

PartPtr SceneObject::make_part(const PartClass& cls) {
    SceneStorage& storage = scene_->storage();
    void* memory = storage.allocate(cls.size(), cls.align());
    Part* part = nullptr;
    try {
        part = cls.construct(memory);
    } catch (...) {
        storage.deallocate(memory, cls.size(), cls.align());
        throw;
    }
    // Set only after construction, so a part's constructor cannot use host() or anything else that
    // goes through its object.
    part->object_ = this;
    part->class_ = &cls;
    return PartPtr(part);
}

Part& SceneObject::add_part_of(const PartClass& cls) {
    PartPtr part = make_part(cls);
    Part& ref = *part;
    // Listed before the hook runs, so the hook can find the part on its object. `ref` stays valid
    // if the list grows, as the list holds pointers.
    parts_.push_back(std::move(part));
    scene_->note_structure_changed();
    scene_->part_attached(ref);
    if (active_in_hierarchy_) {
        ref.activated_ = true;
        ref.on_part_activated();
    }
    return ref;
}

}  // namespace he
