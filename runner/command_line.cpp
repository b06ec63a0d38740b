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

bool CommandLine::value(std::string& out, std::string& error) {
    if (inline_value_) {
        out = *inline_value_;
    } else if (at_ + 1 < args_.size()) {
        out = args_[++at_];
    } else {
        out.clear();
    }
    if (out.empty()) error = flag_ + " needs a value";
    return !out.empty();
}

bool CommandLine::no_value(std::string& error) const {
    if (inline_value_) error = flag_ + " takes no value";
    return !inline_value_;
}

}  // namespace he
