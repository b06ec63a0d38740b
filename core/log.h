#pragma once
// The debug log: plain lines, warnings and errors, each with an optional
// context object. Everything logged is kept so tests and the runner's state
// dump can read it; lines are also echoed to stderr unless echo is off.

#include <string>
#include <vector>

namespace he {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;     // the message as the caller wrote it
    std::string context;  // path of the context object, empty when none
};

class Log {
public:
    void info(std::string text, std::string context = {});
    void warning(std::string text, std::string context = {});
    void error(std::string text, std::string context = {});
    void write(LogLevel level, std::string text, std::string context = {});

    const std::vector<LogEntry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    // Whether lines also go to stderr; tests turn it off to keep output clean.
    void set_echo(bool echo) { echo_ = echo; }

    // True when some entry of the given level contains the text.
    bool contains(LogLevel level, const std::string& text) const;
    size_t count(LogLevel level) const;

private:
    std::vector<LogEntry> entries_;
    bool echo_ = true;
};

const char* to_string(LogLevel level);

}  // namespace he
