/*
 * Tests candidate folders for a build.json and returns the first that has one. A given folder is
 * the sole candidate; otherwise the one near the executable comes before the compiled-in one, and
 * a failure lists the places tried.
 */
#include "platform/content_dir.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace he {

namespace {
namespace fs = std::filesystem;

bool holds_content(const fs::path& dir) {
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined counts as no content instead of
    // throwing.
    return fs::is_regular_file(dir / "build.json", ec);
}

// The executable's own folder; empty when the system cannot say.
fs::path executable_dir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    // The path copies the string, which SDL leaves to the caller to free.
    fs::path dir(base);
    SDL_free(base);
    return dir;
}
}  // namespace

Result<std::string> find_content_dir(const std::string& given) {
    // An explicit folder is the player's word: no silent fallback when it is wrong.
    if (!given.empty()) {
        if (holds_content(given)) return given;
        return failure(std::string("the content folder '") + given + "' has no build.json");
    }
    std::vector<fs::path> places;
    // The ".." is resolved on the text alone: /opt/game/bin/ leads to /opt/game/share/ plus the
    // game's name.
    if (fs::path exe = executable_dir(); !exe.empty()) places.push_back((exe / ".." / "share" / HE_GAME_NAME).lexically_normal());
    places.emplace_back(HE_INSTALLED_CONTENT_DIR);
    for (const fs::path& p : places)
        if (holds_content(p)) return p.string();
    std::string error = "no content folder found (looked for build.json in";
    for (size_t i = 0; i < places.size(); ++i) {
        error += i ? ", '" : " '";
        error += places[i].string();
        error += "'";
    }
    error += "); name one with --content DIR";
    return failure(std::move(error));
}

}  // namespace he
