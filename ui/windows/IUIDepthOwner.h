#pragma once
// What a stack window's depth manager does (the shell's SceneController, the panel-depth
// helper): lift the window's panels above the running depth, and lower them back.

namespace vor {

class IUIDepthOwner {
public:
    virtual ~IUIDepthOwner() = default;
    // Lifts the window's panel groups above `depth` and raises it.
    virtual void SetUIDepth(int& depth) = 0;
    // Lowers them back and reduces `depth`.
    virtual void ResetUIDepth(int& depth) = 0;
};

} // namespace vor
