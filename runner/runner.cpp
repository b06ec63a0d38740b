// The runner's loop: load everything (reporting every problem of every
// file at once), run the frames, dump the state.

#include "runner/runner.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/host.h"
#include "runner/input_timeline.h"
#include "runner/screenshot_writer.h"
#include "runner/state_dump.h"

namespace he {

namespace {
constexpr const char* kProgram = "haunted-runner";

// Echoes log entries from serial `from` on to `err`, as the log itself would
// on stderr; returns the serial to start from next time.
uint64_t echo_log(const Log& log, uint64_t from, std::ostream& err, bool quiet) {
    if (!quiet)
        for (const LogEntry& e : log.entries()) {
            if (e.serial < from) continue;
            err << '[' << to_string(e.level) << "] " << e.text;
            if (!e.context.empty()) err << " (" << e.context << ')';
            err << '\n';
        }
    return log.next_serial();
}

std::string plural(size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// Loads the scene the options name into the host, adding problems on failure.
void load_start_scene(Host& host, const RunOptions& o, Problems& problems) {
    std::string scene_path = o.scene_file;
    if (!o.build_file.empty()) {
        if (!host.build_list().load(o.build_file, problems)) return;
        auto path = host.build_list().scene_path(o.build_index);
        if (!path) {
            problems.add(host.build_list().problem("no scene at build index " + std::to_string(o.build_index) +
                                                   " (the list has " + plural(host.build_list().size(), "scene") + ")"));
            return;
        }
        scene_path = *path;
    }
    Problems found = host.load_scene_file(scene_path);
    if (found.empty() && !host.scene()) found.add({scene_path, 0, 0, "", "", "the scene did not load"});
    problems.append(found);
}

// Takes the screenshots whose time the game clock has reached; false when one could not be written.
bool take_due_screenshots(Host& host, const std::vector<ScreenshotRequest>& shots, size_t& next, ScreenshotWriter& writer,
                          std::ostream& err) {
    bool ok = true;
    while (next < shots.size() && shots[next].time <= host.time().now() + 1e-6) {
        const ScreenshotRequest& shot = shots[next++];
        const Result<void> written = writer.write_screenshot(host, host.input().screen_width(), host.input().screen_height(), shot.file);
        if (!written) {
            err << kProgram << ": screenshot at " << shot.time << " s to '" << shot.file << "' failed: " << written.error() << '\n';
            ok = false;
        }
    }
    return ok;
}
}  // namespace

int run(const RunOptions& o, std::ostream& out, std::ostream& err, ScreenshotWriter* writer) {
    if (!o.screenshots.empty() && !writer) {
        err << kProgram << ": --screenshot needs a drawing back end, and this build of the runner has none\n";
        return kRunBadFlags;
    }
    Host host;
    if (!o.content_dir.empty()) host.set_content_folder(o.content_dir);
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
    if (o.width && o.height) timeline.set_screen_size(*o.width, *o.height);
    // The scene is loaded even when the timeline is bad, so one attempt lists every problem.
    load_start_scene(host, o, problems);
    if (!problems.empty()) {
        err << kProgram << ": cannot run, " << plural(problems.size(), "problem") << ":\n" << problems.format();
        return kRunBadInput;
    }

    // Taken in the order of their times; equal times keep the command line's order.
    std::vector<ScreenshotRequest> shots = o.screenshots;
    std::stable_sort(shots.begin(), shots.end(), [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.time < b.time; });
    size_t next_shot = 0;
    bool shots_ok = true;

    uint64_t logged = echo_log(host.log(), 0, err, o.quiet);
    // A recorded play brings its own frame times: replayed as they were, the run is the very same.
    const std::vector<double>& recorded = timeline.frame_durations();
    const int64_t frames =
        recorded.empty() || o.frames || o.seconds ? run_length(o, timeline.last_event_time()) : static_cast<int64_t>(recorded.size());
    for (int64_t i = 0; i < frames; ++i) {
        const double dt = static_cast<size_t>(i) < recorded.size() ? recorded[static_cast<size_t>(i)] : 1.0 / o.fps;
        timeline.play_frame(host, dt);
        if (writer) shots_ok = take_due_screenshots(host, shots, next_shot, *writer, err) && shots_ok;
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
    // A picture never taken is always said, quiet or not: whoever asked for it is waiting for the file.
    if (next_shot < shots.size())
        err << kProgram << ": " << plural(shots.size() - next_shot, "screenshot")
            << " fell after the game clock's last frame and were not taken\n";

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
    return shots_ok ? kRunOk : kRunBadInput;
}

int run_command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, ScreenshotWriter* writer) {
    ParsedRunArgs parsed = parse_run_args(args);
    if (parsed.help || parsed.version) {
        out << (parsed.help ? run_usage() : version_line(kProgram));
        return kRunOk;
    }
    if (!parsed.options) {
        err << kProgram << ": " << parsed.error << "\n\n" << run_usage();
        return kRunBadFlags;
    }
    return run(*parsed.options, out, err, writer);
}

}  // namespace he
