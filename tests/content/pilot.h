#pragma once
// Plays the game as a person on a touch screen would: it runs the host frame
// by frame and gives it only touches. A thumb held on the left half walks
// (its offset from where it touched down is the direction, in the player's
// own frame), a finger dragged on the right half turns and tilts the view,
// and a tap lands on a screen button where the button is drawn. The pilot
// reads the scene to steer (where the player stands and looks, what a button
// shows) but never writes to it: nothing sets the player's position.
//
// Routes come from a LevelPlanner's copy of the level, where the house's
// doors stand open; a shut door met on the way is opened as a person would:
// the view turned onto it and its shown door button tapped. Pressing a
// button that is hidden or not interactable is a test failure.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/level_planner.h"
#include "controls/player_controller.h"
#include "core/host.h"
#include "core/physics/physics_world.h"
#include "runner/screenshot_writer.h"
#include "core/ui/button.h"
#include "core/ui/label.h"
#include "core/ui/ui_rect.h"

namespace he::testing {

class Pilot {
public:
    // `fps` may be coarse: the controller's speeds are per second of frame time.
    Pilot(Host& host, const LevelPlanner& planner, float fps) : host_(host), planner_(planner), dt_(1.0f / fps) {}

    // Screenshots go here when a writer is given; none are taken without one.
    void keep_screenshots(ScreenshotWriter* writer, std::filesystem::path folder) {
        writer_ = writer;
        folder_ = std::move(folder);
        if (writer_) std::filesystem::create_directories(folder_);
    }
    void screenshot(const std::string& name) {
        if (!writer_) return;
        const Result<void> written = writer_->write_screenshot(host_, kScreen.x, kScreen.y, (folder_ / (name + ".png")).string());
        if (!written) ADD_FAILURE() << "screenshot " << name << ": " << written.error();
    }

    // Called after every frame the pilot runs: a watcher reads what the screen shows, as a person would.
    void watch(std::function<void()> watcher) { watcher_ = std::move(watcher); }

    Host& host() const { return host_; }
    // Game seconds run so far.
    double seconds() const { return host_.time().now(); }
    SceneObject* find(const std::string& path) const { return host_.scene() ? host_.scene()->find(path) : nullptr; }
    std::string scene_name() const { return host_.scene() ? host_.scene()->name() : ""; }
    std::string label(const std::string& path) const {
        SceneObject* o = find(path);
        Label* l = o ? o->get_part<Label>() : nullptr;
        return l ? l->text() : "";
    }
    bool shown(const std::string& path) const {
        SceneObject* o = find(path);
        return o && o->active_in_hierarchy();
    }

