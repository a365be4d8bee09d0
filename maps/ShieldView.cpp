/*
 * Update turns pointer input into a goal angle, mDragValue, and Turn eases mNowRotate towards it
 * and writes the result to target. A press sets isTouchDown, more than one unit of movement sets
 * move, and the release runs TapTest, which casts its ray only if move is still false. Turn does
 * nothing until isRotating is set, so a drag and a tap on a distant module both raise it.
 * lastTouchTime then limits how long the easing may go on before the goal is written exactly.
 */
#include "maps/ShieldView.h"

#include <limits>
#include <string_view>

#include "core/util/HelpTools.h"
#include "core/util/Utility.h"
#include "maps/ShowcaseDrag.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"
#include "resources/facade/ResourcesManager.h"

namespace vor {

namespace {
constexpr std::string_view kParts = "ModuleObject/TransObject/Brain0001f_SiFiBrain_A/";

// The module number in a name of exactly two parts around "_"; 0 for any other name.
int ModuleNumber(std::string_view name, std::size_t count) {
    const std::size_t cut = name.find('_');
    if (cut == std::string_view::npos || name.find('_', cut + 1) != std::string_view::npos) {
        return 0;
    }
    // The range check is what lets TapTest index its table with n - 1: with a count of 10, "x_10"
    // gives 10, while "x_0", "x_11" and "x_y" give 0.
    const std::optional<int32_t> n = text::ParseInt32(name.substr(cut + 1));
    return n && *n >= 1 && static_cast<std::size_t>(*n) <= count ? *n : 0;
}
} // namespace

void ShieldView::Awake() {
    VOR_HOOK(&ShieldView::Awake, this);
    instance = this;
    // A part that isn't found, or has no renderer, stays null, and UpdateModeColor passes over it.
    const auto part = [this](std::string_view name) -> engine::MeshRenderer* {
        const engine::Transform* t = transform()->Find(std::string(kParts) + std::string(name));
        return t != nullptr ? t->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    };
    Box001 = part("Box001");
    Hedra004 = part("Hedra004");
    Ring01 = part("Ring01");
}

void ShieldView::OnEnable() {
    VOR_HOOK(&ShieldView::OnEnable, this);
    ResetData();
}

void ShieldView::ResetData() {
    VOR_HOOK(&ShieldView::ResetData, this);
    // The target itself isn't turned back. With isRotating clear Turn leaves it alone, and with
    // isTouch clear the next drag starts from the angle it then has.
    mNowRotate = mDragValue = 0.0f;
    isTouchDown = move = isTouch = isRotating = false;
}

void ShieldView::UpdateModeColor(bool isGray) {
    VOR_HOOK(&ShieldView::UpdateModeColor, this, isGray);
    const engine::Color gray{64.0f / 255.0f, 64.0f / 255.0f, 64.0f / 255.0f, 1.0f};
    const engine::Color box{0.0f, 149.0f / 255.0f, 1.0f, 1.0f};
    const engine::Color rest{0.0f, 160.0f / 255.0f, 1.0f, 1.0f};
    const auto paint = [](engine::MeshRenderer* r, engine::Color c) {
        if (engine::Material* m = r != nullptr ? r->material() : nullptr) {
            m->SetColor("_Color", c);
        }
    };
    paint(Box001.get(), isGray ? gray : box);
    paint(Hedra004.get(), isGray ? gray : rest);
    paint(Ring01.get(), isGray ? gray : rest);
}

void ShieldView::Update() {
    VOR_HOOK(&ShieldView::Update, this);
    if (!target || !canRotate) {
        return;
    }
    const bool device = engine::Application::isMobilePlatform();
    const int touches = device ? engine::Input::touchCount() : 0;
    const bool pressed = device ? touches >= 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began
                                : engine::Input::GetMouseButtonDown(0);
    if (pressed && !Common::HelpTools::IsOverUI()) {
        touchBeginPoint = maps::ShowcaseDrag::PointerPosition();
        isTouchDown = true;
    }
    // The press is used up here, before the drag code sees it, so an inactive shield neither
    // starts a drag nor reaches TapTest.
    if (!isShieldActived && isTouchDown) {
        isTouchDown = false;
        Network::NetworkHost::CallMethod(shieldControlScriptName, "ClickInactiveSheld");
    }
    const float now = engine::Time::time();
    if (isTouchDown) {
        const engine::Vector3 pointer = maps::ShowcaseDrag::PointerPosition();
        if (move) {
            // With no touch left PointerPosition returns the mouse position, so a device skips the
            // sample instead of taking that jump as drag.
            if (!device || touches >= 1) {
                delta = pointer - touchBeginPoint;
                touchBeginPoint = pointer;
            }
        } else if (engine::Vector3::Distance(pointer, touchBeginPoint) > 1.0f) {
            move = true;
            isRotating = true;
        }
        // TapTest clears move before the test below, so the release frame takes the else branch
        // and clears isTouch for the next drag.
        if (device ? touches == 0 : engine::Input::GetMouseButtonUp(0)) {
            TapTest();
        }
        if (move) {
            if (!isTouch) {
                // The first frame of a drag takes the target's present angle as both start and
                // goal, so nothing jumps, and drops the delta an earlier drag left behind.
                mNowRotate = mDragValue = target->eulerAngles().y;
                isTouch = true;
                delta = {};
            }
            const int width = engine::Screen::width();
            if (width > 0) {
                // At speed 200, a frame of 0.02 s and a movement of 100 on a width of 1000, the
                // goal drops by 0.02 * 200 * 100 / 1000 = 0.4 degrees.
                mDragValue -= engine::Time::deltaTime() * speed * delta.x / static_cast<float>(width);
            }
        } else {
            isTouch = false;
        }
    }
    // Called with or without a press, since the easing has to go on after the release.
    Turn(now);
}

void ShieldView::Turn(float now) {
    VOR_HOOK(&ShieldView::Turn, this, now);
    if (!isRotating) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    constexpr float inf = std::numeric_limits<float>::infinity();
    if (move) {
        mNowRotate = engine::Mathf::SmoothDamp(mNowRotate, mDragValue, mVelocity, smooth, inf, dt);
        // Stamped on each moving frame, so the window below counts from the last frame of the
        // drag.
        lastTouchTime = now;
    } else if (now - lastTouchTime <= smooth) {
        // The turn settles within what is left of the window.
        const float left = engine::Mathf::Max(0.0f, lastTouchTime + smooth - now);
        // With smooth at 0.2 and a stamp of 10.0, a frame at 10.15 smooths over the remaining 0.05
        // s.
        mNowRotate = engine::Mathf::SmoothDamp(mNowRotate, mDragValue, mVelocity, left, inf, dt);
    } else {
        // Easing only approaches the goal, so the last step writes it exactly and ends the turn.
        target->SetEulerAngles({0.0f, mDragValue, 0.0f});
        isRotating = false;
        return;
    }
    target->SetEulerAngles({0.0f, mNowRotate, 0.0f});
}

void ShieldView::TapTest() {
    VOR_HOOK(&ShieldView::TapTest, this);
    const engine::Camera* camera = myCamera.get();
    engine::RaycastHit hit;
    // touchBeginPoint is still where the press began, because it follows the pointer only once
    // move is set.
    if (!move && camera != nullptr && engine::Physics::Raycast(camera->ScreenPointToRay(touchBeginPoint), hit)) {
        const engine::Collider* collider = hit.collider.get();
        engine::GameObject* module = collider != nullptr ? collider->gameObject() : nullptr;
        if (module != nullptr && module->CompareTag("UIModule")) {
            Network::NetworkHost::CallMethod(shieldControlScriptName, "ClickModule",
                                             {ResourcesManager::WrapForLua(module)});
            if (const int n = ModuleNumber(module->name(), rotates.size()); n > 0) {
                lastTouchTime = engine::Time::time();
                mNowRotate = target->eulerAngles().y;
                // The angle test below measures the shorter way round: from 170 to -175 is 15
                // degrees and starts no turn, while from 0 to -90 is 90 degrees and does.
                mDragValue = rotates[static_cast<std::size_t>(n - 1)];
                // A near module leaves a turn that still settles going, now towards the new goal.
                if (engine::Quaternion::Angle(engine::Quaternion::Euler(0.0f, mNowRotate, 0.0f),
                                              engine::Quaternion::Euler(0.0f, mDragValue, 0.0f)) > 60.0f) {
                    isRotating = true;
                }
            }
        }
    }
    // Cleared whatever the ray hit, so the press ends even without a camera or a module.
    isTouchDown = false;
    move = false;
}

} // namespace vor
