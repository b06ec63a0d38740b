#include "core/ads/local_ad_service.h"

#include <algorithm>
#include <cmath>

#include "core/hook_dispatch.h"
#include "core/host.h"

namespace he {

// After the scripts' frame and the other services: the frame's show() calls are all in.
HE_REGISTER_SERVICE(LocalAdService, kAds);

AdsClient& ads_client(Host& host) { return *host.service<LocalAdService>(); }

const char* to_string(AdResult result) {
    switch (result) {
        case AdResult::Failed: return "Failed";
        case AdResult::Skipped: return "Skipped";
        case AdResult::Finished: return "Finished";
    }
    return "?";
}

std::vector<std::pair<std::string, AdKind>> LocalAdSettings::default_placements() {
    // On a real service these kinds live in the game's dashboard; offline, this table stands in for it.
    return {
        {"Banner_Main_Scene", AdKind::Banner},   {"Menu_Banner", AdKind::Banner},
        {"Dead_Screen_Banner", AdKind::Banner},  {"Between_Days", AdKind::Interstitial},
        {"Game_Start", AdKind::Interstitial},    {"Game_Ending", AdKind::Interstitial},
        {"Get_Tips_Reward", AdKind::Rewarded},
    };
}

int AdOverlay::countdown() const {
    if (!visible) return 0;
    return std::max(0, static_cast<int>(std::ceil(length - elapsed)));
}

LocalAdService::LocalAdService(Host& host) : host_(host) {}

LocalAdService::Slot* LocalAdService::find(std::string_view name) {
    for (Slot& s : slots_)
        if (s.name == name) return &s;
    return nullptr;
}

const LocalAdService::Slot* LocalAdService::find(std::string_view name) const {
    return const_cast<LocalAdService*>(this)->find(name);
}

void LocalAdService::initialize(std::string_view game_id, bool test_mode) {
    if (initialized_) return;  // every scene's ad script initialises; the first one counts
    if (game_id.empty()) {
        events_.push_back({Event::Error, "cannot initialise without a game identifier"});
        return;
    }
    initialized_ = true;
    game_id_ = std::string(game_id);
    test_mode_ = test_mode;
    slots_.clear();
    for (const auto& [name, kind] : settings_.placements) {
        slots_.push_back({name, kind});
        start_loading(slots_.back());
    }
}

void LocalAdService::start_loading(Slot& s) {
    s.ready = false;
    s.loading = true;
    s.wait = settings_.ready_delay;
}

bool LocalAdService::is_ready(std::string_view placement) const {
    const Slot* s = find(placement);
    return initialized_ && s && s->ready;
}

void LocalAdService::show(std::string_view placement) {
    const std::string name(placement);
    if (!initialized_) return fail_show(name, "cannot show '" + name + "': the client is not initialised");
    Slot* s = find(name);
    if (!s) return fail_show(name, "cannot show '" + name + "': no such placement");
    if (s->kind == AdKind::Banner) return fail_show(name, "cannot show '" + name + "' full screen: it is a banner");
    if (overlay_.visible) return fail_show(name, "cannot show '" + name + "': '" + overlay_.placement + "' is showing");
    if (!s->ready) return fail_show(name, "cannot show '" + name + "': it is not ready");
    if (settings_.forced == ForcedOutcome::Fail) return fail_show(name, "'" + name + "' failed to play");

    s->ready = false;
    overlay_ = {true, name, s->kind, std::max(settings_.ad_length, 0.0f), 0.0f};
    overlay_fresh_ = true;
    skip_pending_ = settings_.forced == ForcedOutcome::Skip;
    events_.push_back({Event::Start, name});
    screen_.sync(host_, overlay_);
    host_.time().set_held(true);  // from the very next frame on
}

void LocalAdService::fail_show(std::string_view placement, std::string message) {
    events_.push_back({Event::Error, std::move(message)});
    events_.push_back({Event::Finish, std::string(placement), AdResult::Failed});
}

bool LocalAdService::press_close() {
    if (!overlay_.can_close()) return false;
    end_show(AdResult::Skipped);
    return true;
}

void LocalAdService::end_show(AdResult result) {
    events_.push_back({Event::Finish, overlay_.placement, result});
    // The service fetches the next ad of the placement once this one is done.
    if (Slot* s = find(overlay_.placement)) start_loading(*s);
    overlay_ = AdOverlay{};
    skip_pending_ = false;
}

void LocalAdService::show_banner(std::string_view placement) {
    const std::string name(placement);
    const Slot* s = find(name);
    if (!initialized_ || !s || s->kind != AdKind::Banner || !s->ready) {
        events_.push_back({Event::Error, "cannot show banner '" + name + "': " +
                                             (!initialized_ ? "the client is not initialised"
                                              : !s          ? "no such placement"
                                              : s->kind != AdKind::Banner ? "it is not a banner"
                                                                          : "it is not ready")});
        return;
    }
    banner_ = {true, name, banner_position_};
}

void LocalAdService::hide_banner(bool destroy) {
    if (destroy && !banner_.placement.empty())
        if (Slot* s = find(banner_.placement)) start_loading(*s);
    banner_.visible = false;
}

void LocalAdService::add_script_listener(SceneScript& script, AdsListener& listener) {
    for (const Listener& l : listeners_)
        if (l.target == &listener && alive(l)) return;
    listeners_.push_back({Ref<SceneScript>(&script), &listener, {}});
    // A script that starts listening after its placements became ready (a later
    // scene) still hears about them, on the next delivery, from this listener alone.
    for (const Slot& s : slots_)
        if (s.ready) events_.push_back({Event::Ready, s.name, AdResult::Failed, &listener});
}

void LocalAdService::add_weak_listener(std::weak_ptr<AdsListener> listener) {
    auto locked = listener.lock();
    if (!locked) return;
    for (const Listener& l : listeners_)
        if (target(l) == locked.get()) return;
    listeners_.push_back({Ref<SceneScript>(), nullptr, listener});
    for (const Slot& s : slots_)
        if (s.ready) events_.push_back({Event::Ready, s.name, AdResult::Failed, locked.get()});
}

bool LocalAdService::alive(const Listener& l) const {
    if (!l.target) return !l.weak.expired();
    SceneScript* s = l.script.get_if();
    return s && &s->object().scene() == host_.scene();
}

AdsListener* LocalAdService::target(const Listener& l) const {
    if (l.target) return l.target;
    return l.weak.lock().get();  // the owner keeps it alive; a dead one reads null
}

void LocalAdService::late_frame(float /*dt*/) {
    // Ads run on the wall clock: an ad plays on while the game is paused.
    const float dt = host_.time().unscaled_delta();

    if (overlay_.visible && !overlay_fresh_) {
        if (skip_pending_) {
            end_show(AdResult::Skipped);
        } else {
            overlay_.elapsed = std::min(overlay_.elapsed + dt, overlay_.length);
            if (overlay_.elapsed >= overlay_.length) end_show(AdResult::Finished);
        }
    }
    overlay_fresh_ = false;
    screen_.sync(host_, overlay_);
    // The game under a full-screen ad waits for it, as a phone pauses an app
    // behind one: a scene started under an ad begins when the ad closes.
    host_.time().set_held(overlay_.visible);

    for (Slot& s : slots_) {
        if (!s.loading) continue;
        s.wait -= dt;
        if (s.wait > 0.0f) continue;
        s.loading = false;
        s.ready = true;
        events_.push_back({Event::Ready, s.name});
    }

    // What listeners ask for while hearing these waits for the next frame.
    // The two queues trade places, keeping their memory, so a frame with
    // nothing to tell allocates nothing.
    due_.clear();
    due_.swap(events_);
    // A callback may replace the scene; its listeners are then skipped by
    // alive() and dropped below, not erased under this loop.
    delivering_ = true;
    for (const Event& e : due_) {
        // A snapshot: listeners added by a callback hear from the next event on.
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            Listener l = listeners_[i];
            if (!alive(l)) continue;
            if (e.only && target(l) != e.only) continue;
            deliver(e, l);
        }
    }
    delivering_ = false;
    std::erase_if(listeners_, [this](const Listener& l) { return !alive(l); });
}

void LocalAdService::deliver(const Event& e, Listener& l) {
    auto call = [&](AdsListener& t) {
        switch (e.kind) {
            case Event::Ready: t.on_ads_ready(e.text); break;
            case Event::Error: t.on_ads_error(e.text); break;
            case Event::Start: t.on_ads_start(e.text); break;
            case Event::Finish: t.on_ads_finish(e.text, e.result); break;
        }
    };
    static const char* const kWhat[] = {"ad ready", "ad error", "ad start", "ad finish"};
    if (SceneScript* s = l.script.get_if()) {
        HookDispatch::guarded(*s, kWhat[e.kind], [&] { call(*l.target); });
        // A callback may have asked for another scene: it takes over now, and
        // the old scene's listeners drop out through alive().
        host_.settle();
    } else if (auto held = l.weak.lock()) {
        call(*held);
        host_.settle();
    }
}

void LocalAdService::scene_started(Scene& /*scene*/) {
    if (delivering_) return;
    std::erase_if(listeners_, [this](const Listener& l) { return !alive(l); });
}

}  // namespace he
