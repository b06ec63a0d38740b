/*
 * Turns the game's argument list into a ParsedGameArgs and supplies the usage text. Parsing runs
 * left to right through a CommandLine reader and stops at the first help or version flag or the
 * first mistake, so at most one of help, version and error is set. Mistakes come back as text in
 * the result, leaving the caller to print them and choose the exit status.
 */
#include "app/game_options.h"

#include "runner/command_line.h"

namespace he {

namespace {
// Digits only, so a sign, a space or an empty text is refused before std::stoull could throw or
// accept it. Ten characters at most keeps the value, up to 9999999999, well inside unsigned long
// long; the range check then refuses 4294967296 and above. The length limit counts leading zeros
// too: 00000000001 fails. On failure seed keeps its old value.
bool parse_seed(const std::string& text, uint32_t& seed) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10) return false;
    const unsigned long long v = std::stoull(text);
    if (v > 0xffffffffULL) return false;
    seed = static_cast<uint32_t>(v);
    return true;
}
}  // namespace

// The flags and exit statuses are written out by hand here, so a change to parse_game_args or to
// the kGame constants needs the same change in this text.
std::string game_usage() {
    return "usage: haunted-escape [--build FILE] [--content DIR] [--fullscreen] [--record FILE] [--mouse-touch] [--debug-lines] [--seed N]\n"
           "       haunted-escape --help | --version\n"
           "\n"
           "Plays the game in a window, from the first scene of the build list.\n"
           "Keys, mouse and gamepad: see docs/desktop-controls.md (also on the menu).\n"
           "\n"
           "  --build FILE   the build list to play (default: the content folder's build.json)\n"
           "  --content DIR  the content folder (default: beside the executable, then the installed data folder)\n"
           "  --fullscreen   start in fullscreen (F11 or Alt+Return toggles it)\n"
           "  --record FILE  write this play's input to FILE as a timeline, with each frame's duration, so\n"
           "                 haunted-runner --build ... --timeline FILE replays the same run (docs/runner.md)\n"
           "  --mouse-touch  drag with the left mouse button as a finger, to try the touch controls\n"
           "  --debug-lines  start with the scene's debug lines shown (F3 toggles them)\n"
           "  --seed N       replay a launch's random draws (the loot layout...); by default each launch draws afresh\n"
           "  --help         show this text and exit\n"
           "  --version      show the version and exit\n"
           "\n"
           "Values may also be written --flag=value.\n"
           "Exit status: 0 after play, 1 when the content has problems, 2 on a bad command line,\n"
           "3 when there is no display to open a window on.\n";
}

ParsedGameArgs parse_game_args(const std::vector<std::string>& args) {
    ParsedGameArgs parsed;
    GameOptions& o = parsed.options;
    CommandLine line(args);
    while (line.next()) {
        const std::string& flag = line.flag();
        if (flag == "--help" || flag == "--version") {
            (flag == "--help" ? parsed.help : parsed.version) = true;
            // Later arguments are not looked at: "--help --bogus" gives help, while "--bogus
            // --help" gives the error.
            return parsed;
        }
        // Null means the flag is not a plain switch and is left to the branches below.
        bool* switched = flag == "--mouse-touch"   ? &o.mouse_touch
                         : flag == "--debug-lines" ? &o.debug_lines
                         : flag == "--fullscreen"  ? &o.fullscreen
                                                   : nullptr;
        if (switched) {
            if (const auto none = line.no_value(); !none) {
                parsed.error = none.error();
                return parsed;
            }
            *switched = true;
        } else if (flag == "--build" || flag == "--content" || flag == "--record") {
            // A reference to the chosen option, so a repeated flag overwrites the earlier value
            // and the last one wins.
            std::string& target = flag == "--build" ? o.build : flag == "--content" ? o.content : o.record;
            const auto value = line.value();
            if (!value) {
                parsed.error = value.error();
                return parsed;
            }
            target = *value;
        } else if (flag == "--seed") {
            const auto text = line.value();
            if (!text) {
                parsed.error = text.error();
                return parsed;
            }
            if (!parse_seed(*text, o.seed)) {
                parsed.error = std::string("--seed takes a whole number from 0 to 4294967295, not '") + *text + "'";
                return parsed;
            }
            // Kept apart from the number because 0 is a valid seed.
            o.seeded = true;
        } else {
            parsed.error = std::string("unknown argument '") + line.written() + "'";
            return parsed;
        }
    }
    return parsed;
}

}  // namespace he
