#pragma once
// Where the game's content (build list, scenes, sounds, font) is found, so a
// moved or installed game needs no path compiled into it. In order:
//  1. the folder named on the command line (--content), when one is;
//  2. beside the executable: <its folder>/../share/haunted-escape, which is
//     where an install puts it under any prefix, and where a build tree links
//     the source's content/ folder;
//  3. the data folder of the prefix the game was built for.
// A folder counts only when it holds a build.json.

#include <string>

#include "core/result.h"

namespace he {

// The content folder, or a problem listing every place looked in.
Result<std::string> find_content_dir(const std::string& given);

}  // namespace he
