#pragma once
// Fades the sun's intensity between an outdoor and an indoor value as the
// player walks through exposure areas. The most recently created manager is
// the scene's.

#include <string>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/render/light.h"
#include "core/scene_script.h"

namespace he {

class ExposureManager : public SceneScript {
public:
    static Ref<ExposureManager> instance;  // the scene's manager

    Ref<Light> Sun;                      // the light whose intensity is faded
    float ExteriorSunIntensity = 1.0f;   // outside
    float InteriorSunIntensity = 3.0f;   // inside
    float AdaptationSpeed = 1.0f;        // multiplier on fade time
    std::string PlayerTag = "Player";    // tag the exposure areas compare against
    float StartIntensity = 0;            // where the running fade began
    float EndIntensity = 0;              // where it goes
    float LerpTime = 1.0f;               // fade length at speed 1, seconds
    float CurrentLerpTime = 0;           // fade time elapsed
    bool LerpLight = false;              // a fade is running

    static void describe(ClassBuilder<ExposureManager>& c);

    // Start a fade from the intensity reached so far towards the indoor or outdoor value.
    void SetSunIntensityToInterior();
    void SetSunIntensityToExterior();
    // One step of the running fade.
    void LerpIntensity();

private:
    void on_create() override;
    void on_frame() override;
    void start_fade(float target);
};

}  // namespace he
