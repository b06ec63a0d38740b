#pragma once
// Which codec a registered member uses, picked by its C++ type: bool, 32-bit
// int, float, string, Vec2, Vec3, ColorF, LayerMask, enums, arrays of any of
// these, and references to objects, placements, parts and scripts.
//
// This header only names the codecs. Their bodies, and the JSON they read and
// write, live in field_types.cpp, so a script that registers fields compiles
// no JSON library. A new field type declares `CodecFor<Type>` with a `get()`
// beside the type and defines it in its own .cpp (core/ui/button_binding.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/color.h"
#include "core/field_codec.h"
#include "core/layers.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/scene_object.h"

namespace he {

template <class T>
struct CodecFor;  // specialised below and beside each field type; a member type without one does not compile

template <class T>
const FieldCodec& codec_for() {
    return CodecFor<T>::get();
}

template <>
struct CodecFor<bool> {
    static const FieldCodec& get();
};
template <>
struct CodecFor<int32_t> {
    static const FieldCodec& get();
};
template <>
struct CodecFor<float> {
    static const FieldCodec& get();
};
template <>
struct CodecFor<std::string> {
    static const FieldCodec& get();
};
template <>
struct CodecFor<Vec2> {
    static const FieldCodec& get();
};
template <>
struct CodecFor<Vec3> {
    static const FieldCodec& get();
};
template <>
struct CodecFor<ColorF> {
    static const FieldCodec& get();
};
// An integer of bits, or a list of layer indices and names.
template <>
struct CodecFor<LayerMask> {
    static const FieldCodec& get();
};

// Enums are stored by name; scene files may also give the number.
class EnumCodec final : public FieldCodec {
public:
    EnumCodec(std::string name, std::vector<std::pair<std::string, int32_t>> values)
        : name_(std::move(name)), values_(std::move(values)) {}
    std::string type_name() const override;
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
    void copy(const void* from, void* to, const CopyMap&) const override;

private:
    std::string name_;
    std::vector<std::pair<std::string, int32_t>> values_;
};

template <class E>
    requires std::is_enum_v<E>
struct EnumNames;  // specialise with `static const EnumCodec& codec()` via HE_ENUM

template <class E>
    requires std::is_enum_v<E>
struct CodecFor<E> {
    static_assert(sizeof(E) == sizeof(int32_t), "enum fields are 32-bit");
    static const FieldCodec& get() { return EnumNames<E>::codec(); }
};

// Declares the names of an enum's values for scene files, beside the enum:
// HE_ENUM(PlayerController::PlayerControlMode, {{"FirstPerson", 0}, {"ThirdPerson", 1}})
#define HE_ENUM(Type, ...)                                          \
    template <>                                                     \
    struct he::EnumNames<Type> {                                    \
        static const he::EnumCodec& codec() {                       \
            static const he::EnumCodec c(#Type, __VA_ARGS__);       \
            return c;                                               \
        }                                                           \
    }

// How an array field's elements are reached, so one codec serves arrays of every element type.
struct ArrayAccess {
    size_t (*size)(const void* array);
    void (*assign)(void* array, size_t count);  // `count` fresh elements
    void* (*element)(void* array, size_t i);
    const void* (*element_of)(const void* array, size_t i);
};

class ArrayCodec final : public FieldCodec {
public:
    ArrayCodec(const FieldCodec& element, ArrayAccess access) : element_(element), access_(access) {}
    std::string type_name() const override;
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
    void copy(const void* from, void* to, const CopyMap& m) const override;

private:
    const FieldCodec& element_;
    ArrayAccess access_;
};

template <class T>
struct CodecFor<std::vector<T>> {
    static const FieldCodec& get() {
        static const ArrayCodec codec(codec_for<T>(), ArrayAccess{
            [](const void* a) { return static_cast<const std::vector<T>*>(a)->size(); },
            [](void* a, size_t n) { static_cast<std::vector<T>*>(a)->assign(n, T{}); },
            [](void* a, size_t i) -> void* { return &(*static_cast<std::vector<T>*>(a))[i]; },
            [](const void* a, size_t i) -> const void* { return &(*static_cast<const std::vector<T>*>(a))[i]; },
        });
        return codec;
    }
};

// Name used for a part type in messages and dumps (its registered name when it has one).
std::string part_type_label(const std::type_info& type, const char* fallback);
// Path of an object, with "[n]" when the reference is to the n-th part of its type.
std::string reference_path(const SceneObject& object, int index);

// What the reference codec needs of Ref<T> for one T, so one codec serves references of every kind.
struct RefAccess {
    std::string (*label)();  // the kind, as in "ref<SoundSource>"
    void (*clear)(void* ref);
    // Points the reference at what `path[index]` names; "" on success, else why it cannot.
    std::string (*bind)(void* ref, SceneObject& target, int index);
    // The target's path as a scene file writes it; nothing when the reference is empty or missing.
    std::optional<std::string> (*path)(const void* ref);
    void (*copy)(const void* from, void* to, const CopyMap& map);
};

class RefCodec final : public FieldCodec {
public:
    explicit RefCodec(RefAccess access) : access_(access) {}
    std::string type_name() const override;
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
    void copy(const void* from, void* to, const CopyMap& m) const override;

private:
    RefAccess access_;
};

template <class T>
struct CodecFor<Ref<T>> {
    static const FieldCodec& get() {
        static const RefCodec codec(RefAccess{&label, &clear, &bind, &path, &copy});
        return codec;
    }

private:
    static std::string label() {
        if constexpr (std::is_same_v<T, SceneObject>)
            return "SceneObject";
        else
            return part_type_label(typeid(T), T::kind_name());
    }
    static void clear(void* ref) { static_cast<Ref<T>*>(ref)->reset(); }
    static std::string bind(void* ref, SceneObject& target, int index) {
        T* found = pick(target, index);
        if (!found) return missing(target, index);
        static_cast<Ref<T>*>(ref)->reset(found);
        return {};
    }
    static std::optional<std::string> path(const void* ref) {
        T* t = static_cast<const Ref<T>*>(ref)->get_if();
        if (!t) return std::nullopt;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return t->path();
        } else {
            SceneObject& o = t->object();
            int index = 0;
            if constexpr (!std::is_same_v<T, Placement>) {
                auto all = o.template get_parts<T>();
                for (size_t i = 0; i < all.size(); ++i)
                    if (all[i] == t) index = static_cast<int>(i);
            }
            return reference_path(o, index);
        }
    }
    static void copy(const void* from, void* to, const CopyMap& m) {
        const auto& src = *static_cast<const Ref<T>*>(from);
        auto& dst = *static_cast<Ref<T>*>(to);
        T* t = src.get_if();
        if (!t) return dst.reset();
        if constexpr (std::is_same_v<T, SceneObject>)
            dst.reset(m.map(t));
        else
            dst.reset(static_cast<T*>(m.map(static_cast<Part*>(t))));
    }
    // Why `pick` found nothing, in the terms of the path the author wrote.
    static std::string missing(SceneObject& target, int index) {
        // Appended, not added: GCC 12 at -O3 warns falsely on "literal" + string (-Wrestrict).
        const std::string picked = std::string("[").append(std::to_string(index)).append("]");
        if constexpr (std::is_same_v<T, SceneObject>) {
            return picked + " picks a part, but this field refers to an object; write the path alone";
        } else if constexpr (std::is_same_v<T, Placement>) {
            return "an object has one placement, so " + picked + " is out of range";
        } else {
            const size_t count = target.get_parts<T>().size();
            if (count == 0) return "object '" + target.path() + "' has no " + label();
            return "object '" + target.path() + "' has " + std::to_string(count) + " " + label() + " part(s), so " + picked +
                   " is out of range";
        }
    }
    // `index` is -1 when the path has no "[n]": the first part, or the object itself.
    static T* pick(SceneObject& target, int index) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return index < 0 ? &target : nullptr;
        else if constexpr (std::is_same_v<T, Placement>)
            return index < 0 ? &target.placement() : nullptr;
        else {
            auto all = target.get_parts<T>();
            const size_t i = index < 0 ? 0 : static_cast<size_t>(index);
            return i < all.size() ? all[i] : nullptr;
        }
    }
};

}  // namespace he
