// Every registered script class, generated from the registry: first with every
// reference unset, then with every reference set to an object of the right
// kind that is destroyed mid-run. Each time every hook and every operation is
// called. Nothing may crash (the sanitizer build checks memory), and the log
// stays bounded: a script that meets the same missing reference every frame
// leaves one counted line, not one per frame.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/field_codec.h"
#include "core/hook_dispatch.h"
#include "core/physics/colliders.h"
#include "core/registry.h"
#include "core/scene_file.h"
#include "support/host_fixture.h"

namespace he {
namespace {

using json = nlohmann::json;

// "ref<BoxCollider>" or "array<ref<BoxCollider>>" to "BoxCollider"; "" for other fields.
std::string referred_type(const std::string& type_name) {
    std::string t = type_name;
    const bool array = t.starts_with("array<");
    if (array) t = t.substr(6, t.size() - 7);
    if (!t.starts_with("ref<")) return {};
    return t.substr(4, t.size() - 5);
}

// A scene with the script on "Subject" and, when `with_targets`, one target
// object per reference field carrying a part of the referred class.
std::string sweep_scene(const PartClass& cls, bool with_targets) {
    json subject = {{"name", "Subject"}, {"parts", json::array({{{"type", cls.name()}}})}};
    json objects = json::array();
    json& part = subject["parts"][0];
    if (with_targets)
        for (const FieldInfo& f : cls.fields()) {
            if (f.working) continue;
            const std::string referred = referred_type(f.codec->type_name());
            if (referred.empty()) continue;
            json target = {{"name", "Target_" + f.name}, {"tag", "Player"}};
            if (referred != "SceneObject" && referred != "Placement") {
                const PartClass* kind = Registry::global().find(referred);
                if (!kind) continue;  // an abstract kind: left unset
                target["parts"] = json::array({{{"type", referred}}});
            }
            objects.push_back(target);
            part[f.name] = f.codec->type_name().starts_with("array<") ? json::array({target["name"]}) : target["name"];
        }
    objects.push_back(subject);
    objects.push_back({{"name", "Toucher"}, {"tag", "Player"}, {"parts", json::array({{{"type", "BoxCollider"}}})}});
    return json({{"objects", objects}}).dump();
}

class RegistrySweep : public testing::HostTest {
protected:
    // Calls every hook and every operation of the subject's script once.
    void poke_everything(const PartClass& cls) {
        SceneObject* subject = scene().find("Subject");
        SceneObject* toucher = scene().find("Toucher");
        if (!subject || !toucher) return;
        SceneScript* script = nullptr;
        for (const auto& part : subject->parts())
            if (&part->part_class() == &cls) script = static_cast<SceneScript*>(part.get());
        Collider* other = toucher->get_part<BoxCollider>();
        if (!script || !other) return;
        Scene* before = host.scene();
        PointerEvent e;
        HookDispatch::trigger_enter(*script, *other);
        HookDispatch::trigger_exit(*script, *other);
        HookDispatch::tap(*script);
        HookDispatch::pointer_down(*script, e);
        HookDispatch::begin_drag(*script, e);
        HookDispatch::drag(*script, e);
        HookDispatch::end_drag(*script, e);
        HookDispatch::pointer_up(*script, e);
        for (const OperationInfo& op : cls.operations()) {
            // An operation that loads another scene ends this one's scripts.
            if (host.settle() || host.scene() != before || script->destroyed()) return;
            HookDispatch::call(*script, op);
        }
    }

    void sweep(const PartClass& cls, bool with_targets) {
        SCOPED_TRACE(cls.name() + (with_targets ? " with every reference set, then destroyed" : " with every reference unset"));
        host.log().clear();
        Problems problems;
        auto loaded = read_scene_text(host, sweep_scene(cls, with_targets), "sweep.json", problems);
        ASSERT_TRUE(loaded) << problems.format();
        host.replace_scene(std::move(loaded));
        frames(30);
        poke_everything(cls);
        frames(5);
        if (with_targets)
            for (SceneObject* o : scene().objects())
                if (o->name().starts_with("Target_")) scene().destroy(*o);
        frames(5);
        const size_t lines = host.log().entries().size();
        frames(60);
        poke_everything(cls);
        frames(5);
        // Sixty more frames of the same faults add no line.
        EXPECT_LE(host.log().entries().size(), lines + 2 * (cls.operations().size() + 16));
        EXPECT_LE(host.log().entries().size(), 4 * (cls.operations().size() + 16));
        scene().destroy(*scene().find("Subject"));
        frames(2);
    }
};

TEST_F(RegistrySweep, EveryScriptWithEveryReferenceUnsetThenDestroyedMidRun) {
    size_t scripts = 0;
    for (const PartClass* cls : Registry::global().all()) {
        if (!cls->is_script()) continue;
        ++scripts;
        sweep(*cls, false);
        sweep(*cls, true);
    }
    EXPECT_GT(scripts, 30u);
}

}  // namespace
}  // namespace he
