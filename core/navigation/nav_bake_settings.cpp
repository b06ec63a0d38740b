/*
 * Tests the values one at a time and reports the first that is out of range; the comparisons are
 * negated so that a NaN, which fails every comparison, is rejected as well.
 */
#include "core/navigation/nav_bake_settings.h"

namespace he {

const char* NavBakeSettings::problem() const {
    if (!(cell_size > 0.0f)) return "cellSize must be greater than 0";
    if (!(cell_height > 0.0f)) return "cellHeight must be greater than 0";
    if (!(agent_radius >= 0.0f)) return "agentRadius must not be negative";
    if (!(agent_height > 0.0f)) return "agentHeight must be greater than 0";
    if (!(agent_max_climb >= 0.0f)) return "agentMaxClimb must not be negative";
    if (!(agent_max_slope >= 0.0f && agent_max_slope < 90.0f)) return "agentMaxSlope must lie in [0, 90)";
    return "";
}

}  // namespace he
