/*
 * Carries values from a parsed scene into fields and gathers what goes wrong on the way.
 * read_value hands a value to its codec through a SiteReader, which turns the codec's complaints
 * into problems at the value's own position and queues references in pending_. resolve_references
 * then binds that queue, so it has to run after the last read_value, once the objects exist.
 * Problems and warnings share seen_ to drop repeats, but only problems make failed() true.
 */
#include "core/scene_load_state.h"

#include "core/render/resource_cache.h"

#include <algorithm>
#include <map>

#include "core/host.h"
#include "core/json_document.h"
#include "core/registry.h"
#include "core/scene_path.h"

namespace he {

// The key is escaped because '/' and '~' have a meaning in JSON pointers: under "/a", the key
// "b/c" gives "/a/b~1c".
LoadSite LoadSite::at(std::string_view key) const {
    LoadSite s = *this;
    s.pointer += "/" + escape_pointer_token(key);
    return s;
}

LoadSite LoadSite::at(size_t index) const {
    LoadSite s = *this;
    s.pointer += "/" + std::to_string(index);
    return s;
}

LoadSite LoadSite::about(std::string object_path, std::string field_name) const {
    LoadSite s = *this;
    s.object = std::move(object_path);
    s.field = std::move(field_name);
    return s;
}

LoadState::LoadState(Host& host, const std::string& scene_folder)
    : host_(host),
      paths_(host.content_folder(), scene_folder),
      resources_(std::make_unique<ResourceCache>(host.log(), paths_)) {}

// Defined here because the header only forward-declares ResourceCache, and unique_ptr needs the
// complete type to delete it.
LoadState::~LoadState() = default;

// The codecs' view of one value being read: problems land at its site and
// references wait in the load state.
class SiteReader : public FieldReader {
public:
    SiteReader(LoadState& state, const nlohmann::json& value, const LoadSite& site, SceneObject* instance_root,
               const Part* part, const FieldInfo* field)
        : state_(state), value_(value), site_(site), instance_root_(instance_root), part_(part), field_(field) {}

    void fail(const std::string& message) override { state_.report(site_, message); }

    // `pointer` is relative to the value being read and is joined on as it stands, so it needs its
    // own leading '/'.
    void fail_at(const std::string& pointer, const std::string& message) override {
        LoadSite inner = site_;
        inner.pointer += pointer;
        state_.report(inner, message);
    }

    int layer_index(const std::string& name) const override { return state_.host_.layers().index_of(name); }

    ResourceCache* resources() override { return state_.resources_.get(); }

    void resolve_later(const std::string& path, Binder bind) override {
        // The site is worked out now, while the codec is at this element; by the time the
        // reference is bound, the reader is gone.
        state_.pending_.push_back({element_site(requests_), path, instance_root_, std::move(bind), part_, field_});
    }

    // An unusable path is a warning and not a problem, so the codec gets nullopt and the load goes
    // on. When `below` is given it already names the inner place, so no string is counted.
    std::optional<std::string> find_file(const std::string& written, const std::string& below) override {
        // A relative path starts at the file it is written in: a template's own
        // folder for a value in a template, whichever scene instances it.
        const LoadSite at = below.empty() ? element_site(files_) : site_;
        Result<std::string> file = state_.paths_.find(written, site_.doc ? folder_of(site_.doc->file()) : std::string());
        if (!file) {
            warn_at(at, unusable_path(written, file.error()), below);
            return std::nullopt;
        }
        return file.take();
    }

    void warn(const std::string& message, const std::string& below) override { warn_at(site_, message, below); }

private:
    void warn_at(const LoadSite& at, const std::string& message, const std::string& below) {
        LoadSite deeper = at;
        deeper.pointer += below;
        state_.warn(deeper, message);
    }

    // Array codecs ask once per string element, in order, so the n-th
    // request belongs to the n-th string: point the author at that one.
    LoadSite element_site(size_t& requests) {
        const size_t request = requests++;
        if (!value_.is_array()) return site_;
        size_t strings = 0;
        // For ["a", 3, "b"], request 1 passes "a" (strings goes from 0 to 1), skips the number and
        // stops at index 2.
        for (size_t i = 0; i < value_.size(); ++i)
            if (value_[i].is_string() && strings++ == request) return site_.at(i);
        // More requests than strings: fall back to the array as a whole.
        return site_;
    }

