/*
 * Keeps a window of distinct messages and folds repeats into a count. Info, warning and error all
 * go through write(), which looks a message up by its key and echoes and appends it only when it
 * is new. The deque and the map must change together, one map item per entry, because the serial
 * held in the map is what locates an entry in the deque.
 */
#include "core/log.h"

#include <cstdio>

namespace he {

namespace {
// The zero byte keeps context and text apart: "ab" with "c" and "a" with "bc" get different keys.
std::string place_key(LogLevel level, const std::string& text, const std::string& context) {
    std::string key;
    key.reserve(text.size() + context.size() + 2);
    key += static_cast<char>('0' + static_cast<int>(level));
    key += context;
    key += '\0';
    key += text;
    return key;
}
}  // namespace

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

void Log::echo(LogLevel level, const std::string& text, const std::string& context) const {
    if (!echo_) return;
    if (context.empty())
        std::fprintf(stderr, "[%s] %s\n", to_string(level), text.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s)\n", to_string(level), text.c_str(), context.c_str());
}

void Log::timing(const std::string& text, const std::string& context) const { echo(LogLevel::Info, text, context); }

void Log::write(LogLevel level, std::string text, std::string context) {
    std::string key = place_key(level, text, context);
    // With serial 10 at the front, a message stored under 13 sits at index 3.
    if (auto it = serial_of_.find(key); it != serial_of_.end()) {
        // Serials in the window are consecutive, so the entry is found by subtraction.
        entries_[static_cast<size_t>(it->second - entries_.front().serial)].repeats++;
        return;
    }
    echo(level, text, context);
    // The map item goes first, while the old entry still exists to rebuild its key from. Left
    // behind, its serial would be lower than the front's and the subtraction above would wrap.
    if (entries_.size() == kWindow) {
        const LogEntry& old = entries_.front();
        serial_of_.erase(place_key(old.level, old.text, old.context));
        entries_.pop_front();
    }
    serial_of_.emplace(std::move(key), next_serial_);
    entries_.push_back({level, std::move(text), std::move(context), 1, next_serial_++});
}

// next_serial_ runs on, so a serial saved before clearing still separates old entries from new.
void Log::clear() {
    entries_.clear();
    serial_of_.clear();
}

bool Log::contains(LogLevel level, const std::string& text) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

size_t Log::count(LogLevel level) const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (e.level == level) n += static_cast<size_t>(e.repeats);
    return n;
}

}  // namespace he
