#pragma once
// The soak: the game from the menu, played by a random hand for a stretch of
// simulated time: two fingers that touch, drag and lift on either half of the
// screen, presses of buttons that are shown (so the scenes change as a player
// changes them), and now and then the ghost's kill, so deaths and the day
// counter come round. The test runs a short stretch in CI; bench/soak_bench
// runs the hour. Both read the same figures back.

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/hook_dispatch.h"
#include "core/host.h"
#include "core/random.h"
#include "core/scene_object.h"
#include "runner/state_dump.h"
#include "core/ui/button.h"

namespace he::testing {

struct SoakFigures {
    long frames = 0;
    long presses = 0;
    long kills = 0;
    long scene_changes = 0;
    size_t peak_log_entries = 0;
    size_t peak_objects = 0;
    double rss_after_warmup_mb = 0;  // resident memory once every scene has been seen
    double rss_peak_mb = 0;
    size_t errors = 0;
    size_t dump_hash = 0;  // of the state dump at the end: equal runs give equal hashes
};

inline double resident_mb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Plays `seconds` of simulated time at 60 frames a second from build index 0.
inline SoakFigures soak(const std::string& build_list, double seconds, uint32_t seed) {
    Host host;
    host.log().set_echo(false);
    host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
    SoakFigures out;
    Problems problems;
    if (!host.build_list().load(build_list, problems)) return out;
    host.load_scene_file(*host.build_list().scene_path(0));
    Random hand;
    hand.seed(seed);
    struct Finger {
        bool down = false;
        Vec2 at{0.0f};
    } fingers[2];
    const Scene* last_scene = host.scene();
    const long total = static_cast<long>(seconds * 60.0);
    for (long f = 0; f < total; ++f) {
        InputFrame in;
        for (int id = 0; id < 2; ++id) {
            Finger& finger = fingers[id];
            Touch t;
            t.finger_id = id;
            if (!finger.down && hand.range(0, 40) == 0) {
                finger.down = true;
                finger.at = {hand.range(0.0f, 1280.0f), hand.range(0.0f, 720.0f)};
                t.phase = TouchPhase::Began;
            } else if (finger.down && hand.range(0, 90) == 0) {
                finger.down = false;
                t.phase = TouchPhase::Ended;
            } else if (finger.down) {
                t.delta = {hand.range(-12.0f, 12.0f), hand.range(-12.0f, 12.0f)};
                finger.at = glm::clamp(finger.at + t.delta, Vec2(0.0f), Vec2(1279.0f, 719.0f));
                t.phase = TouchPhase::Moved;
            } else {
                continue;
            }
            t.position = finger.at;
            in.touches.push_back(t);
        }
        host.step(1.0f / 60.0f, std::move(in));
        Scene* scene = host.scene();
        if (f % 97 == 0 && scene) {
            std::vector<Button*> shown;
            for (SceneObject* o : scene->objects())
                if (Button* b = o->get_part<Button>(); b && o->active_in_hierarchy() && b->interactable()) shown.push_back(b);
            if (!shown.empty()) {
                out.presses += shown[static_cast<size_t>(hand.range(0, static_cast<int>(shown.size())))]->click() ? 1 : 0;
                host.settle();
            }
        }
        if (f % 1201 == 600 && host.scene())
            if (SceneObject* ghost = host.scene()->find("Ghost"))
                for (const auto& part : ghost->parts())
                    if (part->part_class().name() == "enemy_control") {
                        HookDispatch::call(static_cast<SceneScript&>(*part), "AttackPlayer");
                        host.settle();
                        ++out.kills;
                        break;
                    }
        if (host.scene() != last_scene) {
            last_scene = host.scene();
            ++out.scene_changes;
        }
        out.peak_log_entries = std::max(out.peak_log_entries, host.log().entries().size());
        if (host.scene()) out.peak_objects = std::max(out.peak_objects, host.scene()->objects().size());
        if (f == std::min<long>(total - 1, 60L * 60)) out.rss_after_warmup_mb = resident_mb();
        if (f % 600 == 0) out.rss_peak_mb = std::max(out.rss_peak_mb, resident_mb());
        ++out.frames;
    }
    out.rss_peak_mb = std::max(out.rss_peak_mb, resident_mb());
    out.errors = host.log().count(LogLevel::Error);
    out.dump_hash = std::hash<std::string>{}(format_state(dump_state(host)));
    return out;
}

}  // namespace he::testing
