#pragma once
// Small helpers for 3D objects in and around the screens: a tint through a per-renderer
// property block (shared materials stay untouched), a runner along points that Lua gives,
// a line as wide as its object's world scale, and a scale animation from curves.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/lua/Value.h"

namespace vor {

class SetGameMaterialColor : public engine::MonoBehaviour {
public:
    engine::Color oldColor{};
    bool IsShowNewColor = false;
    bool isSetChildColor = false;
    engine::Color NewColor = engine::Color::white();

    void SetMaterialColor(engine::Color color);
    // An HTML colour text ("#ff8000"); text the parser refuses changes nothing, with an error line.
    void SetMaterialColor(std::string_view html);
    engine::Color GetMaterial() const { return oldColor; }
    void SetDefaultColor();
    // Six hexadecimal digits from `offset` as red, green and blue; alpha 1. Missing or bad
    // digits read as 0.
    static engine::Color ParseColor24(std::string_view text, int offset = 0);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static engine::MaterialPropertyBlock& Block();
};

class RunPlayAmina : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> runObj;
    std::vector<engine::Vector3> poslist;
    int runIndex = 0;
    bool isRun = false;
    float moveSpeed = 7.0f;

    void SetCallBack(std::optional<lua::Function> function) { m_callback = std::move(function); }
    void SetMoverTree(float speed) { moveSpeed = speed; }
    void SetSartRun() {
        poslist.clear();
        runIndex = 0;
    }
    void addRunPos(engine::Vector3 point) { poslist.push_back(point); }
    void Play() { isRun = true; }
    void SetStop() { isRun = false; }
    void SetRotaion(engine::Vector3 point);

protected:
    void Awake() override;
    void Update() override;

private:
    std::optional<lua::Function> m_callback;
};

class ScalableLine : public engine::MonoBehaviour {
protected:
    void Awake() override;
    void Update() override;

private:
    void Apply(float scale);
    engine::Ref<engine::LineRenderer> m_line;
    float m_scale = 0.0f;
};

class ScaleTimeLine : public engine::MonoBehaviour {
public:
    engine::AnimationCurve XAsixScale;
    engine::AnimationCurve YAsixScale;
    engine::AnimationCurve ZAsixScale;
    engine::AnimationCurve ALLAsixScale;
    bool ScaleAll = false;
    bool Loop = false;
    float DelayTime = 0.0f;
    float ScaleTime = 1.0f;
    engine::Vector3 Scales{1.0f, 1.0f, 1.0f};
    float mTime = 0.0f;
    engine::Vector3 mCurScale{};

    // For layouts and animations: the same as enabling.
    void Init();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace vor