    LoadState& state_;
    // Held by reference, like the site, so a reader must not outlive the read_value call that made
    // it.
    const nlohmann::json& value_;
    const LoadSite& site_;
    SceneObject* instance_root_;
    const Part* part_;
    const FieldInfo* field_;
    // Counted apart from files, so that asking for one kind does not shift the element blamed for
    // the other.
    size_t requests_ = 0;  // references asked for so far
    size_t files_ = 0;     // files asked for so far
};

void LoadState::report(const LoadSite& site, std::string message) {
    Problem p = site.doc ? site.doc->problem_at(site.pointer, site.object, site.field, std::move(message))
                         : Problem{{}, 0, 0, site.object, site.field, std::move(message)};
    add(std::move(p));
}

void LoadState::add(Problem p) {
    // The object path is left out of the key: two instances of one template can differ in that
    // alone, and would otherwise repeat the problem.
    std::string key = p.file + '\n' + std::to_string(p.line) + ':' + std::to_string(p.column) + '\n' + p.field + '\n' + p.message;
    if (!seen_.insert(std::move(key)).second) return;
    problems_.push_back(std::move(p));
}

void LoadState::warn(const LoadSite& site, std::string message) {
    Problem p = site.doc ? site.doc->problem_at(site.pointer, site.object, site.field, std::move(message))
                         : Problem{{}, 0, 0, site.object, site.field, std::move(message)};
    // The prefix keeps a warning from using up the key of a problem. The field is not part of this
    // key, so the same words at one position are logged once even for two fields.
    std::string key = "warning\n" + p.file + '\n' + std::to_string(p.line) + ':' + std::to_string(p.column) + '\n' + p.message;
    if (!seen_.insert(std::move(key)).second) return;
    host_.log().warning(p.format());
}

void LoadState::read_value(const FieldCodec& codec, void* address, const nlohmann::json& value, const LoadSite& site,
                           SceneObject* instance_root, const Part* part, const FieldInfo* field) {
    // A field set again (a template's value overridden by "set") must not
    // keep bindings aimed at the storage the new value replaces.
    if (part && field)
        std::erase_if(pending_, [&](const Pending& p) { return p.part == part && p.field == field; });
    SiteReader reader(*this, value, site, instance_root, part, field);
    // Both refusals come before the codec runs, so a refused value never reaches the storage at
    // `address`.
    if (field && field->working)
        return reader.fail("'" + field->name + "' is kept by the script itself (fixed by its class, or worked out as it runs); scenes do not set it");
    if (field && field->check)
        if (std::string refused = field->check(value); !refused.empty()) return reader.fail(refused);
    codec.read(value, address, reader);
}

void LoadState::resolve_references(const Scene& scene) {
    // The queue is moved to a local list so that the loop does not walk pending_ while binders
    // run.
    std::vector<Pending> pending = std::move(pending_);
    pending_.clear();
    for (Pending& p : pending) {
        const auto ref = parse_reference(p.path);
        if (!ref) {
            report(p.site, ref.error());
            continue;
        }
        if (ref->relative && !p.instance_root) {
            report(p.site, "'" + p.path +
                               "' starts with './', which means the root of the instance it is written in, "
                               "but this value is not inside a template or an instance");
            continue;
        }
        SceneObject* from = ref->relative ? p.instance_root : nullptr;
        // A null `from` starts at the scene's roots. For "." the path is empty, and the search
        // hands back the instance root itself.
        const auto target = find_object(scene, from, ref->path);
        if (!target) {
            report(p.site, "dangling reference '" + p.path + "': " + target.error());
            continue;
        }
        // -1 for no "[n]" at all, so that an object reference can refuse even "[0]".
        std::string why = p.bind(**target, ref->indexed ? ref->index : -1);
        // The binder answers with the reason it refused the target; an empty string means it was
        // bound.
        if (!why.empty()) report(p.site, "reference '" + p.path + "': " + why);
    }
}

Problems LoadState::sorted_problems() const {
    std::map<std::string, size_t> file_order;
    // emplace leaves a known file's number alone, so problems in files a, b, a give a = 0 and b =
    // 1.
    for (const Problem& p : problems_) file_order.emplace(p.file, file_order.size());
    std::vector<Problem> sorted = problems_;
    // Stable, so problems at the same position stay in the order they were found.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Problem& a, const Problem& b) {
        const size_t fa = file_order.at(a.file), fb = file_order.at(b.file);
        if (fa != fb) return fa < fb;
        if (a.line != b.line) return a.line < b.line;
        return a.column < b.column;
    });
    Problems out;
    for (Problem& p : sorted) out.add(std::move(p));
    return out;
}

}  // namespace he
