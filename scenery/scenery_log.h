#pragma once
// The scenery scripts' warnings and errors all read
// "<class> on <object><message>", with the script's object as context.

#include <string>

#include "core/log.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/scene_script.h"

namespace he::scenery {

inline std::string who(const SceneScript& s) { return s.part_class().name() + " on " + s.object().name(); }

inline void warn(const SceneScript& s, const std::string& message) { s.log().warning(who(s) + message, s.object().path()); }
inline void fail(const SceneScript& s, const std::string& message) { s.log().error(who(s) + message, s.object().path()); }

}  // namespace he::scenery
