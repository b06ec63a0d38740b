#pragma once
// A parsed JSON-with-comments file that remembers where each value was
// written, so loaders can point authors at the exact line and column.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/problems.h"

namespace he {

struct SourcePos {
    int line = 0;    // 1-based; 0 when unknown
    int column = 0;  // 1-based, in UTF-8 code points; 0 when unknown
};

// Arrays and objects open inside each other at most this deep; deeper text is
// a problem at the bracket that goes past it, before anything else is read.
inline constexpr size_t kMaxJsonDepth = 1000;

// Where each value of a document starts: one node per value, named under its
// parent by its escaped key or index, so memory follows the size of the text.
class JsonPositions {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // A key written twice in one object; the parser keeps the last value.
    struct Duplicate {
        std::string key;   // escaped as in a pointer
        SourcePos first;   // the value it first had
        SourcePos again;   // the key written again
    };

    // Adds the value at `value` named `token` under `parent` (kNone for the
    // root); `key` is where its key was written, for objects. Returns its node.
    uint32_t add(uint32_t parent, const std::string& token, SourcePos value, SourcePos key);
    // Where the value at this escaped JSON pointer starts, or its nearest existing ancestor.
    SourcePos find(std::string_view pointer) const;
    const std::vector<Duplicate>& duplicates() const { return duplicates_; }

private:
    std::vector<SourcePos> nodes_;
    std::unordered_map<std::string, uint32_t> children_;  // "<parent node>/<token>" to node
    std::vector<Duplicate> duplicates_;
};

class JsonDocument {
public:
    // Reads and parses a file; on failure adds a Problem and returns nullopt.
    static std::optional<JsonDocument> load(const std::string& path, Problems& problems);
    // Parses text that came from file_name; on failure adds a Problem and returns nullopt.
    static std::optional<JsonDocument> parse(std::string text, std::string file_name,
                                             Problems& problems);

    // The parsed value.
    const nlohmann::json& root() const { return root_; }
    // The file name as given to load or parse.
    const std::string& file() const { return file_; }

    // Where the value at this pointer starts; for one that does not exist, where its nearest existing ancestor starts.
    SourcePos position_of(const nlohmann::json::json_pointer& where) const;
    // The same for a pointer written as text, e.g. "/objects/0/parts/1/speed".
    SourcePos position_of(std::string_view pointer) const;

    // A Problem at this pointer with the document's file name filled in.
    Problem problem_at(std::string_view pointer, std::string object, std::string field,
                       std::string message) const;

private:
    JsonDocument(nlohmann::json root, std::string file, JsonPositions positions);

    nlohmann::json root_;
    std::string file_;
    JsonPositions positions_;
};

// A key as a JSON pointer token names it: "~" as "~0", "/" as "~1".
std::string escape_pointer_token(std::string_view key);

// Line and column (1-based, column in UTF-8 code points) of a byte offset in a text; past the end counts as the end.
SourcePos position_of_offset(std::string_view text, size_t offset);

}  // namespace he
