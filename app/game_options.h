#pragma once
// The game's command line (haunted-escape --help), taken apart with the same
// reader as the runner's, so both accept --flag value and --flag=value.

#include <cstdint>
#include <string>
#include <vector>

namespace he {

// Exit statuses of the game, so a launcher (scripts/play.sh) can tell a
// missing display from content that does not load.
inline constexpr int kGameOk = 0;
inline constexpr int kGameBadContent = 1;  // the build list, a scene or the font has problems (listed on stderr)
inline constexpr int kGameBadFlags = 2;    // the command line itself is wrong
inline constexpr int kGameNoDisplay = 3;   // no window could be opened where a player would see it

struct GameOptions {
    std::string content;  // --content: empty to look beside the executable, then in the installed data folder
    std::string build;    // --build: empty for the content folder's build.json
    std::string record;   // --record: where this play's input goes as a runner timeline, none when empty
    bool mouse_touch = false;
    bool debug_lines = false;
    bool fullscreen = false;
    bool seeded = false;  // --seed given: replay a launch's random draws
    uint32_t seed = 0;
};

struct ParsedGameArgs {
    GameOptions options;
    bool help = false;
    bool version = false;
    std::string error;  // set when the command line is wrong
};

ParsedGameArgs parse_game_args(const std::vector<std::string>& args);
std::string game_usage();

}  // namespace he
