#pragma once
// The second enemy: the ghost in every respect but one. It schedules no
// chase timeout, so it chases for as long as it sees the player and never
// sends its Bear away.

#include "enemy/enemy_control.h"

namespace he {

class boss : public EnemyBehaviour {
public:
    static void describe(ClassBuilder<boss>& c) { describe_members(c); }

protected:
    void scheduleChaseTimeout() override {}
};

}  // namespace he
