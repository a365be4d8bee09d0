#pragma once
// The base of the shell's managers and script-driven components.

#include "platform/engine/Component.h"

namespace vor {

class Base : public engine::MonoBehaviour {
public:
    virtual void InitManager() {}
    virtual void ClearManager() {}
};

} // namespace vor
