#pragma once
// What a step that stops at its first failure gives back: its value, or the
// one Problem that stopped it. Readers that go on to find every mistake of a
// file take a Problems list instead; both speak in the same Problem.

#include <optional>
#include <string>
#include <utility>

#include "core/problems.h"

namespace he {

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Problem problem) : problem_(std::move(problem)) {}

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    // The value, moved out; T's empty value (a null pointer) when there is none.
    T take() { return value_ ? std::move(*value_) : T{}; }

    // What went wrong; empty while there is a value.
    const Problem& problem() const { return problem_; }
    // Its message alone, for a caller that says where itself.
    const std::string& error() const { return problem_.message; }

private:
    std::optional<T> value_;
    Problem problem_;
};

// A step that gives nothing back but may fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Problem problem) : failed_(true), problem_(std::move(problem)) {}

    explicit operator bool() const { return !failed_; }
    const Problem& problem() const { return problem_; }
    const std::string& error() const { return problem_.message; }

private:
    bool failed_ = false;
    Problem problem_;
};

// The problem of a step that knows no place in a file, only what went wrong
// and, when there is one, the file it was reading.
inline Problem failure(std::string message, std::string file = {}) {
    Problem p;
    p.file = std::move(file);
    p.message = std::move(message);
    return p;
}

}  // namespace he
