/*
 * Parses the two kinds of path text, references and "set" keys, and finds objects by name.
 * parse_reference splits off a leading "./" and a trailing "[n]"; find_object then follows the
 * remaining path from a given object or from the scene's roots. parse_set_key cuts a key into
 * object path, part type and field, and leaves the type's index to parse_reference.
 */
#include "core/scene_path.h"

#include <charconv>
#include <vector>

#include "core/name_suggest.h"
#include "core/scene.h"

namespace he {

namespace {

// Refuses empty names, as in "/a", "a//b" or "a/". The empty path passes, since it stands for the
// starting object.
bool valid_names(std::string_view path) {
    if (path.empty()) return true;
    size_t start = 0;
    while (true) {
        const size_t end = path.find('/', start);
        if ((end == std::string_view::npos ? path.size() : end) == start) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace

Result<ReferenceText> parse_reference(std::string_view text) {
    const std::string quoted = std::string("'").append(text) + "'";
    if (text.empty()) return failure("an empty reference (write null for none)");
    ReferenceText out;
    if (text == "." || text.starts_with("./")) {
        out.relative = true;
        text.remove_prefix(text.size() == 1 ? 1 : 2);
    }
    const size_t open = text.find('[');
    if (open != std::string_view::npos || text.find(']') != std::string_view::npos) {
        // For "Ghost/Sounds[1]", `open` is 12 and the size 15, so this takes one character from
        // 13: "1". A missing '[' or text after the ']' leaves it empty, which is refused below.
        const std::string_view digits =
            open == std::string_view::npos || text.back() != ']' ? std::string_view() : text.substr(open + 1, text.size() - open - 2);
        int index = -1;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // from_chars alone would accept "-0" and stop quietly at the first non-digit, hence the
        // checks on the end and on the characters. A number too large for int comes back as an
        // error in `ec`.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || index < 0 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos) {
            return failure("bad part index in " + quoted + ": write a number from 0 in brackets at the end, as in 'Ghost/Sounds[1]'");
        }
        out.index = index;
        out.indexed = true;
        text = text.substr(0, open);
        // "./[1]" is allowed: its path is empty and the index applies to the instance root.
        if (text.empty() && !out.relative) return failure("a part index needs an object path before it in " + quoted);
    }
    if (!valid_names(text)) return failure("an empty object name in the path " + quoted);
    out.path = std::string(text);
    return out;
}

Result<SceneObject*> find_object(const Scene& scene, SceneObject* from, std::string_view path) {
    SceneObject* current = from;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view name = path.substr(start, end - start);
        const std::vector<SceneObject*>& candidates = current ? current->children() : scene.roots();
        SceneObject* next = nullptr;
        // Collected only to suggest a near name when nothing matches; among siblings of the same
        // name the first one wins.
        std::vector<std::string> names;
        for (SceneObject* c : candidates) {
            if (c->name() == name) {
                next = c;
                break;
            }
            names.push_back(c->name());
        }
        if (!next) {
            return failure((current ? std::string("'") + current->path() + "' has no child '" + std::string(name) + "'"
                                    : "there is no root object '" + std::string(name) + "'") +
                           did_you_mean(name, names));
        }
        current = next;
        start = end + 1;
    }
    // Reached only when the path is empty and there was no starting object.
    if (!current) return failure("an empty path");
    return current;
}

Result<SetTarget> parse_set_key(std::string_view key) {
    const std::string usage = "bad \"set\" key '" + std::string(key) +
                              "': write \"<object path>/<PartType>[n].<field>\", or \"<PartType>.<field>\" for the instance root";
    std::string_view rest = key.starts_with("./") ? key.substr(2) : key;
    SetTarget out;
    // "Ghost/Lamp/Light[1].color" splits at its last '/' into the object path "Ghost/Lamp" and
    // "Light[1].color", which gives type "Light", index 1 and field "color". Without a '/', the
    // object path stays empty and means the instance root.
    const size_t slash = rest.rfind('/');
    if (slash != std::string_view::npos) {
        out.object_path = std::string(rest.substr(0, slash));
        rest.remove_prefix(slash + 1);
        if (!valid_names(out.object_path) || out.object_path.find_first_of("[]") != std::string::npos) {
            return failure(usage);
        }
    }
    // Looked for only after the last '/', so object names may contain dots. The first dot ends the
    // type, and later ones stay in the field.
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) return failure(usage);
    out.field = std::string(rest.substr(dot + 1));
    const auto type = parse_reference(rest.substr(0, dot));
    if (!type) return failure("bad \"set\" key '" + std::string(key) + "': " + type.error());
    if (type->relative || type->path.find('/') != std::string::npos) return failure(usage);
    out.part_type = type->path;
    out.index = type->index;
    return out;
}

}  // namespace he
