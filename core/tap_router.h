#pragma once
// Taps: a press on the screen that no screen control takes casts a ray from
// the camera that draws, through that point, and the scripts of the object
// it hits get their tap hook. This service only joins the UI layer, the
// render world and physics, which know nothing of each other.

#include "core/host_service.h"

namespace he {

class TapRouter : public HostService {
public:
    explicit TapRouter(Host& host);
};

}  // namespace he
