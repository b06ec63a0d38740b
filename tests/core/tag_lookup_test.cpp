// Lookups by tag are answered again only when objects, their activity or
// their tags changed: each kind of change must be seen by the next lookup.

#include <functional>
#include <vector>

#include "support/host_fixture.h"

namespace he::testing {
namespace {

using TagLookups = HostTest;

TEST_F(TagLookups, TheFirstActiveTaggedObjectFollowsEveryKindOfChange) {
    SceneObject& first = make("First");
    SceneObject& second = make("Second");
    second.set_tag("MainCamera");
    struct Step {
        const char* change;
        std::function<void()> make;
        SceneObject* want;
    };
    SceneObject* late = nullptr;
    const std::vector<Step> steps = {
        {"tagged once", [] {}, &second},
        {"an earlier object tagged", [&] { first.set_tag("MainCamera"); }, &first},
        {"the earlier one deactivated", [&] { first.set_active(false); }, &second},
        {"its tag taken away while inactive, then back on", [&] {
             first.set_tag("Untagged");
             first.set_active(true);
         }, &second},
        {"the found one destroyed", [&] { scene().destroy(second); }, nullptr},
        {"a new tagged object", [&] {
             late = &make("Late");
             late->set_tag("MainCamera");
         }, nullptr},  // filled in below
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change);
        EXPECT_EQ(scene().find_with_tag("Player"), nullptr);  // another tag asked in between
        s.make();
        SceneObject* want = s.want ? s.want : late;
        EXPECT_EQ(scene().find_with_tag("MainCamera"), want);
        frames(1);
        EXPECT_EQ(scene().find_with_tag("MainCamera"), want);
    }
}

}  // namespace
}  // namespace he::testing
