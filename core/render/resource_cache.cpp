#include "core/render/resource_cache.h"

#include <algorithm>
#include <filesystem>

#include "core/content_file.h"
#include "core/json_document.h"
#include "core/log.h"
#include "core/render/image_file.h"

namespace he {

namespace fs = std::filesystem;

std::shared_ptr<Texture2D> ResourceCache::texture(const std::string& file, std::string& error) {
    auto [it, fresh] = textures_.try_emplace(file);
    if (fresh) it->second.texture = read_image_file(file, it->second.error);
    if (!it->second.texture) error = it->second.error;
    return it->second.texture;
}

std::shared_ptr<Material> ResourceCache::material(const std::string& file, std::string& error) {
    auto [it, fresh] = materials_.try_emplace(file);
    if (fresh) it->second.material = read_material_file(file, it->second.error);
    if (!it->second.material) error = it->second.error;
    return it->second.material;
}

std::shared_ptr<Material> ResourceCache::read_material_file(const std::string& file, std::string& error) {
    std::optional<std::string> text = read_regular_file(file, FileLimits::kJson, error);
    if (!text) return nullptr;
    Problems problems;
    std::optional<JsonDocument> doc = JsonDocument::parse(std::move(*text), file, problems);
    if (!doc) {
        error = problems.list()[0].format();
        return nullptr;
    }
    if (!doc->root().is_object()) {
        error = "it is not a JSON object";
        return nullptr;
    }
    // What is wrong inside the file is told at its own line and column.
    auto warn = [&](const std::string& pointer, const std::string& message) {
        log_.warning(doc->problem_at(pointer, "", "", message).format());
    };
    const std::string folder = folder_of(file);
    auto find = [&](const std::string& written, const std::string& pointer) {
        std::string why;
        std::optional<std::string> found = paths_.find(written, folder, why);
        if (!found) warn(pointer, unusable_path(written, why));
        return found;
    };
    std::shared_ptr<Material> material = material_from(doc->root(), find, warn);
    material->set_source(file);
    if (material->name().empty()) material->set_name(fs::path(file).stem().string());
    return material;
}

std::shared_ptr<Material> ResourceCache::material_from(const nlohmann::json& d, const FindFile& find, const Warn& warn) {
    auto material = Material::create();
    if (!d.is_object()) {
        warn("", "a material is described by an object; got something else, so it is plain white");
        return material;
    }
    for (const auto& [key, value] : d.items()) {
        const std::string at = "/" + key;
        if (key == "name" && value.is_string()) {
            material->set_name(value.get<std::string>());
        } else if (key == "color") {
            const bool ok = value.is_array() && (value.size() == 3 || value.size() == 4) &&
                            std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); });
            if (!ok) {
                warn(at, "'color' wants 3 or 4 numbers; kept white");
                continue;
            }
            ColorF c{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), 1.0f};
            if (value.size() == 4) c.a = value[3].get<float>();
            material->set_color(c);
        } else if (key == "tiling") {
            if (!value.is_number() || value.get<float>() < 0.0f) {
                warn(at, "'tiling' wants metres per repeat (0 or more); kept the mesh's own mapping");
                continue;
            }
            material->set_tiling(value.get<float>());
        } else if (key == "textures" && value.is_object()) {
            for (const auto& [property, path] : value.items()) {
                const std::string here = at + "/" + property;
                if (!path.is_string()) {
                    warn(here, "texture '" + property + "' wants a path; left empty");
                    continue;
                }
                std::shared_ptr<Texture2D> picture;
                if (std::optional<std::string> file = find(path.get<std::string>(), here)) {
                    std::string error;
                    picture = texture(*file, error);
                    if (!picture) warn(here, "picture '" + *file + "' could not be read (" + error + "); the texture stays empty");
                }
                material->set_texture(property, picture);
            }
        } else {
            warn(at, "material key '" + key + "' is not understood; ignored");
        }
    }
    return material;
}

}  // namespace he
