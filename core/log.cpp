#include "core/log.h"

#include <cstdio>

namespace he {

const char* to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::info(std::string text, std::string context) { write(LogLevel::Info, std::move(text), std::move(context)); }
void Log::warning(std::string text, std::string context) { write(LogLevel::Warning, std::move(text), std::move(context)); }
void Log::error(std::string text, std::string context) { write(LogLevel::Error, std::move(text), std::move(context)); }

void Log::write(LogLevel level, std::string text, std::string context) {
    if (echo_) {
        if (context.empty())
            std::fprintf(stderr, "[%s] %s\n", to_string(level), text.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", to_string(level), text.c_str(), context.c_str());
    }
    entries_.push_back({level, std::move(text), std::move(context)});
}

bool Log::contains(LogLevel level, const std::string& text) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

size_t Log::count(LogLevel level) const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}

}  // namespace he
