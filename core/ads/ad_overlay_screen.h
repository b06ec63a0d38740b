#pragma once
// The full-screen ad as the player sees it: a canvas over everything with a
// dark backdrop that takes every press, the placement's name, the countdown
// and, for interstitials, a close control. It is built in the current scene
// when an ad starts, kept in step with the client's overlay each frame, and
// destroyed when the ad ends, so the drawing back end needs nothing special.

#include <string>

#include "core/ref.h"
#include "core/scene_object.h"
#include "core/scene_script.h"

namespace he {

class Host;
class Label;
struct AdOverlay;

// The close control's target: its press calls the client's close.
class AdCloseControl : public SceneScript {
public:
    static void describe(ClassBuilder<AdCloseControl>& c);
    void Close();
};

class AdOverlayScreen {
public:
    // Builds, updates or removes the screen to match `overlay`.
    void sync(Host& host, const AdOverlay& overlay);
    // The screen's root while an ad shows, or null.
    SceneObject* root() const { return root_.get_if(); }

private:
    void build(Host& host, const AdOverlay& overlay);

    Ref<SceneObject> root_;
    Ref<Label> countdown_;
};

}  // namespace he
