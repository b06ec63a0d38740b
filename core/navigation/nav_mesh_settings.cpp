/*
 * Registers the scene's bake parameters under their field names and copies them into the plain
 * struct that the bake takes.
 */
#include "core/navigation/nav_mesh_settings.h"

#include "core/field_types.h"
#include "core/registry.h"

namespace he {

void NavMeshSettings::describe(ClassBuilder<NavMeshSettings>& c) {
    c.field("cellSize", &NavMeshSettings::cellSize);
    c.field("cellHeight", &NavMeshSettings::cellHeight);
    c.field("agentRadius", &NavMeshSettings::agentRadius);
    c.field("agentHeight", &NavMeshSettings::agentHeight);
    c.field("agentMaxClimb", &NavMeshSettings::agentMaxClimb);
    c.field("agentMaxSlope", &NavMeshSettings::agentMaxSlope);
}

NavBakeSettings NavMeshSettings::settings() const {
    // Filled by position: all six are floats, so reordering NavBakeSettings would still compile
    // but swap values.
    return {cellSize, cellHeight, agentRadius, agentHeight, agentMaxClimb, agentMaxSlope};
}

HE_REGISTER_PART(NavMeshSettings);

}  // namespace he
