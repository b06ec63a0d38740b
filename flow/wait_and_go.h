#pragma once
// A screen that holds for two seconds of game time, then moves on to the game.

#include "core/registry.h"
#include "core/routine.h"
#include "core/scene_script.h"

namespace he {

class wait_and_go : public SceneScript {
public:
    static constexpr float kWait = 2.0f;  // game seconds before the load
    static constexpr int kGameScene = 2;  // build index of the game

    static void describe(ClassBuilder<wait_and_go>& c);

private:
    void on_first_frame() override;
    // Waits, then loads the game.
    Routine waitAndGo();
};

}  // namespace he
