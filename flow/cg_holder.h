#pragma once
// CGHolder: a data asset of animation curves and colour gradients. It lives
// with the game's content, not on a scene object, so it is a resource read
// from its own file and shared by handle, like a material. Written as
//   { "CGHolder": { "name": "Fades",
//                   "curves": [ [[0, 0], [1, 1, 2, 0]] ],          // keys [time, value(, in, out)]
//                   "gradients": [ { "colors": [[0, 1, 0, 0], [1, 0, 0, 1]],  // [time, r, g, b]
//                                    "alphas": [[0, 1]] } ] } }              // [time, alpha]
// "name" defaults to the file name without its extension.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/problems.h"

namespace he {

// One key of an animation curve.
struct CurveKey {
    float time = 0.0f;        // seconds, or whatever the curve's user reads along
    float value = 0.0f;       // the curve's value at `time`
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
    // Field-wise equality.
    friend bool operator==(const CurveKey&, const CurveKey&) = default;
};

// Keys in ascending time.
struct AnimationCurve {
    std::vector<CurveKey> keys;  // ascending in time
};

// A colour of a gradient at a point along it.
struct GradientColorKey {
    float time = 0.0f;  // 0..1 along the gradient
    ColorF color;       // alpha unused: the alpha keys give it
};

// An opacity of a gradient at a point along it.
struct GradientAlphaKey {
    float time = 0.0f;   // 0..1 along the gradient
    float alpha = 1.0f;  // opacity
};

// Colour and alpha keys, each list in ascending time.
struct ColorGradient {
    std::vector<GradientColorKey> colors;  // ascending in time
    std::vector<GradientAlphaKey> alphas;  // ascending in time
};

class CGHolder {
public:
    std::vector<AnimationCurve> curves;    // stored data
    std::vector<ColorGradient> gradients;  // stored data

    // An empty asset of this name, with an identifier of its own.
    static std::shared_ptr<CGHolder> create(std::string name);
    // Reads an asset file; on problems adds every one of them and returns null.
    static std::shared_ptr<CGHolder> load(const std::string& path, Problems& problems);

    // The asset's name.
    const std::string& name() const { return name_; }
    // Unique among the assets of this run: two loads of one file are two assets.
    int32_t instance_id() const { return instance_id_; }

    // The name, "; id: " and the instance identifier in decimal.
    std::string TOSTRING() const;
    // Kept for the scenes' editors; the game writes no files, so it does nothing.
    void Save() {}

private:
    explicit CGHolder(std::string name);

    std::string name_;
    int32_t instance_id_;
};

}  // namespace he
