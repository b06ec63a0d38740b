// haunted-runner: the scene host without a window (docs/runner.md).

#include <iostream>
#include <string>
#include <vector>

#include "core/runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return he::run_command_line(args, std::cout, std::cerr);
}
