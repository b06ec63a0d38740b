#pragma once
// Builds a scene from a parsed scene file: objects, placements, parts and
// their fields, template instances with their overrides, then references.
// Internal to the scene file reader (core/scene_file.h); the format is in
// docs/scene-format.md.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json_document.h"
#include "core/scene_load_state.h"

namespace he {

class Host;
class PartClass;
class Scene;
class SceneObject;

class SceneBuilder {
public:
    // `folder` is the scene file's folder, absolute: paths the scene names stay inside it or the content folder.
    SceneBuilder(Host& host, const std::string& folder) : host_(host), state_(host, folder) {}

    // The scene the document describes, not started; null when anything was wrong.
    std::unique_ptr<Scene> build(const JsonDocument& doc);
    // Every problem found, in file and position order.
    Problems problems() const { return state_.sorted_problems(); }

private:
    // A template file, read once however often it is used.
    struct TemplateFile {
        std::optional<JsonDocument> doc;
        const nlohmann::json* root = nullptr;  // its "template" object, when usable
        std::string name;                      // its object's name, when usable
        std::string error;                     // why it cannot be used
    };
    enum class Entry { Object, TemplateRoot, Instance };

    SceneObject* read_entry(const nlohmann::json& entry, const LoadSite& site, SceneObject* parent,
                            SceneObject* instance_root);
    SceneObject* read_instance(const nlohmann::json& entry, const LoadSite& site, SceneObject* parent);
    void read_body(SceneObject& o, const nlohmann::json& entry, const LoadSite& site, SceneObject* instance_root,
                   Entry kind);
    void read_layer(SceneObject& o, const nlohmann::json& value, const LoadSite& site);
    void read_part(SceneObject& o, const nlohmann::json& part, const LoadSite& site, SceneObject* instance_root);
    void apply_set(SceneObject& instance, const nlohmann::json& set, const LoadSite& site);
    void check_unique_names(const std::vector<SceneObject*>& siblings, const SceneObject* parent);

    // The registered class for a name, or null after reporting it (with a suggestion).
    const PartClass* find_class(const std::string& name, const LoadSite& site);
    // A name from an entry's "name", checked; empty after reporting a problem.
    std::string read_name(const nlohmann::json& entry, const LoadSite& site);
    TemplateFile& open_template(const std::string& path);
    void check_template(TemplateFile& t);

    Host& host_;
    LoadState state_;
    std::unique_ptr<Scene> scene_;
    std::map<std::string, TemplateFile> templates_;             // by normalised path
    std::vector<std::string> chain_;                            // templates being instanced, outermost first
    int depth_ = 0;                                             // levels of children being read
    std::unordered_map<const SceneObject*, LoadSite> origins_;  // where each object's name was written
    std::unordered_set<const SceneObject*> unnamed_;            // objects whose name was missing or bad
};

}  // namespace he
