#pragma once
// One registry of part classes. Each script class (and each host part type)
// registers its name, factory, fields and operations beside the class, in a
// static `describe` function; scene loading, calls by name, template copies,
// the runner's state dump and the tests all read that one declaration.
//
//   void enemy_control::describe(ClassBuilder<enemy_control>& c) {
//       c.field("fov", &enemy_control::fov);
//       c.operation("AttackPlayer", &enemy_control::AttackPlayer);
//   }
//   HE_REGISTER_SCRIPT(enemy_control)

#include <functional>
#include <map>
#include <new>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/part.h"

namespace he {

class FieldCodec;
// The codec of each field type (core/field_types.h); a describe() that names a
// member type its file has not declared a codec for fails to compile here.
template <class T>
struct CodecFor;

// A settable, dumpable field of a part class.
struct FieldInfo {
    std::string name;
    const FieldCodec* codec = nullptr;
    std::function<void*(Part&)> address;  // where the field lives in a given part
    // What the class refuses beyond the type (a range, a set of names), as its
    // setter does: the problem with a scene value, or "" when it is fine.
    std::function<std::string(const nlohmann::json&)> check;
    // Working state the script keeps for itself: dumped, never read from scenes.
    bool working = false;
};

// A check refusing numbers outside [min, max]; other values are left to the field's codec.
std::function<std::string(const nlohmann::json&)> range_check(double min, double max);

// An operation callable by name: no arguments, no result.
struct OperationInfo {
    std::string name;
    std::function<void(Part&)> invoke;
};

class PartClass {
public:
    const std::string& name() const { return name_; }
    // Scripts get hooks and calls by name; host parts (colliders, sources...) do not.
    bool is_script() const { return is_script_; }
    // A new part of this class made in `memory` (size() bytes aligned to
    // align()), not yet attached; the object that owns it destroys it.
    Part* construct(void* memory) const { return construct_(memory); }
    size_t size() const { return size_; }
    size_t align() const { return align_; }
    const std::type_index& type() const { return type_; }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* field(std::string_view name) const;
    const std::vector<OperationInfo>& operations() const { return operations_; }
    const OperationInfo* operation(std::string_view name) const;

private:
    template <class T>
    friend class ClassBuilder;
    friend class Registry;
    PartClass(std::string name, bool is_script, std::type_index type) : name_(std::move(name)), is_script_(is_script), type_(type) {}

    std::string name_;
    bool is_script_;
    std::type_index type_;
    Part* (*construct_)(void*) = nullptr;
    size_t size_ = 0;
    size_t align_ = 0;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> operation_index_;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(PartClass& cls) : cls_(cls) {}

    // A field, by its scene name and member; the type picks the codec.
    // Members of base classes are accepted, so a derived script shares its base's fields.
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    ClassBuilder& field(std::string name, M C::*member) {
        cls_.fields_.push_back({std::move(name), &CodecFor<M>::get(), [member](Part& p) -> void* {
                                    return &(static_cast<T&>(p).*member);
                                }});
        return *this;
    }

    // Refuses scene values of the field just added that its setter refuses;
    // `check` returns the problem, or "" for a value it takes.
    ClassBuilder& check(std::function<std::string(const nlohmann::json&)> check) {
        cls_.fields_.back().check = std::move(check);
        return *this;
    }

    // Marks the field just added as the script's own working state: the dump
    // shows it, and a scene that sets it gets a problem instead of a silent write.
    ClassBuilder& working() {
        cls_.fields_.back().working = true;
        return *this;
    }

    // A class-wide field: one value shared by every instance, read and written through any of them.
    template <class M>
    ClassBuilder& field(std::string name, M* shared) {
        cls_.fields_.push_back({std::move(name), &CodecFor<M>::get(), [shared](Part&) -> void* { return shared; }});
        return *this;
    }

    // Limits the number field declared last to [min, max]: a scene value outside is a problem at load.
    ClassBuilder& range(double min, double max) { return check(range_check(min, max)); }

    // An operation callable by name, whatever its access (describe is a member, so it may name private ones).
    template <class C>
        requires std::is_base_of_v<C, T>
    ClassBuilder& operation(std::string name, void (C::*fn)()) {
        cls_.operation_index_[name] = cls_.operations_.size();
        cls_.operations_.push_back({std::move(name), [fn](Part& p) { (static_cast<T&>(p).*fn)(); }});
        return *this;
    }

    // An operation that is a member function given a fixed argument, so a
    // family of operations that differ by one value keeps its registered names
    // and has one body:  c.operation("randomone", &MapManager::report_layout, 1);
    template <class C, class P, class A>
        requires std::is_base_of_v<C, T> && std::is_constructible_v<std::decay_t<P>, A>
    ClassBuilder& operation(std::string name, void (C::*fn)(P), A argument) {
        return operation(std::move(name), [fn, bound = std::decay_t<P>(std::move(argument))](T& self) { (self.*fn)(bound); });
    }

    // An operation that is one step with bound arguments, so a family of
    // near-identical operations is one function registered once per row:
    //   c.operation("OpenDoor1", [](door_tag_manager& m) { m.open(m.door_1, m.isOpened1, 80); });
    template <class F>
        requires std::is_invocable_v<F, T&> && (!std::is_member_function_pointer_v<F>)
    ClassBuilder& operation(std::string name, F fn) {
        cls_.operation_index_[name] = cls_.operations_.size();
        cls_.operations_.push_back({std::move(name), [fn](Part& p) { fn(static_cast<T&>(p)); }});
        return *this;
    }

private:
    PartClass& cls_;
};

class Registry {
public:
    // The process-wide registry that HE_REGISTER_* fill before main().
    static Registry& global();

    template <class T>
    const PartClass& add(std::string name, bool is_script) {
        auto cls = std::unique_ptr<PartClass>(new PartClass(std::move(name), is_script, typeid(T)));
        cls->construct_ = [](void* memory) -> Part* { return ::new (memory) T(); };
        cls->size_ = sizeof(T);
        cls->align_ = alignof(T);
        ClassBuilder<T> builder(*cls);
        T::describe(builder);
        return insert(std::move(cls));
    }

    // The class registered under this name, or nullptr.
    const PartClass* find(std::string_view name) const;
    // The class registered for this C++ type, or nullptr.
    const PartClass* find(std::type_index type) const;
    // Every class, sorted by name.
    std::vector<const PartClass*> all() const;

private:
    const PartClass& insert(std::unique_ptr<PartClass> cls);
    std::map<std::string, std::unique_ptr<PartClass>, std::less<>> by_name_;
    std::unordered_map<std::type_index, const PartClass*> by_type_;
};

// The registered class of T; aborts with a message when T was never registered,
// since that is a build mistake, not a scene problem.
const PartClass& class_of(std::type_index type);
template <class T>
const PartClass& class_of() {
    // Looked up once per type: objects are made by the thousand, and each
    // lookup would hash the type's name.
    static const PartClass& cls = class_of(typeid(T));
    return cls;
}

#define HE_REGISTER_PART_AS(Type, Name, IsScript) \
    static const ::he::PartClass& he_registered_##Type = ::he::Registry::global().add<Type>(Name, IsScript)
// Registers a script class under its own name.
#define HE_REGISTER_SCRIPT(Type) HE_REGISTER_PART_AS(Type, #Type, true)
// Registers a host part type (collider, sound source, ...) under its own name.
#define HE_REGISTER_PART(Type) HE_REGISTER_PART_AS(Type, #Type, false)

}  // namespace he
