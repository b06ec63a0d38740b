#pragma once
// A fresh host for each test: an empty running scene, a quiet captured log
// and helpers to step frames by hand.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/host.h"
#include "core/scene_object.h"
#include "core/scene_script.h"

namespace he::testing {

class HostTest : public ::testing::Test {
protected:
    HostTest() {
        host.log().set_echo(false);
        // Tests never reach for a sound card: the null device still tracks what plays.
        host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
        host.new_scene("Test");
    }

    Scene& scene() { return *host.scene(); }
    SceneObject& make(const std::string& name, SceneObject* parent = nullptr) { return scene().create_object(name, parent); }
    // The object at a path from the scene root; throws (failing the test) when there is none.
    SceneObject& at(const std::string& path) {
        SceneObject* o = scene().find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // The first part of type T on the object at `path`; throws when there is none.
    template <class T>
    T& part_at(const std::string& path) {
        T* t = at(path).get_part<T>();
        if (!t) throw std::runtime_error("no such part on " + path);
        return *t;
    }

    // Runs `n` frames of `dt` seconds each.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) host.step(dt);
    }
    // Runs frames of `dt` until `seconds` of real time have passed.
    void run_for(float seconds, float dt = 1.0f / 60.0f) { frames(static_cast<int>(seconds / dt + 0.5f), dt); }

    size_t errors() const { return const_cast<Host&>(host).log().count(LogLevel::Error); }

    Host host;
};

}  // namespace he::testing
