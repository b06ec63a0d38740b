#include "core/scene.h"

#include <algorithm>
#include <unordered_map>

#include "core/field_codec.h"
#include "core/host.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

Scene::Scene(Host& host, std::string name) : host_(&host), name_(std::move(name)) {
    storage_.take_blocks(host.spare_storage());
}

Scene::~Scene() {
    shut_down();
    // Every object goes now: its parts and lists give nothing back one by
    // one, the storage's blocks go at once after them.
    storage_.close();
    for (SceneObject* o : objects_)
        if (o) o->~SceneObject();
    objects_.clear();
    // Nothing of this scene is left in its blocks: the next scene fills them.
    host_->spare_storage().take_blocks(storage_);
}

void Scene::shut_down() {
    if (shut_down_) return;
    shut_down_ = true;
    // Replacing a scene ends its scripts without hooks: nothing of the old
    // scene may run once the new one has taken over. Host parts still let go
    // of what services hold for them.
    running_ = false;
    scheduler_.clear();
    note_structure_changed();
    for (SceneObject* o : objects_) {
        if (!o) continue;
        for (auto& p : o->parts_) {
            if (p->activated_ && !p->part_class().is_script()) p->on_part_deactivated();
            p->activated_ = false;
            if (p->part_class().is_script()) static_cast<SceneScript&>(*p).refresh_tick_state();
            p->lifetime_.end_lifetime();
        }
        o->lifetime_.end_lifetime();
    }
}

SceneObject& Scene::create_object(std::string name, SceneObject* parent) {
    SceneObject& o = adopt(std::move(name));
    o.parts_.reserve(2);  // nearly every object gets a part beside its placement: room for both at once
    o.placement_ = &static_cast<Placement&>(o.add_part_of(class_of<Placement>()));
    if (parent) {
        o.attach_to(parent);
    } else {
        add_root(o);
        o.refresh_active_in_hierarchy();
    }
    return o;
}

SceneObject& Scene::adopt(std::string name) {
    void* memory = storage_.allocate(sizeof(SceneObject), alignof(SceneObject));
    SceneObject* o = nullptr;
    try {
        o = ::new (memory) SceneObject(*this, std::move(name));
    } catch (...) {
        storage_.deallocate(memory, sizeof(SceneObject), alignof(SceneObject));
        throw;
    }
    o->slot_ = objects_.size();
    try {
        objects_.push_back(o);
    } catch (...) {
        free_object(*o);
        throw;
    }
    note_structure_changed();
    return *o;
}

void Scene::free_object(SceneObject& o) {
    o.~SceneObject();
    storage_.deallocate(&o, sizeof(SceneObject), alignof(SceneObject));
}

void Scene::note_moved(SceneObject& o) {
    ++placement_changes_;
    if (o.moved_round_ == moved_round_) return;
    o.moved_round_ = moved_round_;
    moved_.push_back(&o);
}

std::vector<SceneObject*> Scene::take_moved() {
    std::vector<SceneObject*> out;
    out.swap(moved_);
    // Unlists them all without a visit to each: a scene's first sync takes every object.
    ++moved_round_;
    return out;
}

void Scene::remove_root(SceneObject& o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end()); }

void Scene::part_attached(Part& part) {
    if (!part.part_class().is_script()) return;
    auto& script = static_cast<SceneScript&>(part);
    script.tick_slot_ = static_cast<uint32_t>(scripts_.size());
    scripts_.push_back(&script);
    tick_flags_.push_back(SceneScript::kTickNone);
    script.refresh_tick_state();
    physics_dirty_ = true;
}

const std::vector<SceneScript*>& Scene::physics_scripts() {
    if (physics_dirty_) {
        physics_dirty_ = false;
        physics_scripts_.clear();
        for (SceneScript* s : scripts_)
            if (!s->skips(SceneScript::kPhysics) && !s->destroyed()) physics_scripts_.push_back(s);
    }
    return physics_scripts_;
}

std::vector<SceneObject*> Scene::objects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (SceneObject* o : objects_)
        if (o && !o->destroyed()) out.push_back(o);
    return out;
}

SceneObject* Scene::find(std::string_view path) const {
    SceneObject* current = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view name = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        SceneObject* next = nullptr;
        if (!current) {
            for (SceneObject* r : roots_)
                if (r->name() == name) {
                    next = r;
                    break;
                }
        } else {
            next = current->child(name);
        }
        if (!next) return nullptr;
        current = next;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return current;
}

SceneObject* Scene::find_with_tag(std::string_view tag) const {
    // Services ask for the same tag every frame (the listener follows the
    // camera): the walk over every object is made again only when objects,
    // their activity or their tags changed.
    if (tag_lookups_version_ != structure_version_) {
        tag_lookups_.clear();
        tag_lookups_version_ = structure_version_;
    }
    for (const TagLookup& l : tag_lookups_)
        if (l.tag == tag) return l.found;
    SceneObject* found = nullptr;
    for (SceneObject* o : objects_)
        if (o && o->active_in_hierarchy() && o->compare_tag(tag)) {
            found = o;
            break;
        }
    if (tag_lookups_.size() < 8) tag_lookups_.push_back({std::string(tag), found});
    return found;
}

