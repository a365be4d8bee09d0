/*
 * Moves a marker along a stored route. AddPos fills two parallel lists, BeginMove resets the clock
 * and sets isMove, and Update then advances the position, turns the marker and redraws the
 * remaining line. timeList[i] is the travel time from posList[i] to posList[i + 1], so the time
 * given with the last point drives no leg. At the end the route is cleared, the alpha tween fades
 * the marker out and its finish handler AniEnd deactivates the object. Awake builds that handler,
 * so it has to run before a fade-out.
 */
#include "maps/GalaxyShipMove.h"

#include <algorithm>

#include "maps/MapLines.h"
#include "maps/MapsChecks.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

using engine::Vector3;

void GalaxyShipMove::Awake() {
    VOR_HOOK(&GalaxyShipMove::Awake, this);
    m_normalShipTran = transform()->Find("NormalShip");
    m_titanShipTran = transform()->Find("TitanShip");
    // Built once and kept, because finishHandlers and Close recognise the handler on the tween by
    // comparing it with this delegate.
    aniEnd = events::Delegate<>(this, &GalaxyShipMove::AniEnd);
}

ui::TweenAlpha* GalaxyShipMove::alphaComp() {
    VOR_HOOK(&GalaxyShipMove::alphaComp, this);
    if (!m_alphaComp) {
        m_alphaComp = GetComponent<ui::TweenAlpha>();
    }
    return m_alphaComp.get();
}

int GalaxyShipMove::finishHandlers() {
    VOR_HOOK(&GalaxyShipMove::finishHandlers, this);
    ui::TweenAlpha* tween = alphaComp();
    if (tween == nullptr) {
        return 0;
    }
    return static_cast<int>(std::count_if(tween->onFinished.begin(), tween->onFinished.end(),
                                          [this](const ui::EventDelegate& e) { return e.Is(aniEnd); }));
}

void GalaxyShipMove::AddPos(float x, float y, float z, float time) {
    VOR_HOOK(&GalaxyShipMove::AddPos, this, x, y, z, time);
    // Both checks come before both pushes, so a refused point leaves the two lists the same
    // length.
    VOR_FAIL_COND(static_cast<int>(posList.size()) >= maps::MapSettings::maxListLength, "too many route points");
    VOR_FAIL_COND(!maps::Finite(engine::Vector4{x, y, z, time}), "the point or its time is not finite");
    posList.push_back({x, y, z});
    timeList.push_back(maps::Duration(time));
}

