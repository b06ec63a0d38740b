#pragma once
// What the makeup screen's buttons call: each steps one selection of the
// target face to the next entry of its catalogue list, back to the first
// after the last, and has the face recompose.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"
#include "makeup/bg_face_makeup.h"

namespace he {

class BGFaceMakeupManager;

class BGChangeFaceUI : public SceneScript {
public:
    Ref<BGFaceMakeup> target;  // the face whose selection the buttons step

    static void describe(ClassBuilder<BGChangeFaceUI>& c);

    void ChangeColor();
    void ChangeBrow();
    void ChangeEyeball();
    void ChangeEyeMakeup();
    void ChangeCheekMakeup();
    void ChangeForehead();
    void ChangeLip();

private:
    // Steps the face's index (a member of BGFaceMakeup) within a count read from the catalogue.
    void step(int32_t BGFaceMakeup::*index, size_t (*count)(const BGFaceMakeupManager&));
};

}  // namespace he