    // Runs one frame with the fingers as they are.
    void frame() {
        InputFrame in;
        in.screen_width = static_cast<int>(kScreen.x);
        in.screen_height = static_cast<int>(kScreen.y);
        for (Finger& f : fingers_) {
            if (f.state == Finger::Up) continue;
            Touch t;
            t.finger_id = f.id;
            t.position = f.position;
            t.delta = f.state == Finger::Landing ? Vec2(0.0f) : f.position - f.reported;
            t.phase = f.state == Finger::Landing  ? TouchPhase::Began
                      : f.state == Finger::Lifting ? TouchPhase::Ended
                      : t.delta != Vec2(0.0f)      ? TouchPhase::Moved
                                                   : TouchPhase::Stationary;
            f.reported = f.position;
            f.state = f.state == Finger::Lifting ? Finger::Up : Finger::Held;
            in.touches.push_back(t);
        }
        host_.step(dt_, std::move(in));
        if (watcher_) watcher_();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Runs frames until `done` holds, for at most `timeout` game seconds (real seconds while paused).
    bool wait_until(const std::function<bool()>& done, float timeout) {
        for (float t = 0; t < timeout; t += dt_) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // A tap on the button at `path`, where it is drawn: down in one frame, up in the next.
    bool tap(const std::string& path) {
        SceneObject* o = find(path);
        Button* b = o ? o->get_part<Button>() : nullptr;
        if (!b || !o->active_in_hierarchy() || !b->interactable()) {
            ADD_FAILURE() << "pressed " << path << ", which is not a shown, interactable button";
            return false;
        }
        const Rect2 r = o->get_part<UIRect>()->screen_rect();
        Finger& f = fingers_[kTapFinger];
        f.position = (r.min + r.max) * 0.5f;
        f.state = Finger::Landing;
        frame();
        f.state = Finger::Lifting;
        frame();
        return true;
    }

    // A tap on the world, on the right half off every button: the action key's press.
    void tap_world() {
        Finger& f = fingers_[kLookFinger];
        f.position = kLookHome;
        f.state = Finger::Landing;
        frame();
        f.state = Finger::Lifting;
        frame();
    }

    // Walks the player's feet to `goal` along the planner's routes, steering
    // every frame from where the player now is; false when it stops getting
    // closer (a wall the planner does not know) or runs out of time. A walk
    // that the game ends by loading another scene (a volume on the way) ends
    // there too, the thumb lifted; true, and the caller sees the new scene.
    // With `until`, the walk also ends, true, on the frame that it holds.
    bool walk_to(Vec3 goal, float timeout = 180.0f, const std::function<bool()>& until = nullptr) {
        Finger& thumb = fingers_[kMoveFinger];
        const double start = seconds();
        double last_progress = start;
        float best = 1e9f;
        while (seconds() - start < timeout) {
            if (!find("Player") || (until && until())) {
                park();
                return true;
            }
            const Vec3 feet = player_feet();
            const std::vector<Vec3> corners = planner_.route(feet, goal);
            if (corners.empty()) {
                ADD_FAILURE() << "no route from " << describe(feet) << " to " << describe(goal);
                break;
            }
            float left = 0.0f;
            for (size_t i = 1; i < corners.size(); ++i) left += glm::length(corners[i] - corners[i - 1]);
            if (left < 0.15f) {
                park();
                return true;
            }
            if (left < best - 0.5f) {
                best = left;
                last_progress = seconds();
            } else if (seconds() - last_progress > 4.0) {
                ADD_FAILURE() << "stuck at " << describe(feet) << " on the way to " << describe(goal) << ", " << left
                              << " left; ahead: " << ahead(corners);
                break;
            }
            // The first corner not yet reached, seen from above.
            Vec3 next = corners.back();
            for (size_t i = 1; i < corners.size(); ++i)
                if (flat(corners[i] - feet) > 0.1f) {
                    next = corners[i];
                    break;
                }
            Vec3 to = next - feet;
            to.y = 0.0f;
            const float distance = glm::length(to);
            if (distance < 1e-4f) {
                frame();
                continue;
            }
            to /= distance;
            if (open_door_ahead(to)) continue;
            Placement& body = player().placement();
            const Vec3 right = body.right(), forward = body.forward();
            Vec2 local(glm::dot(to, right), glm::dot(to, forward));
            local = glm::normalize(local);
            if (thumb.state == Finger::Up) {
                thumb.position = kThumbHome;
                thumb.state = Finger::Landing;
                frame();
            }
            // A full step would pass a near corner: walk the last bit of the route at its own length.
            thumb.position = kThumbHome + local * kThumbReach;
            if (distance < speed() * dt_ && next == corners.back()) {
                frame();
                park();
                return glm::length(player_feet() - goal) < 0.5f;
            }
            frame();
        }
        park();
        return false;
    }

    // Turns the view onto `target` with drags on the right half, and checks the view got there.
    bool look_at(Vec3 target) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const Vec3 eye = camera().position();
            const Vec3 to = target - eye;
            const float want_yaw = std::atan2(to.x, to.z) * kDegrees;
            const float want_pitch = -std::atan2(to.y, std::hypot(to.x, to.z)) * kDegrees;
            const Vec3 f = player().placement().forward();
            const float yaw = std::atan2(f.x, f.z) * kDegrees;
            float turn = std::remainder(want_yaw - yaw, 360.0f);
            const float tilt = want_pitch - controller().cameraPitch;
            if (std::abs(turn) < 0.3f && std::abs(tilt) < 0.3f) return true;
            // One drag: a move of `d` pixels in a frame turns by d x sensitivity x frame time.
            const float per_pixel = controller().cameraSensitivity * dt_;
            Finger& f1 = fingers_[kLookFinger];
            f1.position = kLookHome;
            f1.state = Finger::Landing;
            frame();
            f1.position = kLookHome + Vec2(turn / per_pixel, -tilt / per_pixel);
            frame();
            frame();  // held still: the next touch-down finds no turn left over
            f1.state = Finger::Lifting;
            frame();
        }
        return false;
    }

