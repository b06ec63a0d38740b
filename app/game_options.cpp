#include "app/game_options.h"

#include "core/command_line.h"

namespace he {

std::string game_usage() {
    return "usage: haunted-escape [--build FILE] [--content DIR] [--fullscreen] [--record FILE] [--mouse-touch] [--debug-lines]\n"
           "       haunted-escape --help | --version\n"
           "\n"
           "Plays the game in a window, from the first scene of the build list.\n"
           "Keys, mouse and gamepad: see docs/controls.md (also on the menu).\n"
           "\n"
           "  --build FILE   the build list to play (default: the content folder's build.json)\n"
           "  --content DIR  the content folder (default: beside the executable, then the installed data folder)\n"
           "  --fullscreen   start in fullscreen (F11 or Alt+Return toggles it)\n"
           "  --record FILE  write this play's input to FILE as a timeline, with each frame's duration, so\n"
           "                 haunted-runner --build ... --timeline FILE replays the same run (docs/runner.md)\n"
           "  --mouse-touch  drag with the left mouse button as a finger, to try the touch controls\n"
           "  --debug-lines  start with the scene's debug lines shown (F3 toggles them)\n"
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
            return parsed;
        }
        bool* switched = flag == "--mouse-touch"   ? &o.mouse_touch
                         : flag == "--debug-lines" ? &o.debug_lines
                         : flag == "--fullscreen"  ? &o.fullscreen
                                                   : nullptr;
        if (switched) {
            if (!line.no_value(parsed.error)) return parsed;
            *switched = true;
        } else if (flag == "--build" || flag == "--content" || flag == "--record") {
            std::string& value = flag == "--build" ? o.build : flag == "--content" ? o.content : o.record;
            if (!line.value(value, parsed.error)) return parsed;
        } else {
            parsed.error = std::string("unknown argument '") + line.written() + "'";
            return parsed;
        }
    }
    return parsed;
}

}  // namespace he
