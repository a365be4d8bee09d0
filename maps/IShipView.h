#pragma once
// IShipView: what every ship staging offers the showcase manager, which forwards the scripts'
// requests to the active one.

#include <string>
#include <string_view>

namespace vor::engine {
class GameObject;
}

namespace vor {

class IShipView {
public:
    virtual ~IShipView() = default;
    virtual void LoadSpaceship(engine::GameObject* ship, std::string_view path) = 0;
    virtual void AdapteScene(int shipType) = 0;
    virtual void StartDragProjection() = 0;
    virtual void ClearGameObject() = 0;
    virtual void ShotPause() = 0;
    virtual std::string GetModelPath() = 0;
    virtual void SetCameraCullingMask(int mask) = 0;
    virtual void DisableEffects() = 0;
    virtual void SetAutoRotateDelta(float time) = 0;
    virtual void StopAnimation() = 0;
    virtual void Run() = 0;
};

} // namespace vor
