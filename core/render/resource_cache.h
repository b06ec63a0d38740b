#pragma once
// Pictures and materials named by path in scene files. One cache serves one
// scene read: every field naming the same file gets the same texture or
// material, and what the scene no longer holds goes with it. Files come here
// already found (core/content_paths.h), as absolute paths.
//
// A material is described in a JSON file or in place in the scene:
//   { "name": "Face", "color": [1, 1, 1, 1], "textures": { "_MainTex": "face.png", "_MixTex": "mask.png" } }
// Picture paths start at the folder of the file the description is written
// in: a material file's own folder, or the scene's or template's folder for one in place.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/content_paths.h"
#include "core/render/material.h"
#include "core/render/texture2d.h"
#include "core/result.h"

namespace he {

class Log;

class ResourceCache {
public:
    // Finds a path written at `below` (a JSON pointer inside a description),
    // warning there when it names nothing usable.
    using FindFile = std::function<std::optional<std::string>(const std::string& written, const std::string& below)>;
    // A warning about the part of a description at `below`.
    using Warn = std::function<void(const std::string& message, const std::string& below)>;

    // Paths inside material files are found through `paths`; their warnings go to `log`.
    ResourceCache(Log& log, ContentPaths paths) : log_(log), paths_(std::move(paths)) {}

    // The picture in an absolute file, loaded once, or why it cannot be read.
    Result<std::shared_ptr<Texture2D>> texture(const std::string& file);
    // The material described in an absolute JSON file, loaded once, or why it cannot be read.
    Result<std::shared_ptr<Material>> material(const std::string& file);
    // A material described in place. Parts that cannot be used are warned
    // about through `warn` and left at their defaults.
    std::shared_ptr<Material> material_from(const nlohmann::json& description, const FindFile& find, const Warn& warn);

private:
    Result<std::shared_ptr<Material>> read_material_file(const std::string& file);

    Log& log_;
    ContentPaths paths_;
    // By absolute file; a failure is remembered too, so that a file named by many fields is read once.
    std::map<std::string, Result<std::shared_ptr<Texture2D>>> textures_;
    std::map<std::string, Result<std::shared_ptr<Material>>> materials_;
};

}  // namespace he
