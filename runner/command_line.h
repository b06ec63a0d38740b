#pragma once
// Walks a command line the way both programs take it: flags start with --,
// a value follows as the next argument or after '=' (--size=320x180), and
// -h is --help. One reader, so the game and the runner agree on the form.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/result.h"

namespace he {

class CommandLine {
public:
    explicit CommandLine(std::vector<std::string> args) : args_(std::move(args)) {}

    // Moves to the next argument; false at the end. flag() is then the argument
    // without any "=value", and -h reads as --help.
    bool next();
    const std::string& flag() const { return flag_; }
    // The argument as written, for error messages.
    const std::string& written() const { return args_[at_]; }

    // The flag's value, from after '=' or the next argument; a problem when
    // there is none or it is empty.
    Result<std::string> value();
    // For a flag that takes no value: a problem when "=value" was written.
    Result<void> no_value() const;

private:
    std::vector<std::string> args_;
    size_t at_ = 0;
    bool started_ = false;
    std::string flag_;
    std::optional<std::string> inline_value_;
};

}  // namespace he
