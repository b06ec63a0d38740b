#pragma once
// The state of a host as JSON, for the runner's dump and for tests that
// compare runs: the scene, the clock, every live object in creation order
// with its placement in the world and every registered field of its parts,
// and everything logged. Keys are sorted and floats written as the shortest
// text that reads back as the same float, so two dumps diff line by line.

#include <string>

#include <nlohmann/json.hpp>

namespace he {

class Host;

// Everything a run left behind, as described above.
nlohmann::json dump_state(Host& host);
// The dump as pretty-printed text ending in a newline.
std::string format_state(const nlohmann::json& state);

}  // namespace he
