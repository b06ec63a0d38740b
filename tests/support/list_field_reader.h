#pragma once
// A FieldReader for codec tests: keeps each problem reported, with the
// pointer below the value it was reported at ("" for the value itself).

#include <string>
#include <vector>

#include "core/field_codec.h"

namespace he::testing {

class ListReader : public FieldReader {
public:
    std::vector<std::string> failures;
    std::vector<std::string> pointers;

    void fail(const std::string& message) override { fail_at("", message); }
    void fail_at(const std::string& pointer, const std::string& message) override {
        failures.push_back(message);
        pointers.push_back(pointer);
    }
    int layer_index(const std::string&) const override { return -1; }
    void resolve_later(const std::string&, Binder) override {}

    std::string first() const { return failures.empty() ? "nothing" : failures.front(); }
};

}  // namespace he::testing
