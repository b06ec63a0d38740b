#pragma once
// Pictures and materials named by path in scene files. One cache serves one
// scene read: every field naming the same file gets the same texture or
// material, and what the scene no longer holds goes with it.
//
// A material is described in a JSON file or in place in the scene:
//   { "name": "Face", "color": [1, 1, 1, 1], "textures": { "_MainTex": "face.png", "_MixTex": "mask.png" } }
// Picture paths inside a material file are relative to that file's folder.

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/render/material.h"
#include "core/render/texture2d.h"

namespace he {

class Log;

class ResourceCache {
public:
    // Relative paths start in `directory` (the scene file's folder) and files
    // are read only inside it or `content_folder`; warnings go to `log`.
    ResourceCache(Log& log, std::string directory, std::string content_folder = {});

    // The picture in a file, loaded once; null with a warning when it cannot be read.
    std::shared_ptr<Texture2D> texture(const std::string& path);
    // The material described in a JSON file, loaded once; null with a warning when it cannot be read.
    std::shared_ptr<Material> material(const std::string& path);
    // A material described in place; `where` names it in warnings. Parts that cannot
    // be used are warned about and left at their defaults.
    std::shared_ptr<Material> material_from(const nlohmann::json& description, const std::string& where);

    // The file a path names, as seen from `directory` (or from the cache's own folder).
    std::string resolve(const std::string& path, const std::string& directory = {}) const;

private:
    std::shared_ptr<Texture2D> texture_at(const std::string& file);
    std::shared_ptr<Material> describe_material(const nlohmann::json& description, const std::string& where,
                                                const std::string& directory);

    // Whether a resolved file may be read; warns once about one that may not.
    bool readable(const std::string& file, const char* what);

    Log& log_;
    std::string directory_;
    std::string content_folder_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;  // by resolved file; null for files that failed
    std::map<std::string, std::shared_ptr<Material>> materials_;
};

}  // namespace he
