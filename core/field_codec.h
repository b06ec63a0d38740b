#pragma once
// How one registered field is read from a scene file, written to the state
// dump and copied into a template copy. There is one codec per field type;
// the registry picks it from the member's C++ type.

#include <functional>
#include <optional>
#include <string>
#include <nlohmann/json_fwd.hpp>

namespace he {

class Part;
class ResourceCache;
class SceneObject;

// What a codec needs from whoever reads a value: a place to report a bad
// value, and a way to resolve references once every object exists.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    // Reports a problem with the value being read (the reader knows file, position, object and field).
    virtual void fail(const std::string& message) = 0;
    // The same for a value written inside the one being read, named by a JSON
    // pointer below it ("/states/0/name"), so the author is sent to its own
    // line and column; a reader that knows no positions reports it as fail does.
    virtual void fail_at(const std::string& pointer, const std::string& message) {
        (void)pointer;
        fail(message);
    }
    // Index of a layer by name, -1 when it names no layer.
    virtual int layer_index(const std::string& name) const = 0;
    // A reference written as `path` or `path[n]`: once every object exists,
    // `bind` is called with the object at that path and n (-1 when absent).
    // It returns an empty string on success or the reason it cannot bind.
    using Binder = std::function<std::string(SceneObject& target, int index)>;
    virtual void resolve_later(const std::string& path, Binder bind) = 0;
    // Where pictures and materials named by path are loaded and shared for this
    // read (core/render/resource_cache.h); null when the reader loads no files.
    virtual ResourceCache* resources() { return nullptr; }
    // The absolute file a path in the value names, by the one rule for content
    // paths (core/content_paths.h), starting at the folder of the file the value
    // is written in; `pointer` names where below the value the path is written
    // ("" for the value itself). When it names nothing usable the reader warns
    // there, at its own line and column, and gives nullopt: the scene still loads.
    virtual std::optional<std::string> find_file(const std::string& written, const std::string& pointer = {}) {
        (void)written;
        (void)pointer;
        return std::nullopt;
    }
    // A warning about a value written below the one being read (or about it,
    // for ""); unlike a problem it leaves the scene loading.
    virtual void warn_at(const std::string& pointer, const std::string& message) {
        (void)pointer;
        (void)message;
    }
    void warn(const std::string& message) { warn_at("", message); }
};

// Maps originals to copies while a template is copied: references inside
// the copied subtree point into the copy, others stay as they are.
class CopyMap {
public:
    virtual ~CopyMap() = default;
    virtual SceneObject* map(SceneObject* original) const = 0;
    virtual Part* map(Part* original) const = 0;
};

class FieldCodec {
public:
    virtual ~FieldCodec() = default;
    // The type as scene authors read it: "float", "Vec3", "ref<SoundSource>", "array<int>".
    virtual std::string type_name() const = 0;
    // Sets the field from a scene-file value; reports through `reader` and leaves the field as it was on error.
    virtual void read(const nlohmann::json& value, void* field, FieldReader& reader) const = 0;
    // The field's value for the state dump.
    virtual nlohmann::json write(const void* field) const = 0;
    // Copies the field into a template copy.
    virtual void copy(const void* from, void* to, const CopyMap& map) const = 0;
};

// Name of a JSON value's kind, for messages such as "expected a number, got a string".
std::string json_kind(const nlohmann::json& value);

}  // namespace he
