/*
 * Turns picture and material files into shared objects and keeps each outcome under the path it
 * was asked for. A material file goes through read_material_file, which parses it and ties two
 * callbacks to that document, then through material_from, which walks the keys and calls back into
 * texture() for pictures. Descriptions placed directly in a scene enter at material_from with the
 * caller's own callbacks. An unreadable file or a root that is not an object fails a material
 * file; a bad key inside becomes a warning and the rest still loads.
 */
#include "core/render/resource_cache.h"

#include <algorithm>
#include <filesystem>

#include "core/json_document.h"
#include "core/log.h"
#include "core/render/image_file.h"

namespace he {

namespace fs = std::filesystem;

Result<std::shared_ptr<Texture2D>> ResourceCache::texture(const std::string& file) {
    auto it = textures_.find(file);
    if (it == textures_.end()) it = textures_.emplace(file, read_image_file(file)).first;
    // The caller gets a copy of the stored Result, so its take() empties that copy alone and the
    // map keeps its pointer for the next caller.
    return it->second;
}

Result<std::shared_ptr<Material>> ResourceCache::material(const std::string& file) {
    auto it = materials_.find(file);
    if (it == materials_.end()) it = materials_.emplace(file, read_material_file(file)).first;
    return it->second;
}

Result<std::shared_ptr<Material>> ResourceCache::read_material_file(const std::string& file) {
    Problems problems;
    std::optional<JsonDocument> doc = JsonDocument::load(file, problems);
    if (!doc) {
        // A file that cannot be read says so alone; a syntax error says where it is.
        const Problem& p = problems.list()[0];
        return failure(p.line > 0 ? p.format() : p.message);
    }
    if (!doc->root().is_object()) return failure("it is not a JSON object");
    // What is wrong inside the file is told at its own line and column.
    auto warn = [&](const std::string& message, const std::string& below) {
        log_.warning(doc->problem_at(below, "", "", message).format());
    };
    const std::string folder = folder_of(file);
    // Capturing locals by reference is enough: material_from uses both callbacks before it returns
    // and stores neither.
    auto find = [&](const std::string& written, const std::string& below) {
        Result<std::string> found = paths_.find(written, folder);
        if (!found) {
            warn(unusable_path(written, found.error()), below);
            return std::optional<std::string>();
        }
        return std::optional<std::string>(found.take());
    };
    std::shared_ptr<Material> material = material_from(doc->root(), find, warn);
    material->set_source(file);
    // An empty "name" counts as none: "skins/face.json" then gives "face".
    if (material->name().empty()) material->set_name(fs::path(file).stem().string());
    return material;
}

std::shared_ptr<Material> ResourceCache::material_from(const nlohmann::json& d, const FindFile& find, const Warn& warn) {
    auto material = Material::create();
    if (!d.is_object()) {
        warn("a material is described by an object; got something else, so it is plain white", "");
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
                warn("'color' wants 3 or 4 numbers; kept white", at);
                continue;
            }
            // Three numbers leave alpha at 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1). The size test
            // above keeps these indexes in range.
            ColorF c{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), 1.0f};
            if (value.size() == 4) c.a = value[3].get<float>();
            material->set_color(c);
        } else if (key == "tiling") {
            if (!value.is_number() || value.get<float>() < 0.0f) {
                warn("'tiling' wants metres per repeat (0 or more); kept the mesh's own mapping", at);
                continue;
            }
            material->set_tiling(value.get<float>());
        } else if (key == "textures" && value.is_object()) {
            for (const auto& [property, path] : value.items()) {
                const std::string here = at + "/" + property;
                if (!path.is_string()) {
                    warn("texture '" + property + "' wants a path; left empty", here);
                    continue;
                }
                std::shared_ptr<Texture2D> picture;
                // No file means find has already warned, so nothing is added here; the property is
                // still set, to a null picture.
                if (std::optional<std::string> file = find(path.get<std::string>(), here)) {
                    auto read = texture(*file);
                    picture = read.take();
                    if (!picture) warn("picture '" + *file + "' could not be read (" + read.error() + "); the texture stays empty", here);
                }
                material->set_texture(property, picture);
            }
        } else {
            // Known keys holding the wrong kind land here too, such as a numeric "name" or a
            // "textures" that is not an object.
            warn("material key '" + key + "' is not understood; ignored", at);
        }
    }
    return material;
}

}  // namespace he
