#pragma once
// Scripts with no settings and no behaviour. Scenes attach them, so they must
// exist by name; they take no hook at all, which costs nothing each frame.

#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

// Kept by name for the scenes that attach it; it does nothing.
class EscapeChamber : public SceneScript {
public:
    static void describe(ClassBuilder<EscapeChamber>&) {}
};

// Kept by name for the scenes that attach it; it does nothing.
class NextDay : public SceneScript {
public:
    static void describe(ClassBuilder<NextDay>&) {}
};

// Kept by name for the scenes that attach it; it does nothing.
class hellohgj : public SceneScript {
public:
    static void describe(ClassBuilder<hellohgj>&) {}
};

// Kept by name for the scenes that attach it; it does nothing.
class grendtrig : public SceneScript {
public:
    static void describe(ClassBuilder<grendtrig>&) {}
};

// Kept by name for the scenes that attach it; it does nothing.
class NewBehaviourScript : public SceneScript {
public:
    static void describe(ClassBuilder<NewBehaviourScript>&) {}
};

}  // namespace he
