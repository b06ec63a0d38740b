#pragma once
// The scene host: it owns the current scene, the clock, input, the log, the
// random source and the services, and runs the loop:
//
//   gather input;
//   zero or more physics ticks at the fixed step (scripts' physics hooks,
//     then the simulation step with trigger entries and exits);
//   the services' pre-frame step (pointer routing to screen controls);
//   one frame tick of every active script, in creation order (each script's
//     first-frame hook just before its first frame tick);
//   due delayed calls and routine steps;
//   the services' late step, in ServiceOrder (core/host_service.h);
//   free what was destroyed.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/build_list.h"
#include "core/game_time.h"
#include "core/host_service.h"
#include "core/input.h"
#include "core/layers.h"
#include "core/log.h"
#include "core/problems.h"
#include "core/random.h"
#include "core/scene.h"
#include "core/scene_storage.h"

namespace he {

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Log& log() { return log_; }
    Random& random() { return random_; }
    GameTime& time() { return time_; }
    Input& input() { return input_; }
    LayerNames& layers() { return layers_; }
    BuildList& build_list() { return build_list_; }
    // The folder the game's content lives in. Paths that content files name
    // stay inside it or inside the folder of the scene (or build list) that names them.
    const std::string& content_folder() const { return content_folder_; }
    void set_content_folder(std::string folder) { content_folder_ = std::move(folder); }

    // The current scene (null before the first load).
    Scene* scene() const { return scene_.get(); }
    // A fresh, empty, running scene; replaces the current one at once. For tests and tools.
    Scene& new_scene(std::string name = "Untitled");
    // Replaces the current scene with one built elsewhere (a loaded file) and starts it.
    void replace_scene(std::unique_ptr<Scene> scene);
    // Loads a scene file now; on problems nothing is replaced and they are returned.
    Problems load_scene_file(const std::string& path);
    // Asks for the scene at a build index. It takes effect as soon as the
    // hook or call that asked returns: after that nothing of the old scene runs.
    void load_scene(int build_index);
    // Counts scene replacements; loops stop when it changes under them.
    uint64_t scene_epoch() const { return scene_epoch_; }
    // The memory of scenes torn down, kept for the next: a scene takes it as
    // it is made and gives its own back as it goes (SceneStorage::take_blocks).
    SceneStorage& spare_storage() { return spare_storage_; }

    // Runs one frame of `real_seconds`, with the input already given to input().
    void step(float real_seconds);
    // Sets the frame's input, then runs it.
    void step(float real_seconds, InputFrame input);

    // Services, one per type.
    template <class T>
    T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& add_service(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[typeid(T)] = std::move(service);
        service_order_.push_back(&ref);
        return ref;
    }
    // Applies a scene load asked for by the hook or call that just returned.
    // Whoever delivers hooks (the loop, services, the runner) calls it after
    // each one and stops delivering to the old scene when it returns true.
    bool settle() { return interrupted_ && apply_pending_load(); }

    // One frame tick of every active script, in creation order (the part of
    // step() that scripts cost); public so benchmarks can measure it alone.
    void frame_tick();

private:
    void physics_tick();
    bool apply_pending_load();

    Log log_;
    Random random_;
    GameTime time_;
    Input input_;
    LayerNames layers_;
    BuildList build_list_;
    std::string content_folder_ = HE_DEFAULT_CONTENT_DIR;
    SceneStorage spare_storage_;  // before the scenes, which give their memory to it as they go
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<Scene>> retired_;  // old scenes whose frame is still unwinding
    std::vector<SceneScript*> physics_batch_;     // the scripts the physics tick is calling
    uint64_t scene_epoch_ = 0;
    int pending_load_ = -1;
    // Set when a load is asked for or a scene replaced, so that loops over
    // scripts test one flag per hook instead of the load and the epoch.
    bool interrupted_ = false;
    std::unordered_map<std::type_index, std::unique_ptr<HostService>> services_;
    std::vector<HostService*> service_order_;
};

}  // namespace he
