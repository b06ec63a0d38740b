#pragma once
// What a scene load carries from its first value to its last: the problems
// found so far, each at the place it was written, and the references that
// wait until every object exists. Internal to the scene file reader.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/content_paths.h"
#include "core/field_codec.h"
#include "core/problems.h"

namespace he {

class Host;
class JsonDocument;
class ResourceCache;
class Part;
class Scene;
class SceneObject;
struct FieldInfo;

// Where a value was written, and what it is for.
struct LoadSite {
    const JsonDocument* doc = nullptr;  // the file it came from
    std::string pointer;                // JSON pointer of the value in that file
    std::string object;                 // path of the object it belongs to, empty when none
    std::string field;                  // key or field name, empty when none

    // The value under a key of this one.
    LoadSite at(std::string_view key) const;
    // The element at an index of this one.
    LoadSite at(size_t index) const;
    // The same place, about another object and field.
    LoadSite about(std::string object_path, std::string field_name) const;
};

class LoadState {
public:
    // `scene_folder` is the scene file's folder; paths the scene names stay
    // inside it or the host's content folder.
    LoadState(Host& host, const std::string& scene_folder);
    ~LoadState();

    // A problem with the value at `site`. One already reported at the same
    // place in the same words is dropped, so a template used twice tells its
    // author once.
    void report(const LoadSite& site, std::string message);
    // A problem found by someone else (a template's syntax error), with the same deduplication.
    void add(Problem problem);
    // A warning about the value at `site` (a path that names nothing usable):
    // logged with its file, line and column, once per place; the scene still loads.
    void warn(const LoadSite& site, std::string message);
    // The one resolver for the paths this scene names.
    const ContentPaths& paths() const { return paths_; }
    // Whether anything went wrong so far.
    bool failed() const { return !problems_.empty(); }

    // Sets a value through its codec. `instance_root` is where "./"
    // references start (null outside templates and instances); `part` and
    // `field` name the part field being set, so that setting it again
    // forgets references the earlier value left pending.
    void read_value(const FieldCodec& codec, void* address, const nlohmann::json& value, const LoadSite& site,
                    SceneObject* instance_root, const Part* part = nullptr, const FieldInfo* field = nullptr);

    // Binds every pending reference now that all objects exist, reporting those that cannot bind.
    void resolve_references(const Scene& scene);

    // Every problem, grouped by file in the order files were first seen, then by position.
    Problems sorted_problems() const;

private:
    friend class SiteReader;
    struct Pending {
        LoadSite site;
        std::string path;
        SceneObject* instance_root;
        FieldReader::Binder bind;
        const Part* part;
        const FieldInfo* field;
    };

    Host& host_;
    ContentPaths paths_;
    std::unique_ptr<ResourceCache> resources_;  // one per scene read: fields naming one file share it
    std::vector<Problem> problems_;
    std::unordered_set<std::string> seen_;
    std::vector<Pending> pending_;
};

}  // namespace he
