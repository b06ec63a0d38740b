#include "core/render/resource_cache.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/content_file.h"
#include "core/json_document.h"
#include "core/log.h"
#include "core/render/image_file.h"

namespace he {

namespace fs = std::filesystem;

ResourceCache::ResourceCache(Log& log, std::string directory, std::string content_folder)
    : log_(log), directory_(std::move(directory)), content_folder_(std::move(content_folder)) {}

bool ResourceCache::readable(const std::string& file, const char* what) {
    if (inside_folders(file, {directory_.empty() ? "." : directory_, content_folder_})) return true;
    log_.warning(std::string(what) + " '" + file + "' lies outside the scene's folder and the content folder; the field stays empty");
    return false;
}

std::string ResourceCache::resolve(const std::string& path, const std::string& directory) const {
    fs::path p(path);
    if (p.is_absolute()) return p.lexically_normal().string();
    const std::string& base = directory.empty() ? directory_ : directory;
    return (fs::path(base) / p).lexically_normal().string();
}

std::shared_ptr<Texture2D> ResourceCache::texture(const std::string& path) { return texture_at(resolve(path)); }

std::shared_ptr<Texture2D> ResourceCache::texture_at(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    std::string error;
    auto texture = readable(file, "picture") ? read_image_file(file, error) : nullptr;
    // A failed file is remembered too, so a picture named by many fields is warned about once.
    if (!texture && !error.empty()) log_.warning("picture '" + file + "' could not be read (" + error + "); the field stays empty");
    textures_[file] = texture;
    return texture;
}

std::shared_ptr<Material> ResourceCache::material(const std::string& path) {
    const std::string file = resolve(path);
    auto it = materials_.find(file);
    if (it != materials_.end()) return it->second;
    std::shared_ptr<Material> material;
    std::string error;
    // A failed file is remembered too, so a material named by many fields is warned about once.
    if (readable(file, "material")) {
        std::optional<std::string> text = read_regular_file(file, FileLimits::kJson, error);
        Problems problems;
        std::optional<JsonDocument> doc = text ? JsonDocument::parse(std::move(*text), file, problems) : std::nullopt;
        if (!text)
            log_.warning("material '" + file + "' could not be read (" + error + "); the field stays empty");
        else if (!doc)
            log_.warning("material '" + file + "' cannot be read: " + problems.list()[0].format() + "; the field stays empty");
        else if (!doc->root().is_object())
            log_.warning("material '" + file + "' is not a JSON object; the field stays empty");
        else {
            material = describe_material(doc->root(), file, fs::path(file).parent_path().string());
            material->set_source(file);
            if (material->name().empty()) material->set_name(fs::path(file).stem().string());
        }
    }
    materials_[file] = material;
    return material;
}

std::shared_ptr<Material> ResourceCache::material_from(const nlohmann::json& description, const std::string& where) {
    return describe_material(description, where, directory_);
}

std::shared_ptr<Material> ResourceCache::describe_material(const nlohmann::json& d, const std::string& where,
                                                           const std::string& directory) {
    auto material = Material::create();
    if (!d.is_object()) {
        log_.warning(where + ": a material is described by an object; got something else, so it is plain white");
        return material;
    }
    for (const auto& [key, value] : d.items()) {
        if (key == "name" && value.is_string()) {
            material->set_name(value.get<std::string>());
        } else if (key == "color") {
            const bool ok = value.is_array() && (value.size() == 3 || value.size() == 4) &&
                            std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); });
            if (!ok) {
                log_.warning(where + ": 'color' wants 3 or 4 numbers; kept white");
                continue;
            }
            ColorF c{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), 1.0f};
            if (value.size() == 4) c.a = value[3].get<float>();
            material->set_color(c);
        } else if (key == "tiling") {
            if (!value.is_number() || value.get<float>() < 0.0f) {
                log_.warning(where + ": 'tiling' wants metres per repeat (0 or more); kept the mesh's own mapping");
                continue;
            }
            material->set_tiling(value.get<float>());
        } else if (key == "textures" && value.is_object()) {
            for (const auto& [property, file] : value.items()) {
                if (!file.is_string()) {
                    log_.warning(where + ": texture '" + property + "' wants a path; left empty");
                    continue;
                }
                material->set_texture(property, texture_at(resolve(file.get<std::string>(), directory)));
            }
        } else {
            log_.warning(where + ": material key '" + key + "' is not understood; ignored");
        }
    }
    return material;
}

}  // namespace he
