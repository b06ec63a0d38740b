#pragma once
// Bound calls fired by what happens in the scene rather than by a screen
// button: a collider with a given tag entering a volume, an item taken into
// a holder, an object shown. Scenes use them to call operations by name at
// the story's moments, with the same {target, script, operation} bindings a
// button's onClick holds, so no game script has to know the story.

#include <string>
#include <vector>

#include "core/scene_script.h"
#include "core/ui/button_binding.h"

namespace he {

template <class T>
class ClassBuilder;
class Placement;

// What the three have in common: a list that may run once only.
class SceneBindings : public SceneScript {
public:
    bool once = true;    // run the list the first time only
    bool fired = false;  // it has run

protected:
    template <class T>
    static void describe_common(ClassBuilder<T>& c);
    // Runs `bindings` unless a one-shot list has run already.
    void fire(const std::vector<ButtonBinding>& bindings);
};

// On a trigger volume: runs `onEnter` when a collider whose own object has
// the tag `tag` enters.
class TriggerBindings : public SceneBindings {
public:
    std::string tag = "Player";            // tag of the entering collider's object (exact match)
    std::vector<ButtonBinding> onEnter;    // what the entry calls, in order

    static void describe(ClassBuilder<TriggerBindings>& c);

private:
    void on_trigger_enter(Collider& other) override;
};

// On an item: runs `onTaken` on the first frame the item is a child of
// `holder` (the hand it is carried in).
class TakenBindings : public SceneBindings {
public:
    Ref<Placement> holder;                 // where a taken item is put
    std::vector<ButtonBinding> onTaken;    // what the taking calls, in order

    static void describe(ClassBuilder<TakenBindings>& c);

private:
    void on_frame() override;
    bool held_ = false;  // a child of the holder at the last frame
};

// On any object: runs `onShown` each time the object becomes active in the
// hierarchy (also at the scene's start when it starts active).
class ActivationBindings : public SceneBindings {
public:
    std::vector<ButtonBinding> onShown;    // what the activation calls, in order

    static void describe(ClassBuilder<ActivationBindings>& c);

private:
    void on_enable() override;
};

}  // namespace he
