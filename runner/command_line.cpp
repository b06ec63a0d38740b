/*
 * Steps through the arguments, splitting off any inline value so that callers compare bare flags
 * and then ask for a value or insist on none.
 */
#include "runner/command_line.h"

namespace he {

bool CommandLine::next() {
    if (started_) ++at_;
    started_ = true;
    if (at_ >= args_.size()) return false;
    flag_ = args_[at_];
    inline_value_.reset();
    if (auto eq = flag_.find('='); flag_.rfind("--", 0) == 0 && eq != std::string::npos) {
        inline_value_ = flag_.substr(eq + 1);
        flag_.resize(eq);
    }
    if (flag_ == "-h") flag_ = "--help";
    return true;
}

// May move on to the following argument, so call it once per flag; next() then continues after the
// value.
Result<std::string> CommandLine::value() {
    std::string out;
    if (inline_value_) out = *inline_value_;
    else if (at_ + 1 < args_.size()) out = args_[++at_];
    if (out.empty()) return failure(flag_ + " needs a value");
    return out;
}

Result<void> CommandLine::no_value() const {
    if (inline_value_) return failure(flag_ + " takes no value");
    return {};
}

}  // namespace he
