#pragma once
// Levels built from plain boxes, baked straight into the navigation service,
// and agents dropped onto them: navigation tests need no colliders.

#include <gtest/gtest.h>

#include "core/navigation/nav_agent.h"
#include "core/navigation/navigation.h"
#include "support/host_fixture.h"

namespace he::testing {

class NavTest : public HostTest {
protected:
    Navigation& nav() { return *host.service<Navigation>(); }

    // A floor whose top is at `top`, spanning [x0, x1] by [z0, z1].
    void floor(float x0, float x1, float z0, float z1, float top = 0.0f) {
        level.add_box({(x0 + x1) / 2, top - 0.5f, (z0 + z1) / 2}, {(x1 - x0) / 2, 0.5f, (z1 - z0) / 2});
    }
    // A solid box from its lower and upper corners.
    void block(Vec3 lo, Vec3 hi) { level.add_box((lo + hi) * 0.5f, (hi - lo) * 0.5f); }

    void bake() { ASSERT_TRUE(nav().bake(level)); }

    NavAgent& agent(Vec3 at, float stopping = 0.0f) {
        SceneObject& o = make("Agent" + std::to_string(++agents_made));
        o.placement().set_position(at);
        auto& a = o.add_part<NavAgent>();
        a.stoppingDistance = stopping;
        return a;
    }
    static Vec3 where(const NavAgent& a) { return a.object().placement().position(); }

    NavBuildInput level;
    int agents_made = 0;
};

}  // namespace he::testing
