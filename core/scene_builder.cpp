/*
 * Builds a Scene from a parsed JSON document while collecting problems, and hands the scene over
 * only if the load state has not failed. Objects are made depth first: read_entry and
 * read_instance create one and pass it to read_body, which attaches parts and recurses into
 * children. An instance is read in layers, first the template's object, then the entry's own keys,
 * then its "set" pairs. Along the way chain_ holds the templates being expanded, while unnamed_
 * and origins_ record which names are unusable and where objects were named. Sibling names are
 * checked and references resolved after the whole tree exists.
 */
#include "core/scene_builder.h"

#include <algorithm>
#include <filesystem>

#include "core/content_paths.h"
#include "core/field_types.h"
#include "core/host.h"
#include "core/name_suggest.h"
#include "core/registry.h"
#include "core/scene.h"
#include "core/scene_path.h"

namespace he {

namespace {

using json = nlohmann::json;

// Stands in for a missing or bad name so that the rest of the entry can
// still be read and its problems reported in the same pass.
const char* const kUnnamed = "(unnamed)";

// Far beyond any real scene; it keeps a runaway file from exhausting the
// stack and from paths whose length grows with every level.
constexpr int kMaxDepth = 100;

// Keys that read_body accepts for any object; "instance" and "set" join them for instance entries
// alone. A key added here without a matching read in read_body would be accepted and silently
// ignored.
const std::vector<std::string> kObjectKeys = {"name",     "tag",   "layer", "active",  "position",
                                              "rotation", "scale", "parts", "children"};

// The separator goes in once there is text before it, so {"a", "b"} with ", " gives "a, b" and an
// empty list gives an empty string.
std::string join(const std::vector<std::string>& names, const char* separator) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : separator) + n;
    return out;
}

std::vector<std::string> class_names() {
    std::vector<std::string> names;
    for (const PartClass* cls : Registry::global().all()) names.push_back(cls->name());
    return names;
}

// Lists the class's real fields after the suggestion, so the message helps even when no name is
// close; a class without fields gets its own ending instead of an empty list.
std::string unknown_field(const PartClass& cls, const std::string& key) {
    std::vector<std::string> names;
    for (const FieldInfo& f : cls.fields()) names.push_back(f.name);
    return "unknown field '" + key + "' for " + cls.name() + did_you_mean(key, names) +
           (names.empty() ? "; it has no fields" : "; its fields are " + join(names, ", "));
}

// The pointer leads into the document's own value, so it lasts no longer than that document. A key
// present with a JSON null gives a non-null pointer to a null value, which is why callers still
// check the type.
const json* member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

// A root that is not an object ends the build at once, as there is nothing to read. Later problems
// are reported and reading goes on, so that one run shows as many of them as possible.
std::unique_ptr<Scene> SceneBuilder::build(const JsonDocument& doc) {
    const json& root = doc.root();
    const LoadSite site{&doc, "", "", ""};
    if (!root.is_object()) {
        state_.report(site, "a scene file is an object with \"objects\" (and optionally \"scene\"), got " + json_kind(root));
        return nullptr;
    }
    // Unknown keys are reported but do not stop the loop or the build.
    for (const auto& [key, value] : root.items()) {
        if (key == "scene" || key == "objects") continue;
        const std::string hint = key == "template" ? "; this is a template file: scenes use it through \"instance\"" : "";
        state_.report(site.at(key).about("", key),
                      "unknown key '" + key + "' in a scene file" + did_you_mean(key, {"scene", "objects"}) + hint);
    }

    // The default name is the file name without folder and extension: "levels/house.json" gives
    // "house". A bad "scene" value is reported and leaves this default, so the objects can still
    // be read and checked.
    std::string name = std::filesystem::path(doc.file()).stem().string();
    if (const json* n = member(root, "scene")) {
        if (n->is_string() && !n->get_ref<const std::string&>().empty())
            name = n->get<std::string>();
        else
            state_.report(site.at("scene").about("", "scene"), "expected the scene's name (a string), got " + json_kind(*n));
    }
    scene_ = std::make_unique<Scene>(host_, name);
    // Absolute, so that nothing downstream depends on the working directory.
    scene_->set_folder(folder_of(doc.file()));

    // A missing "objects" key is no error and gives an empty scene.
    if (const json* objects = member(root, "objects")) {
        const LoadSite list = site.at("objects");
        if (!objects->is_array())
            state_.report(list.about("", "objects"), "expected an array of objects, got " + json_kind(*objects));
        else
            for (size_t i = 0; i < objects->size(); ++i) read_entry((*objects)[i], list.at(i), nullptr, nullptr);
    }

    // Names are compared after all reading, because some come from templates and because an
    // instance entry can add children beside those of its template. Roots have no common parent,
    // so they need a call of their own.
    check_unique_names(scene_->roots(), nullptr);
    for (SceneObject* o : scene_->objects()) check_unique_names(o->children(), o);
    // References wait until now because one may point to an object that stands later in the file.
    state_.resolve_references(*scene_);
    if (state_.failed()) return nullptr;
    // scene_ is a member, so the return would not move it by itself, and a unique_ptr cannot be
    // copied.
    return std::move(scene_);
}

