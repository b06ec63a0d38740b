#pragma once
// Leads the way: each `WalkOn` sends the navigation agent on its object to
// the next of `Stops`, where it waits for the next call. A guide animal, a
// figure that walks ahead of the player to where the story goes on.

#include <vector>

#include "core/field_types.h"
#include "core/scene_script.h"

namespace he {

template <class T>
class ClassBuilder;

class RouteWalker : public SceneScript {
public:
    std::vector<Ref<SceneObject>> Stops;  // where it walks, one stop per WalkOn, in order
    int next = 0;                         // the stop the next WalkOn walks to

    static void describe(ClassBuilder<RouteWalker>& c);

    // Walks to the next stop; past the last one it stays where it is.
    void WalkOn();
};

}  // namespace he
