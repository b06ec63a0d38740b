// The runner's command line: flags, their checks and the usage text.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "runner/input_timeline.h"
#include "runner/runner.h"

#include "runner/command_line.h"

namespace he {

// Turns the runner's arguments into checked RunOptions, and supplies the usage text, the version
// line and the length of a run. parse_run_args takes the flags one by one from CommandLine and
// stops at the first fault. Rules between flags are checked after the loop, because flags may come
// in any order. run_length later combines the options with the timeline's last event into a frame
// count. The usage text repeats flags, defaults and exit codes set elsewhere, so a change to those
// has to be made here too.
std::string run_usage() {
    return "usage: haunted-runner (--scene FILE | --build FILE [--index N]) [--frames N | --seconds S]\n"
           "                      [--fps 60] [--seed N] [--timeline FILE] [--dump FILE|-] [--quiet]\n"
           "                      [--screenshot T:FILE]... [--size WxH] [--content DIR]\n"
           "       haunted-runner --help | --version\n"
           "\n"
           "Every value may also be written --flag=value.\n"
           "Runs the scene host without a window at a fixed frame rate and dumps the state at the end.\n"
           "\n"
           "  --scene FILE     load one scene file\n"
           "  --build FILE     load a build list and start at its scene --index (default 0)\n"
           "  --frames N       run N frames\n"
           "  --seconds S      run S real seconds, rounded up to whole frames\n"
           "                   (default: 1 s, or until the timeline's last event is due)\n"
           "  --fps F          frames per second; every frame lasts 1/F s (default 60)\n"
           "  --seed N         seed of the host's random source (default 0)\n"
           "  --timeline FILE  replay the input timeline in FILE (docs/runner.md)\n"
           "  --dump FILE|-    write the final state as JSON to FILE, or to stdout with -\n"
           "  --quiet          print neither the log nor the summary line on stderr\n"
           "  --screenshot T:FILE  once the game clock reaches T seconds, write the frame as a PNG\n"
           "                   to FILE (may be given several times)\n"
           "  --size WxH       screen size the scene is laid out and drawn at (default: the\n"
           "                   timeline's screen, 1280x720 without one)\n"
           "  --content DIR    the content folder paths stay inside; screenshots read the font there (default:\n"
           "                   beside the executable, then the installed data folder)\n"
           "  --help           show this text and exit\n"
           "  --version        show the version and exit\n"
           "\n"
           "Exit status: 0 after a run, 1 when an input file has problems (all are listed), 2 on a bad command line.\n";
}

namespace {
// True only if the whole text is one number that fits T. "12x" leaves a rest and fails, yet `out`
// may then hold 12, so callers must not use it after false. from_chars also refuses an empty text,
// leading spaces and a plus sign. For double it accepts "inf" and "nan", which is why callers add
// isfinite.
template <class T>
bool parse_number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

std::string version_line(const std::string& program) { return program + " " + HE_VERSION + "\n"; }

ParsedRunArgs parse_run_args(const std::vector<std::string>& args) {
    ParsedRunArgs parsed;
    RunOptions o;
    bool index_given = false;
    // Returns a copy of `parsed` with the message set. Options are still empty at that point, as
    // they are filled only after the last check.
    auto bad = [&](std::string why) {
        parsed.error = std::move(why);
        return parsed;
    };
    CommandLine line(args);
    while (line.next()) {
        const std::string& flag = line.flag();
        // Ends parsing at once, so no scene is needed and later flags are not looked at: "--help
        // --bogus" shows the help, while "--bogus --help" is an error.
        if (flag == "--help" || flag == "--version") {
            (flag == "--help" ? parsed.help : parsed.version) = true;
            return parsed;
        }
        if (flag == "--quiet") {
            if (const auto none = line.no_value(); !none) return bad(none.error());
            o.quiet = true;
            continue;
        }
        // Checked before a value is asked for, so a mistyped flag is reported as unknown and not
        // as lacking a value. A new flag needs an entry here and a branch below; with the entry
        // alone it would be accepted and ignored.
        static const char* const kValued[] = {"--scene", "--build",    "--index", "--frames",     "--seconds", "--fps",
                                              "--seed",  "--timeline", "--dump",  "--screenshot", "--size", "--content"};
        bool known = false;
        for (const char* k : kValued) known = known || flag == k;
        if (!known) return bad(std::string("unknown argument '") + line.written() + "'");
        const auto given = line.value();
        if (!given) return bad(given.error());
        const std::string& value = *given;

        // A repeated flag overwrites the earlier value, except --screenshot, which adds to the
        // list.
        if (flag == "--scene") {
            o.scene_file = value;
        } else if (flag == "--build") {
            o.build_file = value;
        } else if (flag == "--content") {
            o.content_dir = value;
        } else if (flag == "--timeline") {
            o.timeline_file = value;
        } else if (flag == "--dump") {
            o.dump_path = value;
        } else if (flag == "--index") {
            // build_index cannot show whether the flag was given, since 0 is also its default.
            // This lets "--index 0" without --build be refused.
            index_given = true;
            if (!parse_number(value, o.build_index) || o.build_index < 0) return bad("--index needs a whole number 0 or more, got '" + value + "'");
        } else if (flag == "--frames") {
            int64_t n = 0;
            // 0 is valid: the scene is loaded and the state can be dumped without a single step.
            if (!parse_number(value, n) || n < 0) return bad("--frames needs a whole number 0 or more, got '" + value + "'");
            o.frames = n;
        } else if (flag == "--seconds") {
            double s = 0;
            // isfinite is what stops "nan", which passes both comparisons. With the limit and the
            // highest --fps a run is 1e7 * 10000 = 1e11 frames, well inside int64_t.
            if (!parse_number(value, s) || !std::isfinite(s) || s < 0 || s > kMaxRunSeconds)
                return bad("--seconds needs a number from 0 to 10000000, got '" + value + "'");
            o.seconds = s;
        } else if (flag == "--fps") {
            // The lower limit also keeps the frame length 1.0 / fps from dividing by zero.
            if (!parse_number(value, o.fps) || o.fps < 1 || o.fps > 10000) return bad("--fps needs a whole number from 1 to 10000, got '" + value + "'");
        } else if (flag == "--screenshot") {
            // Splits at the first colon, so the file name may contain more: "2.5:a:b.png" is time
            // 2.5 and file "a:b.png". A colon at the very end means no file name and is refused.
            const auto colon = value.find(':');
            ScreenshotRequest shot;
            if (colon == std::string::npos || !parse_number(value.substr(0, colon), shot.time) || !std::isfinite(shot.time) ||
                shot.time < 0 || shot.time > kMaxRunSeconds || colon + 1 == value.size())
                return bad("--screenshot needs TIME:FILE with a time 0 or more in game seconds, got '" + value + "'");
            shot.file = value.substr(colon + 1);
            o.screenshots.push_back(std::move(shot));
        } else if (flag == "--size") {
            const auto x = value.find('x');
            int w = 0, h = 0;
            // "1280x720" gives 1280 and 720; in "1280x720x2" the second part "720x2" is not a
            // whole number and fails. Width and height are set together, and run replaces the
            // timeline's screen only when it has both.
            if (x == std::string::npos || !parse_number(value.substr(0, x), w) || !parse_number(value.substr(x + 1), h) ||
                w < 1 || h < 1 || w > 16384 || h > 16384)
                return bad("--size needs WIDTHxHEIGHT in whole pixels from 1 to 16384, got '" + value + "'");
            o.width = w;
            o.height = h;
        } else if (flag == "--seed") {
            // The range comes from the uint32_t type: parse_number fails on "-1" and on
            // "4294967296".
            if (!parse_number(value, o.seed)) return bad("--seed needs a whole number from 0 to 4294967295, got '" + value + "'");
        }
    }
    // The two are equal when both paths are empty or both are given, and either case is wrong. An
    // empty path counts as not given.
    if (o.scene_file.empty() == o.build_file.empty()) return bad("give exactly one of --scene and --build");
    if (index_given && o.build_file.empty()) return bad("--index goes with --build");
    if (o.frames && o.seconds) return bad("give at most one of --frames and --seconds");
    parsed.options = std::move(o);
    return parsed;
}

int64_t run_length(const RunOptions& o, double last_event_time) {
    // Taken as it is, even if timeline events fall later; run then mentions those in its summary.
    if (o.frames) return *o.frames;
    // Rounding up to whole frames, with a little slack so 5 s at 60 fps is 300 frames, not 301.
    auto frames_for = [&](double seconds) { return static_cast<int64_t>(std::ceil(seconds * o.fps - 1e-6)); };
    // A part of a frame counts as a whole one: 0.01 s at 60 fps is 0.6 and gives 1 frame, while 0
    // s gives 0.
    if (o.seconds) return frames_for(*o.seconds);
    double last = last_event_time;
    // At time scale 1 game time keeps pace with real time, so the last picture is due by then.
    for (const ScreenshotRequest& s : o.screenshots) last = std::max(last, s.time);
    // One second is the minimum. At 60 fps a last event at 0.25 s still gives 60 frames, and one
    // at 2.51 s gives 150.6, rounded up to 151.
    return std::max<int64_t>(frames_for(1.0), frames_for(last));
}

}  // namespace he