// Gives nullptr when the entry is not an object, or the new object even if parts of it were bad.
// instance_root is the copy being filled, or null outside one. It is not handed to read_instance,
// because a nested instance becomes the root of its own contents.
SceneObject* SceneBuilder::read_entry(const json& entry, const LoadSite& site, SceneObject* parent,
                                      SceneObject* instance_root) {
    if (!entry.is_object()) {
        state_.report(site.about(parent ? parent->path() : "", ""),
                      "expected an object (with at least a \"name\"), got " + json_kind(entry));
        return nullptr;
    }
    if (entry.contains("instance")) return read_instance(entry, site, parent);
    // The object is created before its name is read so that problems with the name can already
    // carry its path. The path is asked for again below, once the name is set.
    SceneObject& o = scene_->create_object(kUnnamed, parent);
    const std::string name = read_name(entry, site.about(o.path(), "name"));
    // An empty name means read_name has already reported the problem. Without the mark, two such
    // siblings would both be "(unnamed)" and be reported again as duplicates.
    if (name.empty())
        unnamed_.insert(&o);
    else
        o.set_name(name);
    origins_[&o] = entry.contains("name") ? site.at("name") : site;
    read_body(o, entry, site.about(o.path(), ""), instance_root, Entry::Object);
    return &o;
}