void GalaxyShipMove::BeginMove(bool isTitan) {
    VOR_HOOK(&GalaxyShipMove::BeginMove, this, isTitan);
    if (timeList.empty() || posList.size() < 2) {
        return;
    }
    curTime = 0.0f;
    curIndex = 0;
    // preTime is the moment on curTime's clock when the current leg ends, not the leg's own
    // length.
    preTime = timeList[0];
    isMove = true;
    m_isTitan = isTitan;
    gameObject()->SetActive(true);
    if (ui::TweenAlpha* tween = alphaComp()) {
        tween->from = 0.0f;
        tween->to = 1.0f;
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    if (m_normalShipTran && m_titanShipTran) {
        m_normalShipTran->gameObject()->SetActive(false);
        m_titanShipTran->gameObject()->SetActive(false);
        (isTitan ? m_titanShipTran : m_normalShipTran)->gameObject()->SetActive(true);
    }
}

std::tuple<float, float, float> GalaxyShipMove::GetWorldPos() const {
    VOR_HOOK(&GalaxyShipMove::GetWorldPos, this);
    const Vector3 p = transform()->position();
    return {p.x, p.y, p.z};
}

void GalaxyShipMove::RemoveDrawLine() {
    VOR_HOOK(&GalaxyShipMove::RemoveDrawLine, this);
    // Without this the next DrawRoute would create the line again; a new route needs
    // SetDrawState(true) to show one.
    isDraw = false;
    if (engine::GameObject* line = lineRenderInstance.get()) {
        engine::Object::Destroy(line);
    }
    lineRenderInstance.reset();
    lineRender.reset();
}

void GalaxyShipMove::ClearPosList() {
    VOR_HOOK(&GalaxyShipMove::ClearPosList, this);
    posList.clear();
    timeList.clear();
    curIndex = 0;
    curTime = 0.0f;
    isMove = false;
    m_isTitan = false;
}

void GalaxyShipMove::Close() {
    VOR_HOOK(&GalaxyShipMove::Close, this);
    if (ui::TweenAlpha* tween = alphaComp()) {
        // With the handler gone, a later finish of this tween no longer deactivates the marker
        // through AniEnd.
        std::erase_if(tween->onFinished, [this](const ui::EventDelegate& e) { return e.Is(aniEnd); });
    }
    ClearPosList();
}

void GalaxyShipMove::OnDisable() {
    VOR_HOOK(&GalaxyShipMove::OnDisable, this);
    if (engine::GameObject* line = lineRenderInstance.get()) {
        engine::Object::Destroy(line);
    }
}

void GalaxyShipMove::TurnToNext() {
    VOR_HOOK(&GalaxyShipMove::TurnToNext, this);
    const Vector3 d = posList[static_cast<std::size_t>(curIndex) + 1] - transform()->position();
    // A zero vector gives no direction to look in, so a marker standing on the next point keeps
    // its rotation.
    if (d.sqrMagnitude() <= 0.0f) {
        return;
    }
    const Vector3 euler = engine::Quaternion::LookRotation(d, Vector3::up()).eulerAngles();
    transform()->SetEulerAngles({90.0f, euler.y, euler.z});
}

void GalaxyShipMove::DrawRoute() {
    VOR_HOOK(&GalaxyShipMove::DrawRoute, this);
    if (!isDraw) {
        return;
    }
    if (!lineRenderInstance) {
        const engine::GameObject* source = (m_isTitan ? lineRenderTitanObj : lineRenderObj).get();
        engine::GameObject* line = source != nullptr ? engine::InstantiateClone(source, lineParent.get()) : nullptr;
        if (line == nullptr) {
            return;
        }
        lineRenderInstance = line;
        lineRender = line->GetComponent<engine::LineRenderer>();
    }
    m_linePoints.clear();
    // Runs from the route's end back to the marker: with four points and curIndex 1 the line is
    // points 3, 2, then the current position.
    for (int i = static_cast<int>(posList.size()) - 1; i > curIndex; --i) {
        m_linePoints.push_back(posList[static_cast<std::size_t>(i)]);
    }
    m_linePoints.push_back(transform()->position());
    maps::SetWhiteLine(lineRender.get(), m_linePoints, 0.3f);
}

void GalaxyShipMove::FadeOut() {
    VOR_HOOK(&GalaxyShipMove::FadeOut, this);
    log::Error(" Play Ani ");
    ui::TweenAlpha* tween = alphaComp();
    if (tween == nullptr) {
        // Without a tween no finish event would come, so the end step runs at once.
        AniEnd();
        return;
    }
    tween->from = 1.0f;
    tween->to = 0.0f;
    // One finish handler, reused by every fade-out.
    if (finishHandlers() == 0) {
        tween->AddOnFinished(ui::EventDelegate::Listener(aniEnd));
    }
    tween->ResetToBeginning();
    tween->PlayForward();
}

void GalaxyShipMove::AniEnd() {
    VOR_HOOK(&GalaxyShipMove::AniEnd, this);
    log::Error(" Ani End ");
    gameObject()->SetActive(false);
    isMove = false;
    m_isTitan = false;
}

void GalaxyShipMove::Update() {
    VOR_HOOK(&GalaxyShipMove::Update, this);
    if (!isMove) {
        return;
    }
    curTime += engine::Time::deltaTime();
    // BeginMove demands two points and ClearPosList drops isMove together with the list, so this
    // subtraction does not wrap below zero.
    const std::size_t last = posList.size() - 1;
    if (curTime >= preTime) {
        ++curIndex;
        if (static_cast<std::size_t>(curIndex) >= last) {
            // Clearing sets isMove to false, so Update does nothing more while the fade-out plays.
            ClearPosList();
            FadeOut();
            RemoveDrawLine();
            return;
        }
        log::Error(" 到达转折点了 ");
        transform()->SetPosition(posList[static_cast<std::size_t>(curIndex)]);
        TurnToNext();
        const std::size_t reached = static_cast<std::size_t>(curIndex);
        // Extends the deadline instead of restarting the clock, so time overshot on one leg counts
        // towards the next. Times 2 and 3 give deadlines 2 and 5.
        preTime += reached < timeList.size() ? timeList[reached] : 0.0f;
        DrawRoute();
        return;
    }
    const std::size_t i = static_cast<std::size_t>(curIndex);
    const float leg = i < timeList.size() ? timeList[i] : 0.0f;
    // Share of the leg already done: with times 2 and 3, at curTime 3.5 in the second leg, (3.5 -
    // (5 - 3)) / 3 = 0.5. A leg without duration counts as complete, which avoids dividing by
    // zero.
    const float t = leg > 0.0f ? (curTime - (preTime - leg)) / leg : 1.0f;
    transform()->SetPosition(posList[i] + (posList[i + 1] - posList[i]) * t);
    DrawRoute();
    TurnToNext();
}

} // namespace vor