    Vec3 player_feet() { return player().placement().position() - Vec3(0.0f, kFeetBelowOrigin, 0.0f); }
    static std::string describe(Vec3 p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
    }

private:
    struct Finger {
        enum State { Up, Landing, Held, Lifting };
        int id = 0;
        State state = Up;
        Vec2 position{0.0f};
        Vec2 reported{0.0f};
    };
    static constexpr Vec2 kScreen{1280.0f, 720.0f};
    static constexpr Vec2 kThumbHome{320.0f, 240.0f};
    static constexpr float kThumbReach = 160.0f;  // well past the dead zone (a tenth of the height)
    static constexpr Vec2 kLookHome{960.0f, 420.0f};
    static constexpr int kMoveFinger = 0, kLookFinger = 1, kTapFinger = 2;
    static constexpr float kDegrees = 57.29577951f;
    // Near enough to a door ahead that its prompt shows when looked at.
    static constexpr float kDoorReach = 1.6f;

    static float flat(Vec3 v) { return std::hypot(v.x, v.z); }

    // A shut door the walk is heading into, within the look ray's reach: the
    // thumb lifted, the view turned onto it, its button tapped once shown.
    // True when a door was opened; each door is tried once.
    bool open_door_ahead(Vec3 heading) {
        static constexpr struct {
            const char* tag;
            const char* button;
        } kDoors[] = {{"door_1", "HUD/Doorbtn1"},   {"doorS_2", "HUD/Doorbtn2"},   {"doorS_2_1", "HUD/Doorbtn3"},
                      {"doorS_2_2", "HUD/Doorbtn4"}, {"doorS_3_1", "HUD/Doorbtn5"}};
        const Vec3 eye = camera().position();
        const auto hit = host_.service<PhysicsWorld>()->raycast(eye, heading, kDoorReach);
        if (!hit) return false;
        for (const auto& door : kDoors) {
            if (hit->object->tag() != door.tag || !opened_.insert(door.tag).second) continue;
            park();
            if (!look_at(hit->point)) ADD_FAILURE() << "could not turn onto " << door.tag;
            if (!wait_until([&] { return shown(door.button); }, 1.0f)) {
                ADD_FAILURE() << door.button << " not shown at " << door.tag << "; the prompt reads '" << label("HUD/Prompt") << "'";
                return false;
            }
            return tap(door.button);
        }
        return false;
    }

    // What the eye sees toward the route's next corner, for a report of a stuck walk.
    std::string ahead(const std::vector<Vec3>& corners) {
        if (corners.size() < 2) return "no corner";
        const Vec3 eye = camera().position();
        Vec3 to = corners[1] - player_feet();
        to.y = 0.0f;
        const auto hit = host_.service<PhysicsWorld>()->raycast(eye, to, 3.0f);
        return hit ? hit->object->path() + " at " + std::to_string(hit->distance) : "nothing within 3";
    }

    // The thumb back where it touched down (no walk), then lifted.
    void park() {
        Finger& thumb = fingers_[kMoveFinger];
        if (thumb.state == Finger::Up) return;
        thumb.position = kThumbHome;
        frame();
        thumb.state = Finger::Lifting;
        frame();
    }

    SceneObject& player() const { return *host_.scene()->find("Player"); }
    Placement& camera() const { return host_.scene()->find("Player/Camera")->placement(); }
    PlayerController& controller() const { return *player().get_part<PlayerController>(); }
    float speed() const { return controller().moveSpeed; }

    Host& host_;
    const LevelPlanner& planner_;
    float dt_;
    Finger fingers_[3] = {{0}, {1}, {2}};
    ScreenshotWriter* writer_ = nullptr;
    std::filesystem::path folder_;
    std::set<std::string> opened_;  // tags of the doors already opened
    std::function<void()> watcher_;
};

}  // namespace he::testing