// Single values in the entry replace the template's, but parts and children add to them: a
// template with one part and an entry with one part give an object with two. A template that
// cannot be used still leaves an object, so the entry's own keys are read and checked.
SceneObject* SceneBuilder::read_instance(const json& entry, const LoadSite& site, SceneObject* parent) {
    SceneObject& o = scene_->create_object(kUnnamed, parent);
    if (entry.contains("name")) {
        const std::string name = read_name(entry, site.about(o.path(), "name"));
        if (name.empty())
            unnamed_.insert(&o);
        else
            o.set_name(name);
    }
    origins_[&o] = entry.contains("name") ? site.at("name") : site.at("instance");

    const json& path = entry.at("instance");
    TemplateFile* tpl = nullptr;
    std::string full;
    if (!path.is_string() || path.get_ref<const std::string&>().empty()) {
        state_.report(site.at("instance").about(o.path(), "instance"), "expected the path of a template file, got " + json_kind(path));
        if (!entry.contains("name")) unnamed_.insert(&o);
    } else {
        // Relative to the file that names it, so a folder of templates can move as a whole.
        const std::string from = folder_of(site.doc->file());
        // When the lookup fails, full is just the plain joined path. It serves to name the object
        // after the file, and the file is not opened.
        const Result<std::string> confined = state_.paths().find(path.get<std::string>(), from);
        full = confined ? *confined : (std::filesystem::path(from) / path.get<std::string>()).lexically_normal().string();
        TemplateFile* t = nullptr;
        // Looked up before opening: a template already in chain_ is still being expanded, and
        // reading it again inside itself would recurse without end. Using one template twice side
        // by side is no cycle, since its path is popped after each copy.
        auto loop = std::find(chain_.begin(), chain_.end(), full);
        if (loop == chain_.end() && confined) t = &open_template(full);
        if (!entry.contains("name")) {
            // Unnamed copies take the template's name; one that cannot be
            // read still needs a recognisable path in the problems below.
            if (t && t->root && !t->name.empty()) {
                o.set_name(t->name);
            } else {
                o.set_name(std::filesystem::path(full).stem().string());
                unnamed_.insert(&o);
            }
        }
        const LoadSite at_path = site.at("instance").about(o.path(), "instance");
        // The order of these tests matters: t is set only for a confined path that is not in a
        // cycle, so t->root may be read only once both other cases are ruled out.
        if (!confined) {
            state_.report(at_path, "cannot use template '" + path.get<std::string>() + "': " + confined.error());
        } else if (loop != chain_.end()) {
            // Starts at the first use of the repeated file: with a, b, c in chain_ and c naming b,
            // the message reads "b -> c -> b" and leaves out a.
            std::vector<std::string> cycle(loop, chain_.end());
            cycle.push_back(full);
            state_.report(at_path, "template cycle: " + join(cycle, " -> "));
        } else if (!t->root) {
            state_.report(at_path, "cannot use template '" + path.get<std::string>() + "': " + t->error);
        } else {
            tpl = t;
        }
    }
    if (tpl) {
        chain_.push_back(full);
        // Positions come from the template's document, while the object path is that of this copy,
        // so a problem shows both where to edit and which copy it concerns.
        read_body(o, *tpl->root, LoadSite{&*tpl->doc, "/template", o.path(), ""}, &o, Entry::TemplateRoot);
        chain_.pop_back();
    }
    // The instance's own keys override the template's, and "./" in them starts at this copy.
    const LoadSite here = site.about(o.path(), "");
    read_body(o, entry, here, &o, Entry::Instance);
    // Comes last because its keys may address objects and parts that either of the two passes
    // above created.
    if (const json* set = member(entry, "set")) apply_set(o, *set, here.at("set"));
    return &o;
}

// Every failure is reported here and returns an empty string, so callers need only test for empty.
// An accepted name is never empty.
std::string SceneBuilder::read_name(const json& entry, const LoadSite& site) {
    const json* name = member(entry, "name");
    if (!name) {
        state_.report(site, "an object needs a \"name\"");
        return {};
    }
    const LoadSite at = site.at("name");
    if (!name->is_string() || name->get_ref<const std::string&>().empty()) {
        state_.report(at, "expected the object's name (a non-empty string), got " + json_kind(*name));
        return {};
    }
    const std::string& text = name->get_ref<const std::string&>();
    // Paths such as "House/Door" split at '/', and brackets hold a part's index in "set" keys, so
    // a name with these characters could not be told from path syntax.
    if (text.find_first_of("/[]") != std::string::npos) {
        state_.report(at, "the name '" + text + "' cannot be used in references: names may not contain '/', '[' or ']'");
        return {};
    }
    return text;
}

