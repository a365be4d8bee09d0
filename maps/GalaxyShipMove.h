#pragma once
// GalaxyShipMove: one fleet marker travelling along a route, a given time per leg. It turns
// towards the next point, shows the normal or the titan model, draws the rest of the route
// behind it, and fades in at the start and out at the end.

#include <tuple>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/events/Delegate.h"
#include "platform/ui/UITweener.h"

namespace vor {

class GalaxyShipMove : public engine::MonoBehaviour {
public:
    std::vector<engine::Vector3> posList;
    std::vector<float> timeList;
    float curTime = 0.0f;
    bool isMove = false;
    int curIndex = 0;
    float preTime = 0.0f;
    engine::Ref<engine::GameObject> lineRenderObj;
    engine::Ref<engine::GameObject> lineRenderTitanObj;
    engine::Ref<engine::Transform> lineParent;
    bool isDraw = false;
    engine::Ref<engine::GameObject> lineRenderInstance;
    engine::Ref<engine::LineRenderer> lineRender;
    bool m_isTitan = false;
    engine::Ref<engine::Transform> m_normalShipTran;
    engine::Ref<engine::Transform> m_titanShipTran;
    engine::Ref<engine::GameObject> lineRenderRoot;
    engine::Ref<engine::GameObject> cameraObj;

    void AddPos(float x, float y, float z, float time);
    void BeginMove(bool isTitan);
    bool IsMoving() const { return isMove; }
    std::tuple<float, float, float> GetWorldPos() const;
    void SetDrawState(bool state) { isDraw = state; }
    void RemoveDrawLine();
    void ClearPosList();
    void Close();

    ui::TweenAlpha* alphaComp();
    // The fade-out's finish handlers on the alpha tween (one at most).
    int finishHandlers();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void TurnToNext();
    void DrawRoute();
    void FadeOut();
    void AniEnd();

    engine::Ref<ui::TweenAlpha> m_alphaComp;
    events::Delegate<> aniEnd;
    std::vector<engine::Vector3> m_linePoints; // scratch of the route line, kept between frames
};

} // namespace vor
