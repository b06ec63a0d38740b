#pragma once
// The runner: the host without a window. It loads one scene file or a build
// list, replays an input timeline at a fixed frame rate and dumps the state
// at the end (docs/runner.md). The executable's main() only hands its
// arguments to run_command_line, so tests drive the very same code in-process.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace he {

class ScreenshotWriter;

// A picture to take during a run: once the game clock reaches `time`, the frame is written to `file`.
struct ScreenshotRequest {
    double time = 0.0;  // game seconds
    std::string file;   // PNG file to write
};

struct RunOptions {
    std::string scene_file;         // --scene: one scene file
    std::string build_file;         // --build: a build list ...
    int build_index = 0;            // --index: ... and the index to start at
    std::optional<int64_t> frames;  // --frames: how many frames to run
    std::optional<double> seconds;  // --seconds: or how long, in real seconds
    int fps = 60;                   // --fps: frames per real second; each frame lasts 1/fps
    uint32_t seed = 0;              // --seed: for the host's random source
    std::string timeline_file;      // --timeline: input to replay, none when empty
    std::string dump_path;          // --dump: where the final state goes ("-" for `out`), none when empty
    bool quiet = false;             // --quiet: no log lines and no summary on `err`
    std::vector<ScreenshotRequest> screenshots;  // --screenshot T:FILE, in the order given
    std::optional<int> width;       // --size WxH: the screen the host sees and the screenshots are drawn at ...
    std::optional<int> height;      // ... (default: the timeline's screen, 1280 x 720 without one)
    std::string content_dir;        // --content: the content folder paths stay inside, searched for when empty
};

// Exit codes of a run.
inline constexpr int kRunOk = 0;
inline constexpr int kRunBadInput = 1;  // a scene, build list or timeline file with problems, or an unwritable dump
inline constexpr int kRunBadFlags = 2;  // the command line itself is wrong

// A command line taken apart: options, or a wish for help, or what is wrong.
struct ParsedRunArgs {
    std::optional<RunOptions> options;
    bool help = false;
    bool version = false;
    std::string error;  // set when neither options nor help
};
// Takes apart the arguments (without the program name); checks every value and the flags' combinations.
ParsedRunArgs parse_run_args(const std::vector<std::string>& args);
// The usage text shown on --help and under a bad command line.
std::string run_usage();
// The line --version prints: the program's name and the game's version.
std::string version_line(const std::string& program);

// Frames a run of these options lasts: --frames, else --seconds rounded up
// to whole frames, else one second or until the timeline's last event or the
// last screenshot is due.
int64_t run_length(const RunOptions& options, double last_event_time);

// Runs as the options say; the dump goes to `out` when asked for "-",
// problems, log lines and the summary to `err`. Screenshots are drawn by
// `screenshots`; asking for them without a writer is a bad command line.
// Returns an exit code.
int run(const RunOptions& options, std::ostream& out, std::ostream& err, ScreenshotWriter* screenshots = nullptr);
// Parses the arguments (without the program name), then runs.
int run_command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     ScreenshotWriter* screenshots = nullptr);

}  // namespace he
