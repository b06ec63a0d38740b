#include "platform/desktop_controls.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "core/host.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/ui/button.h"
#include "core/ui/ui_layer.h"
#include "core/ui/ui_rect.h"
#include "platform/sdl_input.h"

namespace he {

namespace {
// Keys of the virtual fingers among SdlInput's finger keys (SDL's own ids are never negative this far).
constexpr int64_t kWalkFinger = -0x57414c4b;
constexpr int64_t kLookFinger = -0x4c4f4f4b;
// Stick travel below this is the pad's rest, not the player.
constexpr float kStickDeadZone = 0.25f;

// Operations of the scene's pause controls: the pause button calls the first, the overlay's resume the second.
constexpr const char* kPauseOperation = "Pause";
constexpr const char* kResumeOperation = "Resume";
// The flashlight's screen control calls this operation.
constexpr const char* kLightOperation = "Toggle";
constexpr const char* kLightScript = "Flashlight";
// The map's screen control acts on the object that holds this script.
constexpr const char* kMapScript = "MapManager";

float stick_value(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Zero inside the dead zone, so a pad at rest neither walks nor turns.
Vec2 dead_zoned(Vec2 v) { return glm::length(v) < kStickDeadZone ? Vec2(0.0f) : v; }

// With a script named, only a binding on that script counts.
bool calls(const Button& b, const char* operation, const char* script = nullptr) {
    return std::any_of(b.on_click().begin(), b.on_click().end(), [&](const ButtonBinding& x) {
        return x.operation == operation && (!script || x.script == script);
    });
}

// Shown, interactable buttons, back to front, whether or not something covers them.
std::vector<SceneObject*> shown_buttons(Host& host) {
    std::vector<SceneObject*> out;
    if (auto* ui = host.service<UILayer>())
        for (SceneObject* o : ui->draw_order()) {
            Button* b = o->get_part<Button>();
            if (b && o->get_part<UIRect>() && b->interactable() && o->active_in_hierarchy()) out.push_back(o);
        }
    return out;
}

// The shown buttons a finger at their centre would reach: nothing covers them.
std::vector<SceneObject*> pressable_buttons(Host& host) {
    std::vector<SceneObject*> out;
    auto* ui = host.service<UILayer>();
    for (SceneObject* o : shown_buttons(host)) {
        const Rect2 rect = o->get_part<UIRect>()->screen_rect();
        if (ui->control_at((rect.min + rect.max) * 0.5f) == o) out.push_back(o);
    }
    return out;
}

SceneObject* button_calling(Host& host, const char* operation, const char* script = nullptr) {
    for (SceneObject* o : pressable_buttons(host))
        if (calls(*o->get_part<Button>(), operation, script)) return o;
    return nullptr;
}

bool holds_script(const SceneObject& o, const char* script) {
    for (SceneScript* s : o.get_parts<SceneScript>())
        if (!s->destroyed() && s->part_class().name() == script) return true;
    return false;
}

// The frontmost shown control whose press acts on an object holding
// `script`, whatever it calls there: the map's own Close while the map is up,
// else the button that opens it.
SceneObject* button_acting_on(Host& host, const char* script) {
    SceneObject* front = nullptr;
    for (SceneObject* o : pressable_buttons(host)) {
        const auto& list = o->get_part<Button>()->on_click();
        if (std::any_of(list.begin(), list.end(), [&](const ButtonBinding& b) { return b.target && holds_script(*b.target, script); }))
            front = o;
    }
    return front;
}
}  // namespace

DesktopControls::DesktopControls(SdlInput& input) : input_(input) {}

DesktopControls::~DesktopControls() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

bool DesktopControls::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (e.type == SDL_KEYUP) {
                held_.erase(k);
                return false;
            }
            if (e.key.repeat) return false;
            held_.insert(k);
            if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                fullscreen_toggle_ = true;
                return true;  // Alt+Return is not also the game's Return
            }
            if (k == SDLK_e) action_ = true;
            if (k == SDLK_f) light_ = true;
            if (k == SDLK_m) map_ = true;
            if (k == SDLK_ESCAPE) pause_ = true;
            return false;  // scripts still see the key
        }
        case SDL_MOUSEMOTION:
            if (!mouse_looking_ || e.motion.which == SDL_TOUCH_MOUSEID) return false;
            mouse_look_ += Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // Scripts still get the primary button; the click also works the prompt's control.
            if (mouse_looking_ && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) action_ = true;
            return false;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            sticks_.erase(e.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            Stick& s = sticks_[e.caxis.which];
            const float v = stick_value(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: s.left.x = v; break;
                case SDL_CONTROLLER_AXIS_LEFTY: s.left.y = -v; break;  // SDL's y points down the stick
                case SDL_CONTROLLER_AXIS_RIGHTX: s.right.x = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: s.right.y = -v; break;
                default: break;
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) action_ = true;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) pause_ = true;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused_ = false;
                focus_lost_ = true;
                held_.clear();  // their key-ups go to whichever window has the focus now
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = true;
            }
            return false;
        default:
            return false;
    }
}

bool DesktopControls::take_fullscreen_toggle() {
    const bool t = fullscreen_toggle_;
    fullscreen_toggle_ = false;
    return t;
}

