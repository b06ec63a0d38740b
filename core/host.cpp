/*
 * Runs the frame loop and swaps scenes under it. A load asked for through load_scene is only
 * noted; settle(), called between hooks, carries it out by way of apply_pending_load,
 * load_scene_file and replace_scene. The loops over scripts remember the epoch they began with and
 * stop once it has moved, so a scene replaced directly from within a hook ends them too. Replaced
 * scenes stay in memory until the end of step(), as their code may still be on the call stack.
 */
#include "core/host.h"

#include <algorithm>

#include "core/hook_dispatch.h"
#include "core/scene_file.h"
#include "core/scene_script.h"

namespace he {

namespace {
// Built on first use, so registrations made by static initialisers in other files work in whatever
// order those files are initialised.
std::vector<ServiceFactory>& service_factories() {
    static std::vector<ServiceFactory> factories;
    return factories;
}
}  // namespace

void register_service(ServiceFactory factory) {
    auto& all = service_factories();
    all.push_back(std::move(factory));
    std::stable_sort(all.begin(), all.end(), [](const ServiceFactory& a, const ServiceFactory& b) { return a.order < b.order; });
}

const std::vector<ServiceFactory>& registered_services() { return service_factories(); }

Host::Host() {
    for (const ServiceFactory& f : registered_services()) f.install(*this);
}

Host::~Host() {
    // Scenes go before services: host parts let go of what services hold for them.
    if (scene_)
        for (HostService* s : service_order_) s->scene_ending(*scene_);
    scene_.reset();
    retired_.clear();
}

Scene& Host::new_scene(std::string name) {
    replace_scene(std::make_unique<Scene>(*this, std::move(name)));
    return *scene_;
}

void Host::replace_scene(std::unique_ptr<Scene> scene) {
    if (scene_) {
        for (HostService* s : service_order_) s->scene_ending(*scene_);
        scene_->shut_down();
        retired_.push_back(std::move(scene_));
    }
    scene_ = std::move(scene);
    ++scene_epoch_;
    // Makes frame_tick, which tests this flag before the epoch, notice a scene replaced directly
    // by a hook.
    interrupted_ = true;
    for (HostService* s : service_order_) s->scene_started(*scene_);
    // Kept to compare by address: a scene replaced during start() moves to retired_ instead of
    // being freed, so a newer scene cannot have the same address.
    Scene& started = *scene_;
    scene_->start();
    // A creation hook may have asked for another scene already.
    for (HostService* s : service_order_)
        if (scene_.get() == &started) s->scene_loaded(started);
}

Problems Host::load_scene_file(const std::string& path) {
    Problems problems;
    std::unique_ptr<Scene> scene = read_scene_file(*this, path, problems);
    if (scene) replace_scene(std::move(scene));
    return problems;
}

void Host::load_scene(int build_index) {
    if (!build_list_.scene_path(build_index)) {
        log_.error("no scene at build index " + std::to_string(build_index) + " (the build list has " +
                   std::to_string(build_list_.size()) + ")");
        return;
    }
    pending_load_ = build_index;
    interrupted_ = true;
}

bool Host::apply_pending_load() {
    interrupted_ = false;
    if (pending_load_ < 0) return false;
    int index = pending_load_;
    // Cleared before loading, so a request made by the new scene's creation hooks survives: with 3
    // pending, a hook asking for 5 leaves 5 for the next settle().
    pending_load_ = -1;
    std::string path = *build_list_.scene_path(index);
    Problems problems = load_scene_file(path);
    if (!problems.empty()) {
        log_.error("scene at build index " + std::to_string(index) + " did not load; the current scene stays:\n" + problems.format());
        return false;
    }
    return true;
}

void Host::step(float real_seconds, InputFrame input) {
    input_.begin_frame(std::move(input), real_seconds);
    step(real_seconds);
}

void Host::step(float real_seconds) {
    int ticks = time_.begin_frame(real_seconds);
    if (scene_) {
        const uint64_t epoch = scene_epoch_;
        for (int i = 0; i < ticks && epoch == scene_epoch_; ++i) physics_tick();
        for (HostService* s : service_order_) {
            if (epoch != scene_epoch_) break;
            s->before_frame(time_.delta());
            settle();
        }
        if (epoch == scene_epoch_) frame_tick();
        if (epoch == scene_epoch_)
            scene_->scheduler().run_due(time_.now(), [&] { return !settle() && epoch == scene_epoch_; });
        // Runs even after a replacement, and then with the new scene current; a load asked for
        // here is applied before garbage is collected.
        for (HostService* s : service_order_) s->late_frame(time_.delta());
        settle();
        scene_->collect_garbage();
    }
    retired_.clear();
}

void Host::physics_tick() {
    const uint64_t epoch = scene_epoch_;
    float dt = time_.fixed_delta();
    for (HostService* s : service_order_) s->before_physics_tick(dt);
    // A copy, as the list is rebuilt when a script turns out to have no
    // physics hook; kept between ticks so that a tick allocates nothing.
    physics_batch_ = scene_->physics_scripts();
    for (SceneScript* s : physics_batch_) {
        if (!s->active() || s->skips(SceneScript::kPhysics)) continue;
        HookDispatch::physics(*s);
        if (s->skips(SceneScript::kPhysics)) scene_->forget_physics_script();
        // The epoch test catches a scene replaced directly, for which settle() returns false.
        // Leaving here skips physics_ticked(), so an interrupted tick does not advance physics
        // time.
        if (settle() || epoch != scene_epoch_) return;
    }
    for (HostService* s : service_order_) {
        s->physics_tick(dt);
        if (settle() || epoch != scene_epoch_) return;
    }
    time_.physics_ticked();
}

void Host::frame_tick() {
    const uint64_t epoch = scene_epoch_;
    const auto& scripts = scene_->scripts();
    // Read by index every step: a hook that creates a script may move both arrays.
    const auto& ticks = scene_->tick_flags();
    // Scripts created during this loop get their first frame tick next frame.
    for (size_t i = 0, n = scripts.size(); i < n; ++i) {
        const uint8_t state = ticks[i];
        // Skipped scripts are never visited: their memory stays out of the cache.
        if (state == SceneScript::kTickNone) continue;
        SceneScript& s = *scripts[i];
        if (state == SceneScript::kTickFrame) {
            HookDispatch::frame(s);
            if (interrupted_ && (settle() || epoch != scene_epoch_)) return;
            continue;
        }
        // Marked before the hook is called, so a hook that throws is not given a second first
        // frame.
        s.first_frame_done_ = true;
        s.refresh_tick_state();
        HookDispatch::first_frame(s);
        if (settle() || epoch != scene_epoch_) return;
        // `state` was read before the first-frame hook, which may have deactivated the script, so
        // the script is asked again.
        if (!s.active() || s.skips(SceneScript::kFrame)) continue;
        HookDispatch::frame(s);
        if (settle() || epoch != scene_epoch_) return;
    }
}

}  // namespace he
