/*
 * Holds the codecs that move registered fields between JSON, memory and template copies. The
 * `CodecFor` specialisations hand out one shared instance per value type, and callers pass fields
 * as `void*`, so the codec chosen must match the field's real type. Value codecs check the JSON
 * before they assign, which leaves a refused field untouched. Enums work from a table of names and
 * values, while arrays and references reach their storage through `access_`; an array delegates
 * its elements to another codec, so references inside it are deferred and remapped like single
 * ones.
 */
#include "core/field_types.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace he {

// Signed and unsigned integers share one wording, since the difference is the parser's and not the
// author's. The default covers the library's remaining kinds, binary and discarded.
std::string json_kind(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unknown value";
    }
}

namespace {

bool fits_float(const nlohmann::json& v);

// Fills `out` with exactly `n` floats or reports the first fault and returns false. A range error
// can leave `out` partly written: for [1, 1e39] the first component is already stored when the
// second fails. Callers therefore pass a local array and touch the field after success.
bool read_floats(const nlohmann::json& v, float* out, size_t n, FieldReader& r, const char* type) {
    if (!v.is_array() || v.size() != n) {
        r.fail(std::string("expected ") + type + " as an array of " + std::to_string(n) + " numbers, got " + json_kind(v) +
               (v.is_array() ? " of " + std::to_string(v.size()) : std::string()));
        return false;
    }
    // Kinds are checked for the whole array first, because `fits_float` converts to double and the
    // library throws when the value is, say, a string.
    for (size_t i = 0; i < n; ++i)
        if (!v[i].is_number()) {
            r.fail(std::string("expected ") + type + " component " + std::to_string(i) + " to be a number, got " + json_kind(v[i]));
            return false;
        }
    for (size_t i = 0; i < n; ++i) {
        if (!fits_float(v[i])) {
            r.fail(std::string(type) + " component " + std::to_string(i) + " " + v[i].dump() + " is outside the range of a float");
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}

// Tests the range in double before narrowing: 1e39 is a finite double but exceeds the largest
// float, about 3.4e38. Lost precision is accepted, and so are values too small for a float. The
// value must already be known to be a number.
bool fits_float(const nlohmann::json& v) {
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Shared copy for fields that hold no references: a plain assignment through the real type, with
// no need of the copy map.
template <class T>
struct ValueCodec : FieldCodec {
    void copy(const void* from, void* to, const CopyMap&) const override {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
    }
};

struct BoolCodec : ValueCodec<bool> {
    std::string type_name() const override { return "bool"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override { return *static_cast<const bool*>(f); }
};

struct IntCodec : ValueCodec<int32_t> {
    std::string type_name() const override { return "int"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override { return *static_cast<const int32_t*>(f); }
};

struct FloatCodec : ValueCodec<float> {
    std::string type_name() const override { return "float"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override { return *static_cast<const float*>(f); }
};

struct StringCodec : ValueCodec<std::string> {
    std::string type_name() const override { return "string"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override { return *static_cast<const std::string*>(f); }
};

struct Vec2Codec : ValueCodec<Vec2> {
    std::string type_name() const override { return "Vec2"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
};

struct Vec3Codec : ValueCodec<Vec3> {
    std::string type_name() const override { return "Vec3"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
};

struct ColorCodec : ValueCodec<ColorF> {
    std::string type_name() const override { return "ColorF"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    nlohmann::json write(const void* f) const override;
};

struct LayerMaskCodec : ValueCodec<LayerMask> {
    std::string type_name() const override { return "LayerMask"; }
    void read(const nlohmann::json& v, void* f, FieldReader& r) const override;
    // Written as the plain bit number, a form that `read` takes back.
    nlohmann::json write(const void* f) const override { return static_cast<const LayerMask*>(f)->bits; }
};

// One instance per codec type, built on first use and kept until the program ends, so the
// references given out stay valid. Sharing works because these codecs have no state of their own.
template <class C>
const FieldCodec& the() {
    static const C codec;
    return codec;
}

}  // namespace

const FieldCodec& CodecFor<bool>::get() { return the<BoolCodec>(); }
const FieldCodec& CodecFor<int32_t>::get() { return the<IntCodec>(); }
const FieldCodec& CodecFor<float>::get() { return the<FloatCodec>(); }
const FieldCodec& CodecFor<std::string>::get() { return the<StringCodec>(); }
const FieldCodec& CodecFor<Vec2>::get() { return the<Vec2Codec>(); }
const FieldCodec& CodecFor<Vec3>::get() { return the<Vec3Codec>(); }
const FieldCodec& CodecFor<ColorF>::get() { return the<ColorCodec>(); }
const FieldCodec& CodecFor<LayerMask>::get() { return the<LayerMaskCodec>(); }

// Numbers are not converted: 0 and 1 are refused here.
void BoolCodec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    if (!v.is_boolean()) return r.fail("expected true or false, got " + json_kind(v));
    *static_cast<bool*>(f) = v.get<bool>();
}

// A float with a whole value is accepted, so 3.0 reads as 3 while 3.5 is refused.
void IntCodec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (d != std::floor(d)) return r.fail("expected a whole number, got " + v.dump());
    } else if (!v.is_number()) {
        return r.fail("expected an integer, got " + json_kind(v));
    }
    // A double holds every 32-bit integer exactly, so the range test is sharp at the ends:
    // 2147483647 passes and 2147483648 is refused. Testing before the cast matters, as converting
    // an out-of-range double to an integer is undefined.
    double d = v.get<double>();
    if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
        return r.fail("integer " + v.dump() + " does not fit in 32 bits");
    *static_cast<int32_t*>(f) = static_cast<int32_t>(d);
}

void FloatCodec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    // Integers pass too, so an author may write 2 for 2.0.
    if (!v.is_number()) return r.fail("expected a number, got " + json_kind(v));
    if (!fits_float(v)) return r.fail("the number " + v.dump() + " is outside the range of a float");
    *static_cast<float*>(f) = v.get<float>();
}

void StringCodec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    if (!v.is_string()) return r.fail("expected a string, got " + json_kind(v));
    *static_cast<std::string*>(f) = v.get<std::string>();
}

void Vec2Codec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    float c[2];
    if (read_floats(v, c, 2, r, "Vec2")) *static_cast<Vec2*>(f) = Vec2(c[0], c[1]);
}
// The braces build a JSON array, [x, y], the same shape that `read` expects.
nlohmann::json Vec2Codec::write(const void* f) const {
    const Vec2& v = *static_cast<const Vec2*>(f);
    return {v.x, v.y};
}

void Vec3Codec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    float c[3];
    if (read_floats(v, c, 3, r, "Vec3")) *static_cast<Vec3*>(f) = Vec3(c[0], c[1], c[2]);
}
nlohmann::json Vec3Codec::write(const void* f) const {
    const Vec3& v = *static_cast<const Vec3*>(f);
    return {v.x, v.y, v.z};
}

void ColorCodec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    // Alpha starts at 1, so [1, 0.5, 0] becomes an opaque colour.
    float c[4] = {0, 0, 0, 1};
    // Three is chosen just for an array of exactly three; anything else is held to four, so an
    // array of two is reported as not having 4 numbers.
    size_t n = v.is_array() && v.size() == 3 ? 3 : 4;
    if (!read_floats(v, c, n, r, "ColorF ([r, g, b] or [r, g, b, a])")) return;
    // Runs on the local copy before the field is assigned, so one channel out of range refuses the
    // whole colour.
    for (size_t i = 0; i < n; ++i)
        if (c[i] < 0.0f || c[i] > 1.0f)
            return r.fail("colour channel " + std::to_string(i) + " is " + v[i].dump() + "; channels go from 0 to 1");
    *static_cast<ColorF*>(f) = ColorF{c[0], c[1], c[2], c[3]};
}
nlohmann::json ColorCodec::write(const void* f) const {
    const ColorF& c = *static_cast<const ColorF*>(f);
    return {c.r, c.g, c.b, c.a};
}

// A number and a list mean different things: 5 is a bit pattern that selects layers 0 and 2,
// whereas [5] selects layer 5. A negative number fails the first test and ends at the array check,
// which reports it.
void LayerMaskCodec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    if (v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0)) {
        uint64_t bits = v.get<uint64_t>();
        if (bits > 0xffffffffull) return r.fail("layer mask " + v.dump() + " does not fit in 32 bits");
        static_cast<LayerMask*>(f)->bits = static_cast<uint32_t>(bits);
        return;
    }
    if (!v.is_array()) return r.fail("expected a layer mask (bits, or a list of layer numbers and names), got " + json_kind(v));
    LayerMask mask;
    for (const auto& e : v) {
        // Stays -1 for an element that is neither an integer nor a string, and `layer_index` gives
        // -1 for an unknown name, so one range check refuses both.
        int layer = -1;
        if (e.is_number_integer())
            layer = e.get<int>();
        else if (e.is_string())
            layer = r.layer_index(e.get<std::string>());
        if (layer < 0 || layer > 31)
            return r.fail("layer " + e.dump() + " names no layer (numbers 0..31 or a layer name)");
        // The unsigned 1 keeps the shift valid for layer 31. A layer listed twice sets the same
        // bit again, so repeats do no harm.
        mask.bits |= 1u << layer;
    }
    *static_cast<LayerMask*>(f) = mask;
}

