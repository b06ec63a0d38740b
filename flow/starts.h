#pragma once
// The title screen's start control: on to the intro.

#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class sTARTs : public SceneScript {
public:
    static constexpr int kIntroScene = 1;  // build index of the intro

    static void describe(ClassBuilder<sTARTs>& c);

    // Loads the intro at once.
    void NextScene();
};

}  // namespace he
