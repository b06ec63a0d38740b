/*
 * Turns a scene file or a piece of text into a scene. The source is parsed into a JsonDocument
 * first, and only one that parsed goes on to a SceneBuilder; parse problems and build problems end
 * up in the caller's one list.
 */
#include "core/scene_file.h"

#include "core/content_paths.h"
#include "core/json_document.h"
#include "core/scene.h"
#include "core/scene_builder.h"

namespace he {

namespace {

std::unique_ptr<Scene> build(Host& host, const JsonDocument& doc, Problems& problems) {
    SceneBuilder builder(host, folder_of(doc.file()));
    std::unique_ptr<Scene> scene = builder.build(doc);
    // Appended whether or not a scene came back, since the builder's own list ends with this call.
    problems.append(builder.problems());
    return scene;
}

}  // namespace

std::unique_ptr<Scene> read_scene_file(Host& host, const std::string& path, Problems& problems) {
    auto doc = JsonDocument::load(path, problems);
    return doc ? build(host, *doc, problems) : nullptr;
}

std::unique_ptr<Scene> read_scene_text(Host& host, const std::string& text, const std::string& file_name, Problems& problems) {
    auto doc = JsonDocument::parse(text, file_name, problems);
    return doc ? build(host, *doc, problems) : nullptr;
}

}  // namespace he
