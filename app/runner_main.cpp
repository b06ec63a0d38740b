// haunted-runner: the scene host without a window (docs/runner.md).

#include <iostream>
#include <string>
#include <vector>

#include "runner/runner.h"
#include "platform/content_dir.h"
#include "platform/offscreen_renderer.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Screenshots draw offscreen; the context opens, and the content folder is
    // looked for, on the first one only.
    const he::ParsedRunArgs parsed = he::parse_run_args(args);
    // Without --content the run takes the content folder the game would find, so
    // that an installed runner confines paths to its own installed content.
    if (parsed.options && parsed.options->content_dir.empty()) {
        if (const auto found = he::find_content_dir("")) {
            args.push_back("--content");
            args.push_back(*found);
        }
    }
    he::LazyScreenshotWriter screenshots(he::parse_run_args(args).options ? he::parse_run_args(args).options->content_dir : std::string());
    return he::run_command_line(args, std::cout, std::cerr, &screenshots);
}