void Scene::start() {
    if (running_) return;
    running_ = true;
    // Host parts first, so that colliders and sources exist when scripts wake.
    std::vector<SceneObject*> order = objects();
    for (SceneObject* o : order) o->active_in_hierarchy_ = o->active_self_ && (!o->parent_ || o->parent_->active_in_hierarchy_);
    note_structure_changed();
    for (SceneObject* o : order)
        if (o->active_in_hierarchy_)
            for (auto& p : o->parts_)
                if (!p->part_class().is_script() && !p->activated_) {
                    p->activated_ = true;
                    p->on_part_activated();
                }
    // Then scripts, in creation order; a hook may deactivate or destroy others.
    std::vector<SceneScript*> scripts = scripts_;
    for (SceneScript* s : scripts)
        if (!s->destroyed() && !s->activated_ && s->object().active_in_hierarchy()) {
            s->activated_ = true;
            s->on_part_activated();
        }
}

namespace {
class PairMap : public CopyMap {
public:
    std::unordered_map<SceneObject*, SceneObject*> objects;
    std::unordered_map<Part*, Part*> parts;
    SceneObject* map(SceneObject* o) const override {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Part* map(Part* p) const override {
        auto it = parts.find(p);
        return it == parts.end() ? p : it->second;
    }
};
}  // namespace

SceneObject& Scene::copy_tree(SceneObject& original, SceneObject* parent,
                              std::vector<std::pair<SceneObject*, SceneObject*>>& pairs) {
    // Built detached and inactive, so nothing wakes before every field is copied.
    SceneObject& copy = adopt(original.name_);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.active_self_ = original.active_self_;
    copy.parent_ = parent;
    if (parent) parent->children_.push_back(&copy);
    pairs.emplace_back(&original, &copy);
    for (auto& p : original.parts_) copy.parts_.push_back(copy.make_part(p->part_class()));
    copy.placement_ = copy.get_part<Placement>();
    for (SceneObject* c : original.children_)
        if (!c->destroyed()) copy_tree(*c, &copy, pairs);
    return copy;
}

SceneObject& Scene::instantiate(SceneObject& original, SceneObject* parent) {
    std::vector<std::pair<SceneObject*, SceneObject*>> pairs;
    SceneObject& root = copy_tree(original, nullptr, pairs);
    PairMap map;
    for (auto [from, to] : pairs) {
        map.objects[from] = to;
        for (size_t i = 0; i < from->parts_.size(); ++i) map.parts[from->parts_[i].get()] = to->parts_[i].get();
    }
    for (auto [from, to] : pairs)
        for (size_t i = 0; i < from->parts_.size(); ++i) {
            Part& src = *from->parts_[i];
            Part& dst = *to->parts_[i];
            for (const FieldInfo& f : src.part_class().fields()) f.codec->copy(f.address(src), f.address(dst), map);
            dst.on_part_copied(src);
            part_attached(dst);
        }
    if (!parent) {
        // A root copy stands where the original stands in the world.
        root.placement().set_local_position(original.placement().position());
        root.placement().set_local_rotation(original.placement().rotation());
        root.placement().set_local_scale(original.placement().lossy_scale());
        add_root(root);
        root.refresh_active_in_hierarchy();
    } else {
        root.parent_ = nullptr;
        add_root(root);
        root.attach_to(parent);
    }
    return root;
}

void Scene::end_subtree(SceneObject& o) {
    for (SceneObject* c : o.children_) end_subtree(*c);
    for (auto& p : o.parts_) {
        if (p->part_class().is_script()) {
            auto& s = static_cast<SceneScript&>(*p);
            scheduler_.cancel(s);
            s.end_routines();
        }
        p->lifetime_.end_lifetime();
    }
    o.lifetime_.end_lifetime();
    dead_.push_back(&o);
}

void Scene::destroy(SceneObject& o) {
    if (o.destroyed() || o.dying_) return;
    o.dying_ = true;
    o.refresh_active_in_hierarchy();  // deactivation hooks, while references still hold
    if (o.destroyed()) return;        // a deactivation hook destroyed it already
    end_subtree(o);
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
    } else {
        remove_root(o);
    }
    note_structure_changed();
}

void Scene::collect_garbage() {
    if (dead_.empty()) return;
    bool scripts_died = false;
    for (SceneObject* o : dead_)
        for (const auto& p : o->parts_) scripts_died |= p->part_class().is_script();
    if (scripts_died) {
        std::erase_if(scripts_, [](SceneScript* s) { return s->destroyed(); });
        tick_flags_.resize(scripts_.size());
        for (size_t i = 0; i < scripts_.size(); ++i) {
            scripts_[i]->tick_slot_ = static_cast<uint32_t>(i);
            scripts_[i]->refresh_tick_state();
        }
        physics_dirty_ = true;
    }
    if (std::any_of(moved_.begin(), moved_.end(), [](SceneObject* o) { return o->destroyed(); }))
        std::erase_if(moved_, [](SceneObject* o) { return o->destroyed(); });
    // Taken out of the list before any is freed: a part's destructor may look at the scene.
    std::vector<SceneObject*> freed;
    freed.swap(dead_);
    for (SceneObject* o : freed) objects_[o->slot_] = nullptr;
    holes_ += freed.size();
    if (holes_ > 64 && holes_ * 2 > objects_.size()) {
        std::erase(objects_, nullptr);
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
        holes_ = 0;
    }
    for (SceneObject* o : freed) free_object(*o);
    ++collections_;
}

}  // namespace he
