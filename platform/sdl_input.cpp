/*
 * Turns SDL events into one input frame at a time. Handling an event only changes stored state:
 * fingers that are down sit in a map by key, lifted ones wait in a list, and key codes and mouse
 * movement pile up. Taking a frame drains those and works out each touch's phase from what the
 * previous frame was told. Mouse drags, held fingers and taps go through the same down, move and
 * up steps as real touches, so they share one set of ids.
 */
#include "platform/sdl_input.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace he {

// Space is 32, just outside the printable test below, and the arrows lie far above it, so they
// need cases of their own.
int host_key_code(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE: return key::Backspace;
        case SDLK_TAB: return key::Tab;
        case SDLK_RETURN: return key::Return;
        case SDLK_ESCAPE: return key::Escape;
        case SDLK_SPACE: return key::Space;
        case SDLK_UP: return key::UpArrow;
        case SDLK_DOWN: return key::DownArrow;
        case SDLK_RIGHT: return key::RightArrow;
        case SDLK_LEFT: return key::LeftArrow;
        default: break;
    }
    // SDL's codes for printable keys are their lower-case ASCII, as the host's are.
    if (k > 32 && k < 127) return static_cast<int>(k >= 'A' && k <= 'Z' ? k - 'A' + 'a' : k);
    return 0;
}

SdlInput::SdlInput(SDL_Window* window) : window_(window) {
    if (window_) SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

void SdlInput::set_screen_size(int width, int height) {
    // At least 1 each way, so a window shrunk to nothing still gives frames a usable size.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

// On a 1280 x 720 screen (0.5, 0.25) becomes (640, 540): y is flipped to count from the bottom.
Vec2 SdlInput::to_pixels(float nx, float ny) const {
    // SDL measures touches from the window's top-left corner, 0..1 on each side.
    return {nx * static_cast<float>(width_), (1.0f - ny) * static_cast<float>(height_)};
}

// A window 1280 points wide with a 2560 pixel drawable gives 2. Without a window both sizes are
// the same and the scale is 1.
Vec2 SdlInput::point_scale() const {
    int w = width_, h = height_;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    // Mouse positions are in window points; on a high-density screen the drawable has more pixels.
    return {static_cast<float>(width_) / static_cast<float>(std::max(w, 1)), static_cast<float>(height_) / static_cast<float>(std::max(h, 1))};
}

Vec2 SdlInput::mouse_pixels(int x, int y) const {
    const Vec2 s = point_scale();
    return {static_cast<float>(x) * s.x, static_cast<float>(height_) - static_cast<float>(y) * s.y};
}

// Lifted fingers keep their id until their end is reported; otherwise one frame could hold an old
// and a new touch under the same id. With 0 and 2 taken this gives 1.
int SdlInput::free_id() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second.id == id; }) ||
                    std::any_of(lifted_.begin(), lifted_.end(), [&](const Finger& f) { return f.id == id; });
        if (!used) return id;
    }
}

void SdlInput::finger_down(int64_t key, Vec2 at) {
    // A finger SDL reports down twice without an up: the old touch ends first.
    if (fingers_.count(key)) finger_up(key, fingers_[key].position, true);
    Finger f;
    f.id = free_id();
    f.position = f.last = at;
    fingers_[key] = f;
}

void SdlInput::finger_move(int64_t key, Vec2 at) {
    // A move for a key that is not down is dropped, so mouse motion without the button held starts
    // no touch.
    if (auto it = fingers_.find(key); it != fingers_.end()) it->second.position = at;
}

