/*
 * Finds the file behind a path written in content. The constructor stores both folders in absolute
 * form, and `find` joins the path to its starting folder, has `resolve_content_path` confine it,
 * and then looks at what is on disk. Confinement comes first, so a path outside both folders is
 * refused before its status is queried.
 */
#include "core/content_paths.h"

#include <filesystem>
#include <system_error>

#include "core/content_file.h"

namespace he {

namespace fs = std::filesystem;

// If the working directory cannot be had, the folder is normalised as given. A lone "/" keeps its
// separator.
std::string absolute_folder(const std::string& folder) {
    if (folder.empty()) return {};
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(folder), ec);
    if (ec) p = fs::path(folder);
    std::string out = p.lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// With the working directory "/work", "a.json" has an empty parent, so "." is used and becomes
// "/work".
std::string folder_of(const std::string& file) {
    const std::string parent = fs::path(file).parent_path().string();
    return absolute_folder(parent.empty() ? "." : parent);
}

ContentPaths::ContentPaths(const std::string& content_folder, const std::string& scene_folder)
    : content_(absolute_folder(content_folder)), scene_(absolute_folder(scene_folder)) {}

Result<std::string> ContentPaths::find(const std::string& written, const std::string& from_folder) const {
    if (written.empty()) return failure("the path is empty");
    // Without a folder to start from, a relative path starts at the content folder.
    const std::string base = from_folder.empty() ? content_ : absolute_folder(from_folder);
    Result<std::string> file = resolve_content_path(written, base, {content_, scene_});
    if (!file) return file;
    std::error_code ec;
    // `status` follows symbolic links, so a link to a regular file is accepted.
    const fs::file_status status = fs::status(*file, ec);
    if (ec || !fs::exists(status)) return failure("cannot open file '" + *file + "': no such file");
    if (fs::is_directory(status)) return failure("cannot open file '" + *file + "': it is a directory");
    if (!fs::is_regular_file(status)) return failure("cannot open file '" + *file + "': it is not a regular file");
    return file;
}

std::string unusable_path(const std::string& written, const std::string& why) {
    return "path '" + written + "' cannot be used: " + why;
}

}  // namespace he
