#pragma once
// The advertising client as the game's scripts use it: initialise once with
// the game's identifier, ask whether a placement is ready, show it, and hear
// back through listeners. Callbacks always arrive on the main loop between
// frames, never from inside a call into the client, and never reach a script
// whose object was destroyed or whose scene is gone.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace he {

class Host;
class SceneScript;

// How a full-screen placement ended.
enum class AdResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

// Where the banner sits on the screen.
enum class BannerPosition : int32_t { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

// What a listener hears. A script listens by deriving from this as well as from SceneScript.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    // A placement can be shown now.
    virtual void on_ads_ready(std::string_view placement) = 0;
    // Something went wrong (a placement that does not exist, not ready, not initialised...).
    virtual void on_ads_error(std::string_view message) = 0;
    // A full-screen placement began to play.
    virtual void on_ads_start(std::string_view placement) = 0;
    // A full-screen placement ended, or could not be shown at all (Failed).
    virtual void on_ads_finish(std::string_view placement, AdResult result) = 0;
};

class AdsClient {
public:
    virtual ~AdsClient() = default;

    // Starts the client with the identifier the advertising service knows the game by;
    // placements become ready some time later. Later calls change nothing.
    virtual void initialize(std::string_view game_id, bool test_mode) = 0;
    virtual bool is_initialized() const = 0;
    // Whether a placement can be shown now.
    virtual bool is_ready(std::string_view placement) const = 0;
    // Shows a full-screen placement; start and finish follow as callbacks. A placement
    // that cannot be shown gets an error and a Failed finish instead.
    virtual void show(std::string_view placement) = 0;

    // A script as listener, held by handle: it hears nothing once its object is destroyed
    // or its scene replaced, and its callbacks are guarded like hooks. Adding one twice adds it once.
    template <class S>
        requires std::is_base_of_v<SceneScript, S> && std::is_base_of_v<AdsListener, S>
    void add_listener(S& script) {
        add_script_listener(static_cast<SceneScript&>(script), static_cast<AdsListener&>(script));
    }
    // A listener outside the scenes (the runner, tools), held weakly.
    void add_listener(std::weak_ptr<AdsListener> listener) { add_weak_listener(std::move(listener)); }

    // Where banners shown from now on appear.
    virtual void set_banner_position(BannerPosition position) = 0;
    // Shows the banner of a placement; an error callback when it cannot.
    virtual void show_banner(std::string_view placement) = 0;
    // Hides the banner; with `destroy` it is also unloaded and must become ready again.
    virtual void hide_banner(bool destroy = false) = 0;

protected:
    virtual void add_script_listener(SceneScript& script, AdsListener& listener) = 0;
    virtual void add_weak_listener(std::weak_ptr<AdsListener> listener) = 0;
};

// The host's advertising client.
AdsClient& ads_client(Host& host);

const char* to_string(AdResult result);

}  // namespace he
