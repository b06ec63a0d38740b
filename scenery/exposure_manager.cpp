/*
 * Runs one fade of the sun's intensity at a time. A request stores the start and end values and
 * raises a flag; while it is up, each frame advances the fade one step, and the step that reaches
 * the end lowers it. Exposure areas reach the manager through the static reference set at
 * creation.
 */
#include "scenery/exposure_manager.h"

#include <algorithm>

#include "core/host.h"
#include "scenery/scenery_log.h"

namespace he {

Ref<ExposureManager> ExposureManager::instance;

void ExposureManager::on_create() {
    instance.reset(this);
    if (!Sun) scenery::fail(*this, ": no light assigned to 'Sun' variable");
}

void ExposureManager::on_frame() {
    if (LerpLight) LerpIntensity();
}

void ExposureManager::SetSunIntensityToInterior() { start_fade(InteriorSunIntensity); }
void ExposureManager::SetSunIntensityToExterior() { start_fade(ExteriorSunIntensity); }

// Without a sun (the error at creation said so) fades start and step without touching anything.
void ExposureManager::start_fade(float target) {
    LerpLight = true;
    CurrentLerpTime = 0;
    // Starting from the current intensity avoids a jump when a fade is reversed: leaving when a
    // fade from 1 to 3 has reached 2 fades from 2 back to 1, again over the full length.
    if (Sun) StartIntensity = Sun->intensity;
    EndIntensity = target;
}

void ExposureManager::LerpIntensity() {
    if (!Sun) return;
    CurrentLerpTime += host().time().delta() * AdaptationSpeed;
    // Capping at the exact length is what lets the equality test below end the fade.
    if (CurrentLerpTime > LerpTime) CurrentLerpTime = LerpTime;
    // A length of 0 goes straight to the end value instead of dividing by zero. With length 1 and
    // speed 2, 0.25 s gives t = 0.5.
    const float t = LerpTime > 0 ? std::clamp(CurrentLerpTime / LerpTime, 0.0f, 1.0f) : 1.0f;
    Sun->intensity = StartIntensity + (EndIntensity - StartIntensity) * t;
    if (CurrentLerpTime == LerpTime) LerpLight = false;
}

void ExposureManager::describe(ClassBuilder<ExposureManager>& c) {
    c.field("Sun", &ExposureManager::Sun)
        .field("ExteriorSunIntensity", &ExposureManager::ExteriorSunIntensity)
        .field("InteriorSunIntensity", &ExposureManager::InteriorSunIntensity)
        .field("AdaptationSpeed", &ExposureManager::AdaptationSpeed)
        .field("PlayerTag", &ExposureManager::PlayerTag)
        .field("StartIntensity", &ExposureManager::StartIntensity)
        .field("EndIntensity", &ExposureManager::EndIntensity)
        .field("LerpTime", &ExposureManager::LerpTime)
        .field("CurrentLerpTime", &ExposureManager::CurrentLerpTime)
        .field("LerpLight", &ExposureManager::LerpLight);
    c.operation("SetSunIntensityToInterior", &ExposureManager::SetSunIntensityToInterior)
        .operation("SetSunIntensityToExterior", &ExposureManager::SetSunIntensityToExterior)
        .operation("LerpIntensity", &ExposureManager::LerpIntensity);
}

HE_REGISTER_SCRIPT(ExposureManager);

}  // namespace he
