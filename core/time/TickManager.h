#pragma once
// A registry of objects ticked on request. Nothing drives it in this build.

#include <memory>
#include <vector>

#include "core/lifecycle/Singleton.h"

namespace vor {

class ITick {
public:
    virtual ~ITick() = default;
    virtual void onTick() = 0;
    virtual void onFixedTick() = 0;
    virtual void onLateTick() = 0;
};

class TickManager : public Singleton<TickManager> {
public:
    // Objects are not owned; remove one before it goes away.
    void add(ITick* iTick);
    void remove(ITick* iTick);
    void onTick();
    void onFixedTick();
    void onLateTick();
    void dispose();

private:
    std::unique_ptr<std::vector<ITick*>> tickList = std::make_unique<std::vector<ITick*>>();
};

} // namespace vor
