#pragma once
// The hot-fix loader's single instance, as far as the Lua host needs it: stopping its loop
// when the host goes away.

#include "core/lifecycle/Singleton.h"

namespace vor {

class HotFixManager : public Singleton<HotFixManager> {
public:
    // Stops the hot-fix loop.
    void OnDestroy();
};

} // namespace vor
