#include "core/field_types.h"

#include <cmath>
#include <limits>

namespace he {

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

namespace detail {
bool read_floats(const nlohmann::json& v, float* out, size_t n, FieldReader& r, const char* type) {
    if (!v.is_array() || v.size() != n) {
        r.fail(std::string("expected ") + type + " as an array of " + std::to_string(n) + " numbers, got " + json_kind(v) +
               (v.is_array() ? " of " + std::to_string(v.size()) : std::string()));
        return false;
    }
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

bool fits_float(const nlohmann::json& v) {
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}
}  // namespace detail

void CodecFor<bool>::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    if (!v.is_boolean()) return r.fail("expected true or false, got " + json_kind(v));
    *static_cast<bool*>(f) = v.get<bool>();
}

void CodecFor<int32_t>::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (d != std::floor(d)) return r.fail("expected a whole number, got " + v.dump());
    } else if (!v.is_number()) {
        return r.fail("expected an integer, got " + json_kind(v));
    }
    double d = v.get<double>();
    if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
        return r.fail("integer " + v.dump() + " does not fit in 32 bits");
    *static_cast<int32_t*>(f) = static_cast<int32_t>(d);
}

void CodecFor<float>::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    if (!v.is_number()) return r.fail("expected a number, got " + json_kind(v));
    if (!detail::fits_float(v)) return r.fail("the number " + v.dump() + " is outside the range of a float");
    *static_cast<float*>(f) = v.get<float>();
}

void CodecFor<std::string>::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    if (!v.is_string()) return r.fail("expected a string, got " + json_kind(v));
    *static_cast<std::string*>(f) = v.get<std::string>();
}

void CodecFor<Vec2>::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    float c[2];
    if (detail::read_floats(v, c, 2, r, "Vec2")) *static_cast<Vec2*>(f) = Vec2(c[0], c[1]);
}
nlohmann::json CodecFor<Vec2>::write(const void* f) const {
    const Vec2& v = *static_cast<const Vec2*>(f);
    return {v.x, v.y};
}

void CodecFor<Vec3>::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    float c[3];
    if (detail::read_floats(v, c, 3, r, "Vec3")) *static_cast<Vec3*>(f) = Vec3(c[0], c[1], c[2]);
}
nlohmann::json CodecFor<Vec3>::write(const void* f) const {
    const Vec3& v = *static_cast<const Vec3*>(f);
    return {v.x, v.y, v.z};
}

void CodecFor<ColorF>::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    float c[4] = {0, 0, 0, 1};
    size_t n = v.is_array() && v.size() == 3 ? 3 : 4;
    if (!detail::read_floats(v, c, n, r, "ColorF ([r, g, b] or [r, g, b, a])")) return;
    for (size_t i = 0; i < n; ++i)
        if (c[i] < 0.0f || c[i] > 1.0f)
            return r.fail("colour channel " + std::to_string(i) + " is " + v[i].dump() + "; channels go from 0 to 1");
    *static_cast<ColorF*>(f) = ColorF{c[0], c[1], c[2], c[3]};
}
nlohmann::json CodecFor<ColorF>::write(const void* f) const {
    const ColorF& c = *static_cast<const ColorF*>(f);
    return {c.r, c.g, c.b, c.a};
}

void CodecFor<LayerMask>::read(const nlohmann::json& v, void* f, FieldReader& r) const {
    if (v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0)) {
        uint64_t bits = v.get<uint64_t>();
        if (bits > 0xffffffffull) return r.fail("layer mask " + v.dump() + " does not fit in 32 bits");
        static_cast<LayerMask*>(f)->bits = static_cast<uint32_t>(bits);
        return;
    }
    if (!v.is_array()) return r.fail("expected a layer mask (bits, or a list of layer numbers and names), got " + json_kind(v));
    LayerMask mask;
    for (const auto& e : v) {
        int layer = -1;
        if (e.is_number_integer())
            layer = e.get<int>();
        else if (e.is_string())
            layer = r.layer_index(e.get<std::string>());
        if (layer < 0 || layer > 31)
            return r.fail("layer " + e.dump() + " names no layer (numbers 0..31 or a layer name)");
        mask.bits |= 1u << layer;
    }
    *static_cast<LayerMask*>(f) = mask;
}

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
    for (const auto& [name, v] : values_)
        if (v == value) return name;
    return value;
}

std::string part_type_label(const std::type_info& type, const char* fallback) {
    if (const PartClass* cls = Registry::global().find(std::type_index(type))) return cls->name();
    return fallback;
}

std::string reference_path(const SceneObject& object, int index) {
    return index > 0 ? object.path() + "[" + std::to_string(index) + "]" : object.path();
}

}  // namespace he
