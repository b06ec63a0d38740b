// The runner's loop: load everything (reporting every problem of every
// file at once), run the frames, dump the state.

#include "core/runner.h"

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"

#include <cstdio>
#include <fstream>
#include <ostream>

#include "core/host.h"
#include "core/input_timeline.h"
#include "core/state_dump.h"

namespace he {

namespace {
constexpr const char* kProgram = "haunted-runner";

// Echoes log entries past `from` to `err`, as the log itself would on stderr.
size_t echo_log(const Log& log, size_t from, std::ostream& err, bool quiet) {
    const auto& entries = log.entries();
    if (!quiet)
        for (size_t i = from; i < entries.size(); ++i) {
            err << '[' << to_string(entries[i].level) << "] " << entries[i].text;
            if (!entries[i].context.empty()) err << " (" << entries[i].context << ')';
            err << '\n';
        }
    return entries.size();
}

std::string plural(size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// Loads the scene the options name into the host, adding problems on failure.
void load_start_scene(Host& host, const RunOptions& o, Problems& problems) {
    std::string scene_path = o.scene_file;
    if (!o.build_file.empty()) {
        if (!host.build_list().load(o.build_file, problems)) return;
        auto path = host.build_list().scene_path(o.build_index);
        if (!path) {
            problems.add({o.build_file, 0, 0, "", "scenes",
                          "no scene at build index " + std::to_string(o.build_index) + " (the list has " +
                              plural(host.build_list().size(), "scene") + ")"});
            return;
        }
        scene_path = *path;
    }
    Problems found = host.load_scene_file(scene_path);
    if (found.empty() && !host.scene()) found.add({scene_path, 0, 0, "", "", "the scene did not load"});
    problems.append(found);
}
}  // namespace

int run(const RunOptions& o, std::ostream& out, std::ostream& err) {
    Host host;
    // Log lines go through `err` (so a caller can capture them), not straight to stderr.
    host.log().set_echo(false);
    host.random().seed(o.seed);
    // The runner is headless and must replay exactly: sound goes to the null
    // device, which still tracks what plays, never to a sound card.
    if (Audio* audio = host.service<Audio>()) audio->set_device(std::make_unique<NullAudioDevice>());

    Problems problems;
    InputTimeline timeline;
    if (!o.timeline_file.empty()) {
        if (auto t = InputTimeline::load(o.timeline_file, problems)) timeline = std::move(*t);
    }
    // The scene is loaded even when the timeline is bad, so one attempt lists every problem.
    load_start_scene(host, o, problems);
    if (!problems.empty()) {
        err << kProgram << ": cannot run, " << plural(problems.size(), "problem") << ":\n" << problems.format();
        return kRunBadInput;
    }

    size_t logged = echo_log(host.log(), 0, err, o.quiet);
    const int64_t frames = run_length(o, timeline.last_event_time());
    const double dt = 1.0 / o.fps;
    for (int64_t i = 0; i < frames; ++i) {
        timeline.play_frame(host, dt);
        logged = echo_log(host.log(), logged, err, o.quiet);
    }

    if (!o.quiet) {
        char line[256];
        std::snprintf(line, sizeof line, "%s: %lld frames at %d fps, game time %.3f s, scene '%s', %s and %s logged\n", kProgram,
                      static_cast<long long>(frames), o.fps, host.time().now(), host.scene() ? host.scene()->name().c_str() : "",
                      plural(host.log().count(LogLevel::Error), "error").c_str(),
                      plural(host.log().count(LogLevel::Warning), "warning").c_str());
        err << line;
        if (timeline.pending() > 0)
            err << kProgram << ": " << plural(timeline.pending(), "timeline event") << " came after the last frame and did not happen\n";
    }

    if (!o.dump_path.empty()) {
        const std::string text = format_state(dump_state(host));
        if (o.dump_path == "-") {
            out << text;
        } else {
            std::ofstream file(o.dump_path, std::ios::binary);
            file << text;
            if (!file) {
                err << kProgram << ": cannot write the dump to '" << o.dump_path << "'\n";
                return kRunBadInput;
            }
        }
    }
    return kRunOk;
}

int run_command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedRunArgs parsed = parse_run_args(args);
    if (parsed.help) {
        out << run_usage();
        return kRunOk;
    }
    if (!parsed.options) {
        err << kProgram << ": " << parsed.error << "\n\n" << run_usage();
        return kRunBadFlags;
    }
    return run(*parsed.options, out, err);
}

}  // namespace he
