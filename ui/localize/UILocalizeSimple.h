#pragma once
// UILocalizeSimple: a layout label's key and value for the pre-update string table. It has
// no behaviour; nothing reads it.

#include <string>

#include "platform/engine/core/Component.h"

namespace vor {

class UILocalizeSimple : public engine::MonoBehaviour {
public:
    std::string key;
    std::string value;
};

} // namespace vor
