#pragma once
// A debug view of the caches that scene data may place on a scene object: inside the
// editor it copies the cache counts and the measured memory once per frame; outside it
// does nothing.

#include <string>

#include "platform/engine/core/Component.h"

namespace vor {

class ResourceMgrMonitor : public engine::MonoBehaviour {
public:
    int UsedAssetCount = 0;
    int NotUsedAssetCount = 0;
    std::string CurrentMemory;

    void Update() override;
};

} // namespace vor
