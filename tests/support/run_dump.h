#pragma once
// Runs the runner in-process and reads back its state dump, for end-to-end
// tests that check what a whole run left behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runner/runner.h"

namespace he::testing {

// The dump of a quiet run with these arguments (besides --dump and --quiet); fails the test on a bad exit.
inline nlohmann::json run_and_dump(std::vector<std::string> args) {
    // Sound sources wake the sound device; a headless run gets OpenAL's silent back end.
    setenv("ALSOFT_DRIVERS", "null", 0);
    args.insert(args.end(), {"--dump", "-", "--quiet"});
    std::ostringstream out, err;
    const int code = run_command_line(args, out, err);
    EXPECT_EQ(code, kRunOk) << err.str();
    if (code != kRunOk) return nlohmann::json::object();
    return nlohmann::json::parse(out.str());
}

// The dumped object at a path, or an empty object when the run left none there.
inline const nlohmann::json& dumped_object(const nlohmann::json& dump, const std::string& path) {
    static const nlohmann::json none = nlohmann::json::object();
    if (dump.contains("objects"))
        for (const nlohmann::json& o : dump["objects"])
            if (o["path"] == path) return o;
    ADD_FAILURE() << "no object " << path << " in the dump";
    return none;
}

// The registered fields of the first part of `cls` on the dumped object.
inline const nlohmann::json& dumped_fields(const nlohmann::json& dump, const std::string& path, const std::string& cls) {
    static const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& o = dumped_object(dump, path);
    if (o.contains("parts"))
        for (const nlohmann::json& p : o["parts"])
            if (p["class"] == cls) return p["fields"];
    ADD_FAILURE() << "no " << cls << " on " << path << " in the dump";
    return none;
}

}  // namespace he::testing
