/*
 * Keeps the part classes and finds them by name or by C++ type. The name map owns each class and
 * the type map only points at it, so insert fills both together. A failed find gives nullptr,
 * while class_of ends the program.
 */
#include "core/registry.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>

namespace he {

namespace {
// Whole limits print as integers: "from 0 to 1", not "from 0.0 to 1.0".
std::string format_limit(double v) {
    nlohmann::json j = v;
    // 1.0 survives the round trip and prints as 1; 0.5 truncates to 0, differs, and stays 0.5.
    if (v == static_cast<double>(static_cast<long long>(v))) j = static_cast<long long>(v);
    return j.dump();
}
}  // namespace

std::function<std::string(const nlohmann::json&)> range_check(double min, double max) {
    return [min, max](const nlohmann::json& value) -> std::string {
        if (!value.is_number()) return "";
        const double v = value.get<double>();
        if (v >= min && v <= max) return "";
        // With limits 0 and 1, a value of 2 reads "expected a value from 0 to 1, got 2".
        return "expected a value from " + format_limit(min) + " to " + format_limit(max) + ", got " + value.dump();
    };
}

const FieldInfo* PartClass::field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* PartClass::operation(std::string_view name) const {
    // The index holds positions in operations_; a name registered twice leads to the later entry.
    auto it = operation_index_.find(name);
    return it == operation_index_.end() ? nullptr : &operations_[it->second];
}

Registry& Registry::global() {
    // Built on the first call, so static registrations in other source files can run in any order.
    static Registry registry;
    return registry;
}

const PartClass& Registry::insert(std::unique_ptr<PartClass> cls) {
    if (by_name_.count(cls->name())) {
        std::fprintf(stderr, "fatal: part class '%s' registered twice\n", cls->name().c_str());
        std::abort();
    }
    // Taken before cls is moved from; the class itself stays at its heap address, which keeps this
    // reference and the by_type_ pointer valid.
    const PartClass& ref = *cls;
    by_type_[ref.type()] = &ref;
    by_name_.emplace(ref.name(), std::move(cls));
    return ref;
}

const PartClass* Registry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second.get();
}

const PartClass* Registry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::vector<const PartClass*> Registry::all() const {
    std::vector<const PartClass*> out;
    for (const auto& [name, cls] : by_name_) out.push_back(cls.get());
    return out;
}

const PartClass& class_of(std::type_index type) {
    if (const PartClass* cls = Registry::global().find(type)) return *cls;
    std::fprintf(stderr, "fatal: part type %s was never registered\n", type.name());
    std::abort();
}

}  // namespace he