Vec2 DesktopControls::walk_direction() const {
    Vec2 d(0.0f);
    auto held = [&](SDL_Keycode a, SDL_Keycode b) { return held_.count(a) || held_.count(b); };
    if (held(SDLK_w, SDLK_UP)) d.y += 1;
    if (held(SDLK_s, SDLK_DOWN)) d.y -= 1;
    if (held(SDLK_d, SDLK_RIGHT)) d.x += 1;
    if (held(SDLK_a, SDLK_LEFT)) d.x -= 1;
    for (const auto& [id, s] : sticks_) d += dead_zoned(s.left);
    return glm::length(d) > 0.0f ? glm::normalize(d) : d;
}

void DesktopControls::track_shown(Host& host) {
    // A new scene's controls that are up at once are its furniture (pause, map);
    // what shows later is a prompt.
    const void* scene = host.scene();
    if (scene != scene_) {
        scene_ = scene;
        shown_since_.clear();
        frame_ = 0;
    }
    // Shown rather than pressable: furniture the pause overlay covers is still furniture afterwards.
    std::map<const SceneObject*, int64_t> now;
    for (SceneObject* o : shown_buttons(host)) {
        auto it = shown_since_.find(o);
        now[o] = it != shown_since_.end() ? it->second : frame_;
    }
    shown_since_.swap(now);
    ++frame_;
}

SceneObject* DesktopControls::action_control(Host& host, bool playing) {
    SceneObject* best = nullptr;
    int64_t since = 0;
    for (SceneObject* o : pressable_buttons(host)) {
        const Button& b = *o->get_part<Button>();
        if (calls(b, kPauseOperation) || calls(b, kResumeOperation)) continue;
        auto it = shown_since_.find(o);
        const int64_t s = it != shown_since_.end() ? it->second : 0;
        // While playing, controls up since the scene began are furniture (the map
        // button), not a prompt; on a menu they are all there is.
        if (playing && s == 0) continue;
        if (!best || s > since) {
            best = o;
            since = s;
        }
    }
    return best;
}

void DesktopControls::tap(SceneObject& control) {
    const Rect2 r = control.get_part<UIRect>()->screen_rect();
    input_.tap((r.min + r.max) * 0.5f);
}

void DesktopControls::update(Host& host, float dt) {
    track_shown(host);
    const float w = static_cast<float>(input_.screen_width()), h = static_cast<float>(input_.screen_height());

    // Pause: Escape and start toggle through the scene's own controls; losing the focus only pauses.
    SceneObject* resume = button_calling(host, kResumeOperation);
    SceneObject* pause = resume ? nullptr : button_calling(host, kPauseOperation);
    if (focus_lost_ && pause) tap(*pause);
    else if (pause_ && (resume || pause)) tap(resume ? *resume : *pause);
    if (action_ && !resume)
        if (SceneObject* a = action_control(host, pause != nullptr)) tap(*a);
    if (light_ && !resume)
        if (SceneObject* l = button_calling(host, kLightOperation, kLightScript)) tap(*l);
    if (map_ && !resume)
        if (SceneObject* m = button_acting_on(host, kMapScript)) tap(*m);
    pause_ = action_ = light_ = map_ = focus_lost_ = false;

    // Walking: a finger held at a fixed point of the left half, offset the way
    // the player walks; the controllers take only its direction.
    const Vec2 dir = focused_ ? walk_direction() : Vec2(0.0f);
    // The finger lands on its point first and moves off it the next frame:
    // the controller measures the walk from where a finger touched down.
    if (dir != Vec2(0.0f)) {
        if (!walking_) {
            walk_from_ = {w * 0.2f, h * 0.5f};
            input_.hold_finger(kWalkFinger, walk_from_);
        } else {
            input_.hold_finger(kWalkFinger, walk_from_ + dir * (h * 0.4f));
        }
        walking_ = true;
    } else if (walking_) {
        input_.lift_finger(kWalkFinger);
        walking_ = false;
    }

    // Looking: the mouse looks while the game plays (a pause control is up and
    // the pause overlay is not) and the window has focus; elsewhere it points.
    mouse_looking_ = focused_ && pause != nullptr;
    input_.set_mouse_look(mouse_looking_);
    Vec2 look = mouse_looking_ ? mouse_look_ : Vec2(0.0f);
    mouse_look_ = Vec2(0.0f);
    for (const auto& [id, s] : sticks_) look += dead_zoned(s.right) * (kStickLookSpeed * dt);
    const bool pad_looking = std::any_of(sticks_.begin(), sticks_.end(), [](const auto& p) { return dead_zoned(p.second.right) != Vec2(0.0f); });
    if (focused_ && (mouse_looking_ || pad_looking)) {
        if (!looking_) look_at_ = {w * 0.75f, h * 0.5f};  // a finger's first frame is its touch-down, never a turn
        else look_at_ += look;
        looking_ = true;
        input_.hold_finger(kLookFinger, look_at_);
    } else if (looking_) {
        input_.lift_finger(kLookFinger);
        looking_ = false;
    }
}

}  // namespace he