// Runs twice on an instance, so each value starts from what the object holds now; keys missing
// from the second pass keep the template's result. "name" is accepted as a key but not applied
// here, since the callers set it.
void SceneBuilder::read_body(SceneObject& o, const json& entry, const LoadSite& site, SceneObject* instance_root,
                             Entry kind) {
    std::vector<std::string> known = kObjectKeys;
    if (kind == Entry::Instance) known.insert(known.end(), {"instance", "set"});
    for (const auto& [key, value] : entry.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string hint;
        if (key == "set") hint = "; \"set\" only goes with \"instance\"";
        // Only a template's root object gets here with this key: read_entry sends other entries
        // that have it to read_instance, where it is a known key.
        if (key == "instance") hint = "; a template's own object cannot be an instance: put the instance among its children";
        state_.report(site.at(key).about(o.path(), key), "unknown key '" + key + "' for an object" + did_you_mean(key, known) + hint);
    }

    // Keys are applied in a fixed order, whatever order the file has them
    // in: parts before children keeps script creation order depth first.
    auto at = [&](const char* key) { return site.at(key).about(o.path(), key); };
    if (const json* v = member(entry, "tag")) {
        std::string tag = o.tag();
        state_.read_value(codec_for<std::string>(), &tag, *v, at("tag"), instance_root);
        o.set_tag(tag);
    }
    if (const json* v = member(entry, "layer")) read_layer(o, *v, at("layer"));
    if (const json* v = member(entry, "active")) {
        bool active = o.active_self();
        state_.read_value(codec_for<bool>(), &active, *v, at("active"), instance_root);
        o.set_active(active);
    }
    Placement& placement = o.placement();
    if (const json* v = member(entry, "position")) {
        Vec3 p = placement.local_position();
        state_.read_value(codec_for<Vec3>(), &p, *v, at("position"), instance_root);
        placement.set_local_position(p);
    }
    if (const json* v = member(entry, "rotation")) {
        Vec3 degrees = placement.local_euler_angles();
        state_.read_value(codec_for<Vec3>(), &degrees, *v, at("rotation"), instance_root);
        placement.set_local_euler_angles(degrees);
    }
    if (const json* v = member(entry, "scale")) {
        Vec3 s = placement.local_scale();
        state_.read_value(codec_for<Vec3>(), &s, *v, at("scale"), instance_root);
        placement.set_local_scale(s);
    }
    if (const json* parts = member(entry, "parts")) {
        if (!parts->is_array())
            state_.report(at("parts"), "expected an array of parts, got " + json_kind(*parts));
        else
            for (size_t i = 0; i < parts->size(); ++i)
                read_part(o, (*parts)[i], site.at("parts").at(i), instance_root);
    }
    if (const json* children = member(entry, "children")) {
        if (!children->is_array()) {
            // depth_ is 0 for root objects and 1 for their children, and it keeps counting through
            // nested templates. An object at depth 100 can exist, but a non-empty child list on it
            // is reported and not read; an empty list passes.
            state_.report(at("children"), "expected an array of objects, got " + json_kind(*children));
        } else if (depth_ >= kMaxDepth && !children->empty()) {
            state_.report(at("children"), "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        } else {
            ++depth_;
            for (size_t i = 0; i < children->size(); ++i)
                read_entry((*children)[i], site.at("children").at(i), &o, instance_root);
            --depth_;
        }
    }
}

// The range is checked in 64 bits before narrowing: 4294967296 cast straight to int would
// typically become 0 and pass as a valid layer. A number written as 1.0 is not an integer to the
// JSON library and is reported.
void SceneBuilder::read_layer(SceneObject& o, const json& value, const LoadSite& site) {
    if (value.is_number_integer()) {
        const int64_t layer = value.get<int64_t>();
        if (layer < 0 || layer >= kLayerCount)
            state_.report(site, "layer " + value.dump() + " is outside 0.." + std::to_string(kLayerCount - 1));
        else
            o.set_layer(static_cast<int>(layer));
        return;
    }
    if (!value.is_string()) {
        state_.report(site, "expected a layer number 0.." + std::to_string(kLayerCount - 1) + " or a layer name, got " +
                                json_kind(value));
        return;
    }
    const std::string& name = value.get_ref<const std::string&>();
    const int layer = host_.layers().index_of(name);
    if (layer >= 0) {
        o.set_layer(layer);
        return;
    }
    // Layers without a name are left out, so neither the suggestion nor the list shows blanks.
    std::vector<std::string> names;
    for (int i = 0; i < kLayerCount; ++i)
        if (!host_.layers().name(i).empty()) names.push_back(host_.layers().name(i));
    state_.report(site, "no layer is named '" + name + "'" + did_you_mean(name, names) + "; named layers are " + join(names, ", "));
}

// Reports an unknown name itself, so callers just stop on nullptr.
const PartClass* SceneBuilder::find_class(const std::string& name, const LoadSite& site) {
    const PartClass* cls = Registry::global().find(name);
    if (!cls) state_.report(site, "unknown part type '" + name + "'" + did_you_mean(name, class_names()));
    return cls;
}

void SceneBuilder::read_part(SceneObject& o, const json& part, const LoadSite& site, SceneObject* instance_root) {
    if (!part.is_object()) {
        state_.report(site.about(o.path(), ""), "expected a part (an object with a \"type\"), got " + json_kind(part));
        return;
    }
    const json* type = member(part, "type");
    if (!type) {
        state_.report(site.about(o.path(), "type"), "a part needs a \"type\": the name of a registered part class");
        return;
    }
    const LoadSite at_type = site.at("type").about(o.path(), "type");
    if (!type->is_string()) {
        state_.report(at_type, "expected the name of a part class (a string), got " + json_kind(*type));
        return;
    }
    const PartClass* cls = find_class(type->get<std::string>(), at_type);
    if (!cls) return;
    // Refused before add_part_of, so the object does not end up with a second placement.
    if (cls->type() == typeid(Placement)) {
        state_.report(at_type, "every object has its placement already: give \"position\", \"rotation\" and \"scale\" on the object");
        return;
    }
    // The part is attached before its fields are read, because they are written straight into it.
    // It stays attached when a field is bad, so the remaining fields are checked too.
    Part& p = o.add_part_of(*cls);
    // nlohmann::json iterates keys in sorted order, not file order, so setting one field must not
    // depend on another written above it.
    for (const auto& [key, value] : part.items()) {
        if (key == "type") continue;
        const LoadSite at_field = site.at(key).about(o.path(), cls->name() + "." + key);
        const FieldInfo* field = cls->field(key);
        if (!field)
            state_.report(at_field, unknown_field(*cls, key));
        else
            state_.read_value(*field->codec, field->address(p), value, at_field, instance_root, &p, field);
    }
}

// A bad pair is reported and skipped, and the others still apply. Pairs are taken in sorted key
// order, not in the order of the file.
void SceneBuilder::apply_set(SceneObject& instance, const json& set, const LoadSite& site) {
    if (!set.is_object()) {
        state_.report(site.about(instance.path(), "set"),
                      "expected an object of \"<object path>/<PartType>.<field>\": value pairs, got " + json_kind(set));
        return;
    }
    for (const auto& [key, value] : set.items()) {
        const LoadSite at_key = site.at(key).about(instance.path(), key);
        const auto target = parse_set_key(key);
        if (!target) {
            state_.report(at_key, target.error());
            continue;
        }
        const auto found = find_object(*scene_, &instance, target->object_path);
        if (!found) {
            state_.report(at_key, "bad \"set\" key '" + key + "': " + found.error());
            continue;
        }
        SceneObject* o = *found;
        const PartClass* cls = find_class(target->part_type, at_key);
        if (!cls) continue;
        // The index counts only parts of exactly this class, in the object's part order: with
        // Collider, Light, Light, index 1 of Light is the third part. A class derived from it does
        // not match.
        std::vector<Part*> parts;
        for (const auto& p : o->parts())
            if (&p->part_class() == cls) parts.push_back(p.get());
        if (static_cast<size_t>(target->index) >= parts.size()) {
            state_.report(at_key, parts.empty() ? "'" + o->path() + "' has no " + cls->name() + " part"
                                                : "'" + o->path() + "' has " + std::to_string(parts.size()) + " " + cls->name() +
                                                      " part(s), so [" + std::to_string(target->index) + "] is out of range");
            continue;
        }
        Part& part = *parts[static_cast<size_t>(target->index)];
        const LoadSite at_field = at_key.about(o->path(), cls->name() + "." + target->field);
        const FieldInfo* field = cls->field(target->field);
        if (!field)
            state_.report(at_field, unknown_field(*cls, target->field));
        else
            state_.read_value(*field->codec, field->address(part), value, at_field, &instance, &part, field);
    }
}

// The first holder of a name stays in the map, so of three siblings called "Lamp" the second and
// the third are each reported against the first.
void SceneBuilder::check_unique_names(const std::vector<SceneObject*>& siblings, const SceneObject* parent) {
    std::unordered_map<std::string, const SceneObject*> first;
    for (SceneObject* o : siblings) {
        if (unnamed_.count(o)) continue;
        auto [it, fresh] = first.emplace(o->name(), o);
        if (fresh) continue;
        // at() throws for an object without an origin, so any new way of creating objects in this
        // builder must record one as read_entry and read_instance do.
        const LoadSite& earlier = origins_.at(it->second);
        const SourcePos pos = earlier.doc->position_of(earlier.pointer);
        std::string where = "line " + std::to_string(pos.line);
        // The siblings can come from different files, such as one from a template and one from the
        // instance's own children, and then a line number alone would mislead.
        if (earlier.doc != origins_.at(o).doc) where += " of " + earlier.doc->file();
        state_.report(origins_.at(o).about(o->path(), "name"),
                      (parent ? "another child of '" + parent->path() + "'" : std::string("another root object")) +
                          " is already named '" + o->name() + "' (" + where + "); references need sibling names to differ");
    }
}

// Failures are cached like successes: a broken template used ten times is loaded once and its own
// problems are reported once, while each use reports t.error at its own place. A null root marks
// it as unusable. Callers keep the reference while nested templates are opened, so templates_ must
// not move its elements as it grows.
SceneBuilder::TemplateFile& SceneBuilder::open_template(const std::string& path) {
    auto [it, fresh] = templates_.try_emplace(path);
    TemplateFile& t = it->second;
    if (!fresh) return t;
    // Collected apart from state_ first, because whose problem it is depends on whether the first
    // one has a line.
    Problems found;
    t.doc = JsonDocument::load(path, found);
    if (!t.doc) {
        // A syntax error is the template's own problem, at its own position;
        // a file that cannot be opened is the referring file's.
        if (!found.empty() && found.list().front().line > 0) {
            for (const Problem& p : found.list()) state_.add(p);
            t.error = "it has a syntax error";
        } else {
            t.error = found.empty() ? "cannot read it" : found.list().front().message + " (" + path + ")";
        }
        return t;
    }
    check_template(t);
    return t;
}

// Sets either t.root or t.error. Unknown keys beside "template" are reported but leave the
// template usable, so its contents get checked as well.
void SceneBuilder::check_template(TemplateFile& t) {
    const json& root = t.doc->root();
    const LoadSite site{&*t.doc, "", "", ""};
    const char* shape = "a template file is an object with one key, \"template\", holding the object to copy";
    if (!root.is_object()) {
        state_.report(site, std::string(shape) + "; got " + json_kind(root));
        t.error = "it is not a template file";
        return;
    }
    for (const auto& [key, value] : root.items()) {
        if (key == "template") continue;
        const std::string hint = key == "objects" ? "; this looks like a scene file" : "";
        state_.report(site.at(key).about("", key), "unknown key '" + key + "' in a template file" + did_you_mean(key, {"template"}) + hint);
    }
    const json* object = member(root, "template");
    if (!object || !object->is_object()) {
        state_.report(object ? site.at("template").about("", "template") : site,
                      std::string(shape) + (object ? "; got " + json_kind(*object) : std::string()));
        t.error = "it is not a template file";
        return;
    }
    // Points into t.doc, so the document must stay in place as long as the template is in use.
    t.root = object;
    // A missing or bad name is reported here once, not for each copy. It leaves t.name empty, and
    // read_instance then falls back to the file's name.
    t.name = read_name(*object, site.at("template").about("", "name"));
}

}  // namespace he
