#include "core/util/HelpTools.h"

#include <cmath>

#include "core/util/Utility.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/system/DateTime.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"

namespace vor::Common {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

HelpTools::BillBoardSetter& BillBoard() {
    static HelpTools::BillBoardSetter setter;
    return setter;
}

// Ship classes by the subType of a ship's record.
constexpr const char* kShipClassKeys[] = {
    "无人机",   // 1 drone
    "护卫舰",   // 2 frigate
    "驱逐舰",   // 3 destroyer
    "巡洋舰",   // 4 cruiser
    "战列舰",   // 5 battleship
    "航空母舰", // 6 carrier
    "泰坦",     // 7 titan
    "死星堡垒", // 8 fortress
    "空间武器", // 9 space weapon
    "运输船",   // 10 transport
};

void Descend(Transform* t, std::string_view name, std::vector<engine::Ref<Transform>>& list) {
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        if (child->gameObject()->name() == name) {
            list.emplace_back(child);
        }
        Descend(child, name, list);
    }
}

} // namespace

bool HelpTools::IsOverUI() {
    VOR_HOOK(&HelpTools::IsOverUI);
    const auto& touches = ui::UICamera::activeTouches();
    return !touches.empty() && touches.front().isOverUI();
}

void HelpTools::SetBillBoard(GameObject* go, std::string_view cameraName) {
    VOR_HOOK(&HelpTools::SetBillBoard, go, cameraName);
    if (go == nullptr || !BillBoard()) {
        return;
    }
    BillBoard()(go, cameraName);
}

void HelpTools::SetBillBoardSetter(BillBoardSetter setter) {
    VOR_HOOK(&HelpTools::SetBillBoardSetter, setter);
    BillBoard() = std::move(setter);
}

float HelpTools::MathSmoothDamp(float current, float target, float smooth) {
    VOR_HOOK(&HelpTools::MathSmoothDamp, current, target, smooth);
    float velocity = 0.0f;
    return engine::Mathf::SmoothDamp(current, target, velocity, smooth, engine::Mathf::Infinity,
                                     engine::Time::deltaTime());
}

float HelpTools::Vector3Distance(Vector3 a, Vector3 b) {
    VOR_HOOK(&HelpTools::Vector3Distance, a, b);
    return Vector3::Distance(a, b);
}

Vector3 HelpTools::Vector3Sub(Vector3 a, Vector3 b) {
    VOR_HOOK(&HelpTools::Vector3Sub, a, b);
    return a - b;
}

void HelpTools::RaycastAll(const engine::Ray& ray, const RaycastCallback& func) {
    VOR_HOOK(&HelpTools::RaycastAll, ray, func);
    const std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(ray);
    if (func) {
        func(hits, static_cast<int>(hits.size()));
    }
}

std::vector<int32_t> HelpTools::ToIntList(std::string_view text) {
    VOR_HOOK(&HelpTools::ToIntList, text);
    std::vector<int32_t> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view part =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const auto value = text::ParseInt32(part);
        if (!value) {
            VOR_ERROR("\"" + std::string(text) + "\" holds \"" + std::string(part) + "\", which is not an integer");
            return {};
        }
        out.push_back(*value);
        if (comma == std::string_view::npos) {
            return out;
        }
        start = comma + 1;
    }
}

int64_t HelpTools::GetTimeVal(bool flag) {
    VOR_HOOK(&HelpTools::GetTimeVal, flag);
    const int64_t ticks = engine::DateTime::UtcNowTicks() - engine::DateTime::UnixEpochTicks;
    double ms = static_cast<double>(ticks) / static_cast<double>(engine::DateTime::TicksPerMillisecond);
    if (flag) {
        ms *= 100.0;
    }
    return static_cast<int64_t>(std::nearbyint(ms));
}

std::string HelpTools::SpaceshipTypeToString(int type) {
    VOR_HOOK(&HelpTools::SpaceshipTypeToString, type);
    if (type < 1 || type > 10) {
        return {};
    }
    return ui::Localization::Get(kShipClassKeys[type - 1]);
}

void HelpTools::FindTransforms(Transform* t, std::string_view name, std::vector<engine::Ref<Transform>>& list) {
    VOR_HOOK(&HelpTools::FindTransforms, t, name, list);
    VOR_FAIL_NULL(t);
    Descend(t, name, list);
}

engine::Component* HelpTools::AddComponent(GameObject* go, std::string_view name) {
    VOR_HOOK(&HelpTools::AddComponent, go, name);
    if (go == nullptr || name != "UIPanel") {
        return nullptr;
    }
    return go->AddComponent<ui::UIPanel>();
}

GameObject* HelpTools::CreateGameObject(std::string_view path, std::string_view name, Transform* parent,
                                        bool isFromResources) {
    VOR_HOOK(&HelpTools::CreateGameObject, path, name, parent, isFromResources);
    if (!isFromResources) {
        return nullptr;
    }
    const engine::Template* original = engine::Resources::LoadTemplate(path);
    VOR_FAIL_COND_V(original == nullptr, nullptr, "no resource at \"" + std::string(path) + "\"");
    GameObject* go = engine::Object::Instantiate(*original);
    VOR_FAIL_NULL_V(go, nullptr);
    ResetGameObject(go, name, parent);
    return go;
}

void HelpTools::ResetGameObject(GameObject* go, std::string_view name, Transform* parent) {
    VOR_HOOK(&HelpTools::ResetGameObject, go, name, parent);
    VOR_FAIL_NULL(go);
    go->transform()->SetParent(parent, true);
    go->transform()->SetLocalPosition(Vector3::zero());
    go->transform()->SetLocalScale(Vector3::one());
    go->SetName(name);
}

} // namespace vor::Common
