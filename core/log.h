#pragma once
// The debug log: plain lines, warnings and errors, each with an optional
// context object. A message repeated from the same place (same level, text
// and context) is written once and then only counted, so a script that meets
// the same missing reference every frame leaves one line, not one per frame.
// The log keeps a bounded window of the latest entries for tests and the
// runner's state dump; lines are also echoed to stderr unless echo is off.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace he {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;      // the message as the caller wrote it
    std::string context;   // path of the context object, empty when none
    uint64_t repeats = 1;  // how many times it was written; only the first was echoed
    uint64_t serial = 0;   // counts every distinct entry ever written, from 0
};

class Log {
public:
    // Entries kept; older ones leave the window (their repeats are then new entries).
    static constexpr size_t kWindow = 4096;

    void info(std::string text, std::string context = {});
    void warning(std::string text, std::string context = {});
    void error(std::string text, std::string context = {});
    void write(LogLevel level, std::string text, std::string context = {});
    // Wall-clock figures differ from run to run, so they are echoed (as info)
    // but never kept: the window stays the same for the same seed and input.
    void timing(const std::string& text, const std::string& context = {}) const;

    // The window, oldest first.
    const std::deque<LogEntry>& entries() const { return entries_; }
    // Serial of the next distinct entry; entries from an earlier value on are new since then.
    uint64_t next_serial() const { return next_serial_; }
    void clear();
    // Whether lines also go to stderr; tests turn it off to keep output clean.
    void set_echo(bool echo) { echo_ = echo; }

    // True when some entry of the given level contains the text.
    bool contains(LogLevel level, const std::string& text) const;
    // Messages of this level written while in the window, repeats included.
    size_t count(LogLevel level) const;

private:
    void echo(LogLevel level, const std::string& text, const std::string& context) const;

    std::deque<LogEntry> entries_;
    std::unordered_map<std::string, uint64_t> serial_of_;  // level, context and text to the entry's serial
    uint64_t next_serial_ = 0;
    bool echo_ = true;
};

const char* to_string(LogLevel level);

}  // namespace he