// Accepts a listed name or the integer behind one. A match returns at once; a string or integer
// without a match, and values of other kinds such as 1.0, fall through to the message that lists
// the names. The field is accessed as an `int32_t`, so the enum must be stored in 32 bits.
void EnumCodec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    auto* out = static_cast<int32_t*>(f);
    if (v.is_string()) {
        for (const auto& [name, value] : values_)
            if (name == v.get<std::string>()) {
                *out = value;
                return;
            }
    } else if (v.is_number_integer()) {
        for (const auto& [name, value] : values_)
            if (value == v.get<int64_t>()) {
                *out = value;
                return;
            }
    }
    std::string names;
    for (const auto& [name, value] : values_) names += (names.empty() ? "" : ", ") + name;
    r.fail("expected one of " + names + " for " + name_ + ", got " + v.dump());
}

nlohmann::json EnumCodec::write(const void* f) const {
    int32_t value = *static_cast<const int32_t*>(f);
    // When two names share a value, the one listed first is written. A value without a name is
    // written as its number.
    for (const auto& [name, v] : values_)
        if (v == value) return name;
    return value;
}

std::string EnumCodec::type_name() const { return name_; }

void EnumCodec::copy(const void* from, void* to, const CopyMap&) const {
    *static_cast<int32_t*>(to) = *static_cast<const int32_t*>(from);
}

