#pragma once
// What a member of an animation group plays through: a set of tweens or a nested group.

namespace vor {

class IUITweenChild {
public:
    virtual ~IUITweenChild() = default;
    virtual bool isPlaying() const = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
};

} // namespace vor
