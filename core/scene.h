#pragma once
// One loaded scene: it owns its objects, the list of its scripts in creation
// order (the order of frame ticks, so runs replay exactly) and the delayed
// calls and routine waits of those scripts.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scheduler.h"
#include "core/scene_object.h"
#include "core/scene_storage.h"

namespace he {

class Host;
class SceneScript;

class Scene {
public:
    Scene(Host& host, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Host& host() const { return *host_; }
    const std::string& name() const { return name_; }
    // Folder of the scene's file, where relative resource paths in it start; empty for scenes built in code.
    const std::string& folder() const { return folder_; }
    void set_folder(std::string folder) { folder_ = std::move(folder); }

    // A new object with a placement; under `parent`, or a root. In a running scene it is active at once.
    SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
    // Deep copy of an object with its parts and children; references inside
    // the copy point into the copy. Its scripts get creation and activation
    // at once (when active), their first frame before their first frame tick.
    SceneObject& instantiate(SceneObject& original, SceneObject* parent = nullptr);
    // Deactivates the object (and its subtree), then ends it: from now on it
    // is missing and gets no hook; its memory goes at the end of the frame.
    void destroy(SceneObject& object);

    // Root objects in order.
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Live objects in creation order.
    std::vector<SceneObject*> objects() const;
    // Object at a path of names from the root ("House/Door/Knob"), or nullptr.
    SceneObject* find(std::string_view path) const;
    // First active object with this tag, in creation order, or nullptr.
    SceneObject* find_with_tag(std::string_view tag) const;

    // Scripts in creation order (destroyed ones linger until the end of the frame).
    const std::vector<SceneScript*>& scripts() const { return scripts_; }
    // One SceneScript::TickState per script of scripts(), at the same index.
    // Apart from the scripts so that the frame loop reads a dense array and
    // never visits the scripts it skips.
    const std::vector<uint8_t>& tick_flags() const { return tick_flags_; }
    Scheduler& scheduler() { return scheduler_; }
    // The scripts that may have a physics hook, in creation order: most
    // scripts have none, and physics ticks come several times a frame.
    const std::vector<SceneScript*>& physics_scripts();
    // A script turned out to have no physics hook: drop it from the list.
    void forget_physics_script() { physics_dirty_ = true; }

    // Whether the scene has started: objects are active in the hierarchy and get hooks.
    bool running() const { return running_; }
    // Activates everything: host parts first (so colliders exist), then, in
    // creation order, each script's creation and activation hooks.
    void start();
    // Ends every object, script, delayed call and routine at once, without
    // hooks; memory stays until the scene itself goes. Used when replaced.
    void shut_down();
    // Frees what was destroyed during the frame.
    void collect_garbage();

    // Objects whose placement changed (and with it the world transforms of
    // their subtree), or that moved in the hierarchy, each listed once until
    // taken. The physics world takes them before every query and tick, so
    // it looks only at what moved. Writing a placement's current value
    // lists nothing.
    void note_moved(SceneObject& o);
    const std::vector<SceneObject*>& moved() const { return moved_; }
    std::vector<SceneObject*> take_moved();
    // Counts every real change of a placement, listed or not: a reader that
    // saw the same count last time knows nothing has moved since.
    uint64_t placement_changes() const { return placement_changes_; }
    // Counts changes to the shape of the hierarchy (objects made, destroyed,
    // re-parented, activated or deactivated, parts attached): lists that
    // cache a walk of the hierarchy are rebuilt when it moves on.
    uint64_t structure_version() const { return structure_version_; }
    void note_structure_changed() { ++structure_version_; }
    // Counts the times destroyed objects were freed: memory of a destroyed
    // object seen before the count moved on is still there.
    uint64_t collections() const { return collections_; }
    // Where the scene's objects, parts and their lists live.
    SceneStorage& storage() { return storage_; }

private:
    friend class SceneObject;
    friend class SceneScript;
    // A new object in the scene's memory, listed last in creation order.
    SceneObject& adopt(std::string name);
    void free_object(SceneObject& o);
    void add_root(SceneObject& o) { roots_.push_back(&o); }
    void remove_root(SceneObject& o);
    void part_attached(Part& part);
    SceneObject& copy_tree(SceneObject& original, SceneObject* parent, std::vector<std::pair<SceneObject*, SceneObject*>>& pairs);
    void end_subtree(SceneObject& object);

    Host* host_;
    // First, so that it outlasts everything made in it.
    SceneStorage storage_;
    std::string name_;
    std::string folder_;
    // Creation order; a freed object leaves a hole (null) until enough
    // holes pile up to close them all at once, so freeing k objects costs O(k).
    std::vector<SceneObject*> objects_;
    size_t holes_ = 0;
    std::vector<SceneObject*> dead_;  // destroyed this frame, to be freed
    std::vector<SceneObject*> roots_;
    std::vector<SceneScript*> scripts_;
    std::vector<uint8_t> tick_flags_;  // parallel to scripts_
    std::vector<SceneScript*> physics_scripts_;
    bool physics_dirty_ = true;
    Scheduler scheduler_;
    bool running_ = false;
    bool shut_down_ = false;
    std::vector<SceneObject*> moved_;
    uint64_t moved_round_ = 1;  // objects marked with it are in moved_; taking the list starts the next
    uint64_t structure_version_ = 0;
    uint64_t placement_changes_ = 0;
    uint64_t collections_ = 0;
    // Answers of find_with_tag for the structure version they were found in.
    struct TagLookup {
        std::string tag;
        SceneObject* found;
    };
    mutable std::vector<TagLookup> tag_lookups_;
    mutable uint64_t tag_lookups_version_ = ~0ull;
};

}  // namespace he