void SdlInput::finger_up(int64_t key, Vec2 at, bool cancelled) {
    auto it = fingers_.find(key);
    if (it == fingers_.end()) return;
    it->second.position = at;
    it->second.cancelled = cancelled;
    // The finger moves to the lifted list with its id and reported flag, from which the next frame
    // tells whether its Began is still owed.
    lifted_.push_back(it->second);
    fingers_.erase(it);
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                int w = e.window.data1, h = e.window.data2;
                // The event carries the size in window points, so the drawable is asked for its
                // pixels; without a window the event's numbers stand.
                if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
                set_screen_size(w, h);
                return true;
            }
            return false;
        case SDL_FINGERDOWN:
            finger_down(e.tfinger.fingerId, to_pixels(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            finger_move(e.tfinger.fingerId, to_pixels(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            finger_up(e.tfinger.fingerId, to_pixels(e.tfinger.x, e.tfinger.y), false);
            return true;
        case SDL_MOUSEMOTION: {
            // Touches already arrive as touches; SDL's mouse copies of them would press twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            mouse_ = mouse_pixels(e.motion.x, e.motion.y);
            const Vec2 s = point_scale();
            // Relative motion still arrives while the pointer is locked and its position stands still.
            mouse_delta_ += Vec2(static_cast<float>(e.motion.xrel) * s.x, -static_cast<float>(e.motion.yrel) * s.y);
            if (mouse_as_touch_) finger_move(kMouseFinger, mouse_);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            mouse_ = mouse_pixels(e.button.x, e.button.y);
            // As a touch, the left button returns here and gives no Mouse0 code, so one click is
            // not reported twice.
            if (e.button.button == SDL_BUTTON_LEFT && mouse_as_touch_) {
                if (down) finger_down(kMouseFinger, mouse_);
                else finger_up(kMouseFinger, mouse_, false);
                return true;
            }
            int code = e.button.button == SDL_BUTTON_LEFT    ? key::Mouse0
                       : e.button.button == SDL_BUTTON_RIGHT ? key::Mouse1
                       : e.button.button == SDL_BUTTON_MIDDLE ? key::Mouse2
                                                              : 0;
            if (!code) return false;
            (down ? keys_down_ : keys_up_).push_back(code);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;  // a held key is held, not pressed again
            const int code = host_key_code(e.key.keysym.sym);
            if (code) (e.type == SDL_KEYDOWN ? keys_down_ : keys_up_).push_back(code);
            else if (e.type == SDL_KEYDOWN) other_keys_.push_back(e.key.keysym.sym);
            return true;
        }
        default:
            return false;
    }
}

void SdlInput::poll_events(const std::function<bool(const SDL_Event&)>& first) {
    // Cleared at the start of a poll, not when a frame is taken, so the list can still be read
    // after the frame until the next poll.
    other_keys_.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!first || !first(e)) handle(e);
}

InputFrame SdlInput::poll_frame() {
    poll_events();
    return take_frame();
}

InputFrame SdlInput::take_frame() {
    InputFrame f;
    f.screen_width = width_;
    f.screen_height = height_;
    f.mouse_position = mouse_look_ ? Vec2(static_cast<float>(width_) / 2, static_cast<float>(height_) / 2) : mouse_;
    f.mouse_delta = mouse_delta_;
    // Movement adds up over all motion events of a frame and is handed out once.
    mouse_delta_ = Vec2(0.0f);
    // The frame's lists are new and empty, so swapping also empties the stored ones.
    f.keys_down.swap(keys_down_);
    f.keys_up.swap(keys_up_);

    std::vector<Finger> still_lifted;
    for (Finger& l : lifted_) {
        if (!l.reported) {
            // Down and up within one frame: scripts see the Began now and the end next frame.
            f.touches.push_back({l.id, TouchPhase::Began, l.position, Vec2(0.0f)});
            // With the flag set, the next frame takes the other path and reports Ended or
            // Cancelled, and only then is the finger dropped and its id free.
            l.reported = true;
            l.last = l.position;
            still_lifted.push_back(l);
            continue;
        }
        // The end carries the last stretch of movement: last reported at (100, 50) and lifted at
        // (110, 50) gives (10, 0).
        f.touches.push_back({l.id, l.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, l.position, l.position - l.last});
    }
    lifted_.swap(still_lifted);
    for (auto& [key, finger] : fingers_) {
        // The position is compared with the one the last frame gave, so several moves count as
        // one, and a finger that went away and came back is Stationary.
        TouchPhase phase = !finger.reported ? TouchPhase::Began
                           : finger.position != finger.last ? TouchPhase::Moved
                                                            : TouchPhase::Stationary;
        f.touches.push_back({finger.id, phase, finger.position, finger.reported ? finger.position - finger.last : Vec2(0.0f)});
        finger.reported = true;
        finger.last = finger.position;
    }
    // Lifted fingers were added first and the rest in key order, so sorting by id gives scripts
    // one steady order.
    std::sort(f.touches.begin(), f.touches.end(), [](const Touch& a, const Touch& b) { return a.finger_id < b.finger_id; });
    return f;
}

void SdlInput::hold_finger(int64_t key, Vec2 at) {
    if (fingers_.count(key)) finger_move(key, at);
    else finger_down(key, at);
}

void SdlInput::lift_finger(int64_t key) {
    if (auto it = fingers_.find(key); it != fingers_.end()) finger_up(key, it->second.position, false);
}

void SdlInput::tap(Vec2 at) {
    // Each tap takes a new key, one lower than the last, so two taps in one frame stay separate
    // touches instead of the second cancelling the first.
    const int64_t key = kTapFingers - next_tap_++;
    finger_down(key, at);
    finger_up(key, at, false);
}

void SdlInput::apply_cursor(const Input& input) {
    if (!window_) return;
    // Mouse look overrides whatever lock the host asks for.
    const CursorLock lock = mouse_look_ ? CursorLock::Locked : input.cursor_lock();
    // SDL is called only when the state changes, so this can run every frame.
    if (lock != applied_lock_) {
        applied_lock_ = lock;
        SDL_SetRelativeMouseMode(applied_lock_ == CursorLock::Locked ? SDL_TRUE : SDL_FALSE);
        // Any lock but None keeps the pointer in the window; relative mode is for Locked alone.
        SDL_SetWindowGrab(window_, applied_lock_ != CursorLock::None ? SDL_TRUE : SDL_FALSE);
    }
    if (input.cursor_visible() != applied_visible_) {
        applied_visible_ = input.cursor_visible();
        SDL_ShowCursor(applied_visible_ ? SDL_ENABLE : SDL_DISABLE);
    }
}

}  // namespace he
