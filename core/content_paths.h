#pragma once
// The one rule for a path that content writes (a mesh, a clip, a picture, a
// material, a texture inside a material, a template): a relative path starts
// at the folder of the file it is written in, is made absolute, must stay
// inside the content folder or the scene's folder, and must name a regular
// file. Everything downstream (caches, the sound device, the renderers) gets
// the absolute file this gives and never looks anywhere itself.

#include <string>

#include "core/result.h"

namespace he {

class ContentPaths {
public:
    // Both folders are made absolute here; an empty scene folder (a scene built
    // in code) leaves the content folder alone.
    ContentPaths(const std::string& content_folder, const std::string& scene_folder);

    // The absolute, normalised file `written` names, seen from `from_folder`;
    // a problem when it is empty, leaves both folders, names nothing, or names
    // something other than a regular file.
    Result<std::string> find(const std::string& written, const std::string& from_folder) const;

    const std::string& content_folder() const { return content_; }
    const std::string& scene_folder() const { return scene_; }

private:
    std::string content_;
    std::string scene_;
};

// `folder` made absolute and normalised, without a trailing separator; empty stays empty.
std::string absolute_folder(const std::string& folder);

// The folder of a file as an absolute path: the working directory for a bare file name.
std::string folder_of(const std::string& file);

// The one warning for a path that names nothing usable, whatever its kind.
std::string unusable_path(const std::string& written, const std::string& why);

}  // namespace he
