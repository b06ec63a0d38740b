/*
 * Sends the agent on the same object to one stop per call, with the place in the list kept in a
 * registered field.
 */
#include "core/navigation/route_walker.h"

#include "core/log.h"
#include "core/host.h"
#include "core/navigation/nav_agent.h"
#include "core/placement.h"
#include "core/registry.h"
#include "core/scene_object.h"

namespace he {

void RouteWalker::describe(ClassBuilder<RouteWalker>& c) {
    c.field("Stops", &RouteWalker::Stops);
    c.field("next", &RouteWalker::next);
    c.operation("WalkOn", &RouteWalker::WalkOn);
}
HE_REGISTER_SCRIPT(RouteWalker);

void RouteWalker::WalkOn() {
    // With three stops, next runs 0, 1, 2 and then rests at 3, where further calls return here.
    if (next < 0 || next >= static_cast<int>(Stops.size())) return;
    NavAgent* agent = object().get_part<NavAgent>();
    if (!agent) {
        // next is left as it was, so a later call tries the same stop again.
        host().log().warning(std::string("RouteWalker on ") + object().path() + ": no NavAgent to walk with", object().path());
        return;
    }
    // A missing stop ends the call here, before the count moves on.
    const Vec3 to = Stops[static_cast<size_t>(next)]->placement().position();
    ++next;
    agent->set_destination(to);
}

}  // namespace he
