#pragma once
// A path field of a part (a mesh file, a sound clip, a UI picture): the text
// as the scene wrote it, which scripts compare and the state dump shows, and
// the absolute file it names, found once as the scene file was read
// (core/content_paths.h). A path set in code is found on first use instead,
// from the content folder, by the same rule.

#include <string>
#include <string_view>

namespace he {

class Host;

class AssetPath {
public:
    AssetPath() = default;
    AssetPath(std::string text) : text_(std::move(text)) {}  // NOLINT: set in code like the string it is
    AssetPath(const char* text) : text_(text) {}             // NOLINT
    AssetPath& operator=(std::string text) {
        *this = AssetPath(std::move(text));
        return *this;
    }
    AssetPath& operator=(const char* text) { return *this = std::string(text); }

    // The path as written.
    const std::string& text() const { return text_; }
    operator const std::string&() const { return text_; }  // NOLINT: reads as the string it was written as
    bool empty() const { return text_.empty(); }
    bool ends_with(std::string_view suffix) const { return text_.ends_with(suffix); }
    friend bool operator==(const AssetPath& a, std::string_view b) { return a.text_ == b; }

    // The absolute file, once found; empty before and when it names no usable file.
    const std::string& file() const { return file_; }
    // Whether the path has been looked for (at load, or on first use when set in code).
    bool looked_up() const { return looked_up_; }
    // Records what looking for it gave (empty for nothing usable).
    void set_found(std::string file) {
        file_ = std::move(file);
        looked_up_ = true;
    }

    // The file, looking for a path set in code now: relative to `base`, the
    // content folder when empty. A path that names no usable file is warned
    // about once, naming `context` (the object that holds it), and gives an empty string.
    const std::string& find(Host& host, const std::string& base = {}, const std::string& context = {});

private:
    std::string text_;
    std::string file_;
    bool looked_up_ = false;
};

}  // namespace he
