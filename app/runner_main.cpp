// haunted-runner: the scene host without a window (docs/runner.md).

#include <iostream>
#include <string>
#include <vector>

#include "core/runner.h"
#include "platform/offscreen_renderer.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Screenshots draw offscreen; the context opens on the first one only.
    he::LazyScreenshotWriter screenshots(HE_DEFAULT_CONTENT_DIR);
    return he::run_command_line(args, std::cout, std::cerr, &screenshots);
}
