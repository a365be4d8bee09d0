#pragma once
// RVARCameraBlend: the star-gate door's image effect on the through-door camera. It records a mask
// of the door's shape every frame, composes the camera's image with the AR camera's through it,
// and when the camera passes through the door plane swaps the two worlds and raises
// WorldChangeEvent with the new side.

#include <memory>

#include "platform/ar/Notice.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/camera/CommandBuffer.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Material.h"

namespace vor {

class RVARCameraBlend : public engine::MonoBehaviour, public engine::ContactReceiver, public engine::IRenderImage {
public:
    enum class Axis : int { X = 0, Y = 1, Z = 2 };

    static inline ar::Notice<bool> WorldChangeEvent;
    static constexpr int CHECK_MASK_STATE = 1;

    int m_MaskLayer = 0;
    engine::Ref<engine::Camera> m_ARCamera;
    float m_Offset = 0.01f;
    engine::Ref<engine::GameObject> m_Mask;
    Axis m_NormalAxis = Axis::Z;
    engine::Ref<engine::GameObject> m_MaskPlane;
    int m_Flags = 0;
    bool m_IsFrontFace = true;
    engine::Ref<engine::Camera> m_SelfCamera;
    std::unique_ptr<engine::Material> m_MaskMaterial;
    std::unique_ptr<engine::Material> m_UnmaskMaterial;
    std::unique_ptr<engine::Material> m_BlendMaterial;
    std::shared_ptr<engine::CommandBuffer> m_GenMaskBuffer;
    engine::Ref<engine::RenderTexture> m_MaskTexture;
    std::shared_ptr<engine::CommandBuffer> m_BackgroudBuffer; // never created
    engine::Ref<engine::RenderTexture> m_BackgroudTexture;
    bool m_IsARBlend = true;
    bool m_IsInit = false;

    engine::GameObject* Mask() const { return m_Mask.get(); }
    void SetMask(engine::GameObject* value) { m_Mask = value; }
    engine::GameObject* MaskPlane() const { return m_MaskPlane.get(); }
    void SetMaskPlane(engine::GameObject* value) { m_MaskPlane = value; }
    bool ARBlend() const { return m_IsARBlend; }

    void ResetMaskBuffer();
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Init();
    void SwitchState();
    engine::Vector3 TestPoint() const;
    engine::Vector3 PlaneNormal() const;
};

} // namespace vor
