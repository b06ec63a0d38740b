// haunted-runner: the scene host without a window (docs/runner.md).

#include <iostream>
#include <string>
#include <vector>

#include "core/runner.h"
#include "platform/offscreen_renderer.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Screenshots draw offscreen; the context opens, and the content folder is
    // looked for, on the first one only.
    const he::ParsedRunArgs parsed = he::parse_run_args(args);
    he::LazyScreenshotWriter screenshots(parsed.options ? parsed.options->content_dir : std::string());
    return he::run_command_line(args, std::cout, std::cerr, &screenshots);
}
