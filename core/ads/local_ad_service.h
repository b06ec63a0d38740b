#pragma once
// The offline advertising client: no network, nothing leaves the machine. It
// plays the service's part with settable timings, so the game, the runner and
// the tests see the whole flow: placements becoming ready, a full-screen ad
// with its countdown and (for interstitials) a close control, the banner, and
// the callbacks, each on the main loop after the frame's scripts have run.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/ads/ad_overlay_screen.h"
#include "core/ads/ads_client.h"
#include "core/host_service.h"
#include "core/ref.h"
#include "core/scene_script.h"

namespace he {

class Host;

// What a placement is, as the advertising service would have it configured.
enum class AdKind : int32_t { Banner, Interstitial, Rewarded };

// An outcome to force on every show, for tests and runs that need the unhappy roads.
enum class ForcedOutcome : int32_t { None, Fail, Skip };

struct LocalAdSettings {
    // Real seconds from initialisation, or from the end of a show, until a placement is ready.
    float ready_delay = 1.0f;
    // Real seconds a full-screen ad plays.
    float ad_length = 5.0f;
    // Every show fails, or is skipped as soon as it starts.
    ForcedOutcome forced = ForcedOutcome::None;
    // The placements on offer, announced as ready in this order. Defaults to the game's own.
    std::vector<std::pair<std::string, AdKind>> placements = default_placements();

    // The game's placements.
    static std::vector<std::pair<std::string, AdKind>> default_placements();
};

// The full-screen ad on show, for the UI to draw over everything.
struct AdOverlay {
    bool visible = false;
    std::string placement;
    AdKind kind = AdKind::Interstitial;
    float length = 0.0f;   // seconds it plays
    float elapsed = 0.0f;  // seconds played so far
    // Seconds left, as the countdown shows it (whole seconds, rounded up).
    int countdown() const;
    // Whether the close control is offered: interstitials may be skipped, rewarded ads may not.
    bool can_close() const { return visible && kind == AdKind::Interstitial; }
};

// The banner on show.
struct BannerState {
    bool visible = false;
    std::string placement;
    BannerPosition position = BannerPosition::BottomCenter;
};

class LocalAdService : public HostService, public AdsClient {
public:
    explicit LocalAdService(Host& host);

    // Timings and forced outcome; change them before initialize() for them to apply to readiness.
    LocalAdSettings& settings() { return settings_; }

    // AdsClient, as documented there.
    void initialize(std::string_view game_id, bool test_mode) override;
    bool is_initialized() const override { return initialized_; }
    bool is_ready(std::string_view placement) const override;
    void show(std::string_view placement) override;
    void set_banner_position(BannerPosition position) override { banner_position_ = position; }
    void show_banner(std::string_view placement) override;
    void hide_banner(bool destroy = false) override;

    // The identifier and test flag given at initialisation.
    const std::string& game_id() const { return game_id_; }
    bool test_mode() const { return test_mode_; }

    const AdOverlay& overlay() const { return overlay_; }
    // The overlay's objects in the current scene while an ad shows, or null.
    SceneObject* overlay_screen() const { return screen_.root(); }
    const BannerState& banner() const { return banner_; }
    // The overlay's close control was pressed: an interstitial ends as Skipped. False when there is nothing to close.
    bool press_close();

    // Ages the timers, then delivers the callbacks that are due.
    void late_frame(float dt) override;
    // Drops the listeners of the scene that ended.
    void scene_started(Scene& scene) override;

protected:
    void add_script_listener(SceneScript& script, AdsListener& listener) override;
    void add_weak_listener(std::weak_ptr<AdsListener> listener) override;

private:
    struct Slot {
        std::string name;
        AdKind kind;
        bool ready = false;
        bool loading = false;  // counting down to ready
        float wait = 0.0f;     // seconds left until ready
    };
    struct Event {
        enum Kind { Ready, Error, Start, Finish } kind;
        std::string text;  // placement, or the message of an error
        AdResult result = AdResult::Failed;
        const AdsListener* only = nullptr;  // a single listener, or every one
    };
    struct Listener {
        Ref<SceneScript> script;  // set for scripts
        AdsListener* target = nullptr;
        std::weak_ptr<AdsListener> weak;  // set for listeners outside the scenes
    };

    Slot* find(std::string_view name);
    const Slot* find(std::string_view name) const;
    void start_loading(Slot& s);
    void fail_show(std::string_view placement, std::string message);
    void end_show(AdResult result);
    void deliver(const Event& e, Listener& l);
    bool alive(const Listener& l) const;
    AdsListener* target(const Listener& l) const;

    Host& host_;
    LocalAdSettings settings_;
    std::vector<Slot> slots_;
    bool initialized_ = false;
    std::string game_id_;
    bool test_mode_ = false;
    AdOverlay overlay_;
    AdOverlayScreen screen_;  // the overlay in the current scene's UI
    bool overlay_fresh_ = false;  // shown this frame: its clock starts next frame
    bool skip_pending_ = false;
    BannerState banner_;
    BannerPosition banner_position_ = BannerPosition::BottomCenter;
    std::deque<Event> events_;
    std::deque<Event> due_;  // the events late_frame is delivering
    std::vector<Listener> listeners_;
    bool delivering_ = false;  // inside late_frame's delivery loop
};

}  // namespace he
