#pragma once
// Small behaviours configured on scene objects: an object facing a camera, one alpha over
// sprite renderers, the sector of a shader with its two edge lines, objects indexed by name for
// Lua, particle groups driven by one code, a bridge message record and the presenters' base.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "ui/scene/ParticleMember.h"

namespace vor {

class UILookAtCamera : public engine::MonoBehaviour, public engine::IRenderListener {
public:
    std::string strCameraName;
    bool fixedForward = false;
    engine::Vector3 _forward = engine::Vector3::up();
    bool isAutoScale = false;
    engine::AnimationCurve ScaleCurve;
    engine::Ref<engine::Transform> referenceCamera;

    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

protected:
    void Start() override;
    void Update() override;

private:
    void FindCamera();
};

class SpriteRendererAlpha : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> mRenderers;
    float mLastAlpha = 1.0f;
    std::vector<float> mOriginAlpha;
    bool JustRunInPlaying = false;
    float Alpha = 1.0f;
    bool IsScaling = false;

protected:
    void Awake() override;
    void Update() override;
};

class Sector : public engine::MonoBehaviour, public engine::IRenderListener {
public:
    float angle = 90.0f;
    engine::Ref<engine::Transform> lineL;
    engine::Ref<engine::Transform> lineR;
    engine::Ref<engine::Renderer> render;

    // The angle modulo 360, keeping its sign; a non-finite angle is refused with an error line.
    void SetAngle(float _angle);
    void OnWillRenderObject() override;

protected:
    void Start() override;

private:
    void PlaceLines();
};

class UIRef : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> goList;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> goDic;

    engine::GameObject* GetGameObject(std::string_view goName) const;
    // The component of the registered type name `cName` on that object.
    engine::Component* GetCMPT(std::string_view goName, std::string_view cName) const;

protected:
    void Awake() override;
};

class AnimationEvent_Particle : public engine::MonoBehaviour {
public:
    enum class eParticlePlayMode { Null = -1, Play = 0, Pause = 1, Stop = 2, Max = 3 };
    std::vector<ParticleMember> ParticleMembers;

    // Group code / 10, mode code % 10: play, pause or stop that group's systems.
    void Play(int _index);

protected:
    void Awake() override;
};

// A message of the platform bridge asking for the floating window.
struct ShowFloatWinModel {
    std::string type = "1006";
};

namespace UIPlugins {
// The base of the battle screen's presenters.
class ViewPresenter : public engine::MonoBehaviour {};
} // namespace UIPlugins

} // namespace vor