std::string ArrayCodec::type_name() const { return "array<" + element_.type_name() + ">"; }

void ArrayCodec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    if (!v.is_array()) return r.fail("expected an array of " + element_.type_name() + ", got " + json_kind(v));
    // Sized once before reading: deferred references keep pointers to the elements.
    access_.assign(f, v.size());
    // An element that fails is reported by its own codec and the loop goes on, so later elements
    // are still read.
    for (size_t i = 0; i < v.size(); ++i) element_.read(v[i], access_.element(f, i), r);
}

nlohmann::json ArrayCodec::write(const void* f) const {
    // Starting from an explicit array makes an empty field come out as [] and not as null.
    nlohmann::json a = nlohmann::json::array();
    for (size_t i = 0, n = access_.size(f); i < n; ++i) a.push_back(element_.write(access_.element_of(f, i)));
    return a;
}

// The target is sized before its elements are filled, and they go through the element codec with
// the map, so references in the array can be redirected into the copy.
void ArrayCodec::copy(const void* from, void* to, const CopyMap& m) const {
    const size_t n = access_.size(from);
    access_.assign(to, n);
    for (size_t i = 0; i < n; ++i) element_.copy(access_.element_of(from, i), access_.element(to, i), m);
}

std::string RefCodec::type_name() const { return "ref<" + access_.label() + ">"; }

// Null clears the field at once, but a path is only queued, since its target may not exist yet.
// The callback holds its own copy of `bind` and the raw address `f`, so the field must not move
// before references are resolved.
void RefCodec::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    if (v.is_null()) return access_.clear(f);
    if (!v.is_string()) return r.fail("expected a path to an object (a string) or null, got " + json_kind(v));
    r.resolve_later(v.get<std::string>(), [bind = access_.bind, f](SceneObject& target, int index) { return bind(f, target, index); });
}

nlohmann::json RefCodec::write(const void* f) const {
    std::optional<std::string> path = access_.path(f);
    // A reference that yields no path is written as null, which `read` understands as a cleared
    // one.
    if (!path) return nullptr;
    return *std::move(path);
}

void RefCodec::copy(const void* from, void* to, const CopyMap& m) const { access_.copy(from, to, m); }

// The registry is asked on each call, so a class registered later is named properly from then on;
// until then the fallback is used.
std::string part_type_label(const std::type_info& type, const char* fallback) {
    if (const PartClass* cls = Registry::global().find(std::type_index(type))) return cls->name();
    return fallback;
}

// Index 0 and the absent index -1 both give the bare path; index 2 on an object at "A/B" gives
// "A/B[2]", the form that `resolve_later` takes.
std::string reference_path(const SceneObject& object, int index) {
    return index > 0 ? object.path() + "[" + std::to_string(index) + "]" : object.path();
}

}  // namespace he
