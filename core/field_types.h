#pragma once
// The codecs of every field type a script may register: bool, 32-bit int,
// float, string, Vec2, Vec3, ColorF, LayerMask, enums, arrays of any of
// these, and references to objects, placements, parts and scripts.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "core/color.h"
#include "core/field_codec.h"
#include "core/layers.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/scene_object.h"

namespace he {

template <class T>
struct CodecFor;  // specialised below; a member type without one does not compile

template <class T>
const FieldCodec& codec_for() {
    static const CodecFor<T> codec;
    return codec;
}

namespace detail {
template <class T>
struct ValueCodec : FieldCodec {
    void copy(const void* from, void* to, const CopyMap&) const override {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
    }
};
bool read_floats(const nlohmann::json& v, float* out, size_t n, FieldReader& r, const char* type);
// Whether a JSON number is finite and within the range of a float.
bool fits_float(const nlohmann::json& v);
}  // namespace detail

template <>
struct CodecFor<bool> : detail::ValueCodec<bool> {
    std::string type_name() const override { return "bool"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override { return *static_cast<const bool*>(f); }
};

template <>
struct CodecFor<int32_t> : detail::ValueCodec<int32_t> {
    std::string type_name() const override { return "int"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override { return *static_cast<const int32_t*>(f); }
};

template <>
struct CodecFor<float> : detail::ValueCodec<float> {
    std::string type_name() const override { return "float"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override { return *static_cast<const float*>(f); }
};

template <>
struct CodecFor<std::string> : detail::ValueCodec<std::string> {
    std::string type_name() const override { return "string"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override { return *static_cast<const std::string*>(f); }
};

template <>
struct CodecFor<Vec2> : detail::ValueCodec<Vec2> {
    std::string type_name() const override { return "Vec2"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
};

template <>
struct CodecFor<Vec3> : detail::ValueCodec<Vec3> {
    std::string type_name() const override { return "Vec3"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
};

template <>
struct CodecFor<ColorF> : detail::ValueCodec<ColorF> {
    std::string type_name() const override { return "ColorF"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
};

template <>
struct CodecFor<LayerMask> : detail::ValueCodec<LayerMask> {
    std::string type_name() const override { return "LayerMask"; }
    // An integer of bits, or a list of layer indices and names.
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override { return static_cast<const LayerMask*>(f)->bits; }
};

// Enums are stored by name; scene files may also give the number.
struct EnumCodec : FieldCodec {
    EnumCodec(std::string name, std::vector<std::pair<std::string, int32_t>> values)
        : name_(std::move(name)), values_(std::move(values)) {}
    std::string type_name() const override { return name_; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
    void copy(const void* from, void* to, const CopyMap&) const override {
        *static_cast<int32_t*>(to) = *static_cast<const int32_t*>(from);
    }

private:
    std::string name_;
    std::vector<std::pair<std::string, int32_t>> values_;
};

template <class E>
    requires std::is_enum_v<E>
struct EnumNames;  // specialise with `static const EnumCodec& codec()` via HE_ENUM

template <class E>
    requires std::is_enum_v<E>
struct CodecFor<E> : FieldCodec {
    static_assert(sizeof(E) == sizeof(int32_t), "enum fields are 32-bit");
    std::string type_name() const override { return EnumNames<E>::codec().type_name(); }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override { EnumNames<E>::codec().read(v, f, r); }
    nlohmann::json write(const void* f) const override { return EnumNames<E>::codec().write(f); }
    void copy(const void* from, void* to, const CopyMap& m) const override { EnumNames<E>::codec().copy(from, to, m); }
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

template <class T>
struct CodecFor<std::vector<T>> : FieldCodec {
    std::string type_name() const override { return "array<" + element().type_name() + ">"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override {
        if (!v.is_array()) return r.fail("expected an array of " + element().type_name() + ", got " + json_kind(v));
        auto& out = *static_cast<std::vector<T>*>(f);
        // Sized once before reading: deferred references keep pointers to the elements.
        out.assign(v.size(), T{});
        for (size_t i = 0; i < v.size(); ++i) element().read(v[i], &out[i], r);
    }
    nlohmann::json write(const void* f) const override {
        nlohmann::json a = nlohmann::json::array();
        for (const T& e : *static_cast<const std::vector<T>*>(f)) a.push_back(element().write(&e));
        return a;
    }
    void copy(const void* from, void* to, const CopyMap& m) const override {
        const auto& src = *static_cast<const std::vector<T>*>(from);
        auto& dst = *static_cast<std::vector<T>*>(to);
        dst.assign(src.size(), T{});
        for (size_t i = 0; i < src.size(); ++i) element().copy(&src[i], &dst[i], m);
    }

private:
    static const FieldCodec& element() { return codec_for<T>(); }
};

// Name used for a part type in messages and dumps (its registered name when it has one).
std::string part_type_label(const std::type_info& type, const char* fallback);
// Path of an object, with "[n]" when the reference is to the n-th part of its type.
std::string reference_path(const SceneObject& object, int index);

template <class T>
struct CodecFor<Ref<T>> : FieldCodec {
    std::string type_name() const override { return "ref<" + label() + ">"; }

    void read(const nlohmann::json& v, void* f, FieldReader& r) const override {
        auto* ref = static_cast<Ref<T>*>(f);
        if (v.is_null()) return ref->reset();
        if (!v.is_string()) return r.fail("expected a path to an object (a string) or null, got " + json_kind(v));
        r.resolve_later(v.get<std::string>(), [ref](SceneObject& target, int index) -> std::string {
            T* found = pick(target, index);
            if (!found) return missing(target, index);
            ref->reset(found);
            return {};
        });
    }

    nlohmann::json write(const void* f) const override {
        const auto& ref = *static_cast<const Ref<T>*>(f);
        T* t = ref.get_if();
        if (!t) return nullptr;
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

    void copy(const void* from, void* to, const CopyMap& m) const override {
        const auto& src = *static_cast<const Ref<T>*>(from);
        auto& dst = *static_cast<Ref<T>*>(to);
        T* t = src.get_if();
        if (!t) return dst.reset();
        if constexpr (std::is_same_v<T, SceneObject>)
            dst.reset(m.map(t));
        else
            dst.reset(static_cast<T*>(m.map(static_cast<Part*>(t))));
    }

private:
    static std::string label() {
        if constexpr (std::is_same_v<T, SceneObject>)
            return "SceneObject";
        else
            return part_type_label(typeid(T), T::kind_name());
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
            const size_t i = static_cast<size_t>(std::max(index, 0));
            return i < all.size() ? all[i] : nullptr;
        }
    }
};

}  // namespace he
