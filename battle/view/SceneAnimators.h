#pragma once
// Small scene components the battle, map and effect assets carry: texture scrollers,
// spinners, a shaker, the effect quality switch and a damage-shader test driver. Times are
// the engine's (scaled unless said otherwise), never the battle clock.

#include <cstdint>
#include <memory>

#include "core/time/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

// Scrolls "_MainTex_ST" through the renderer's property block.
class Offset : public engine::MonoBehaviour {
public:
    static std::unique_ptr<engine::MaterialPropertyBlock> s_MaterialPropertyBlock;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    engine::Ref<engine::Renderer> rend;

protected:
    void Start() override;
    void Update() override;
};

// Scrolls one texture of the renderer's own material copy.
class OffsetAssign : public engine::MonoBehaviour {
public:
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    std::string TextureName = "_MainTex";
    engine::Ref<engine::Renderer> rend;

protected:
    void Start() override;
    void Update() override;
};

// Scrolls the main texture of the renderer's own copy, wrapping within (-1, 1).
class UVAnimation : public engine::MonoBehaviour {
public:
    bool pauseTimer = false; // true: scaled frame time, so it stops with the game
    engine::Vector2 uvDefaultTiling{1.0f, 1.0f};
    engine::Vector2 uvDefaultOffset{};
    engine::Vector2 uvOffsetSpeed{};
    engine::Color matDefaultColor = engine::Color::white();
    // Template keys "_renderer", "_mat".
    engine::Ref<engine::Renderer> renderer_;
    engine::Ref<engine::Material> mat_;
    engine::Vector2 m_offset{};
    engine::Vector2 m_tiling{1.0f, 1.0f};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // The own copy goes with its renderer, which owns it.
};

class PlanRotate : public engine::MonoBehaviour {
public:
    enum class Axis : std::int32_t { x = 0, y = 1, z = 2 };
    Axis axis_ = Axis::x; // template key "_axis"
    float Speed = 10.0f;

protected:
    void Update() override;
};

// Turns on unscaled time: it keeps turning while the game is paused.
class EffectRotate : public engine::MonoBehaviour {
public:
    float SpeedX = 0.0f;
    float SpeedY = 0.0f;
    float SpeedZ = 0.0f;
    engine::Ref<engine::Transform> mTransform;

protected:
    void Awake() override;
    void Update() override;
};

// Shakes its object in x and y for shakeTime seconds after the last CallShake, then puts it
// back where the shake began.
class ShakeObject : public engine::MonoBehaviour {
public:
    engine::Vector2 shakeXRange{};
    engine::Vector2 shakeYRange{};
    float shakeTime = 1.0f;
    float shakeRate = 0.0f; // seconds between draws; below 0 every frame
    float nowTime = 0.0f;
    engine::Vector3 tempObjectPosition{};
    bool isShake = false;

    void CallShake();

private:
    // Draws at once and after each wait; the end is seen only when it resumes.
    Routine Shake();
};

// The effect quality level, written by the settings service.
class EffectRuntimes {
public:
    static inline std::int32_t level = 0;
};

// Shows the effect's quality variants by EffectRuntimes::level each time it is switched on.
class EffectSetting : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> m_Low;
    engine::Ref<engine::GameObject> m_Mid;
    engine::Ref<engine::GameObject> m_High;

protected:
    void OnEnable() override;
};

// Drives the damage shader's two values from 0 up to 1 over time.
class FFTEST : public engine::MonoBehaviour {
public:
    float speed = 0.1f;
    float value = 0.0f;
    std::vector<engine::Ref<engine::Renderer>> renders;

protected:
    void Start() override;
    void Update() override;
};

namespace Logic::Fight {
// Data only: the explosion's duration.
class Explosion : public engine::MonoBehaviour {
public:
    float time = 2.0f;
};
} // namespace Logic::Fight

} // namespace vor
