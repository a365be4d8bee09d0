/*
 * Turns hits into floating numbers and drives them until they end. A hit in front of the camera is
 * either added to the newest number under its key or gets a record and a scene object from
 * DamageFactory. LateUpdate then ages and places the numbers and gives finished ones back. The
 * layer owns the records while they are live, and its five child objects serve the factory as
 * templates.
 */
#include "battle/hud/ships/DamagePlane.h"

#include <chrono>

#include "battle/hud/ships/DamageFactory.h"
#include "battle/hud/ships/UIDamageType.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIWidget.h"

namespace vor {

namespace {
void SetTemplateText(engine::GameObject* go, std::string_view key) {
    // The lookup passes true because the templates are already switched off when their text is
    // set.
    ui::UILabel* label = go != nullptr ? go->GetComponentInChildren<ui::UILabel>(true) : nullptr;
    if (label != nullptr) {
        label->SetText(ui::Localization::Get(key));
    }
}
} // namespace

void DamagePlane::Awake() {
    VOR_HOOK(&DamagePlane::Awake, this);
    const double clock = engine::Time::realtimeSinceStartupAsDouble();
    SetSeed(static_cast<std::uint32_t>(clock * 1000003.0) ^
            static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::GameObject* root = gameObject();
    m_common = hud::Child(root, "CommonlyDamage");
    m_shield = hud::Child(root, "ShieldDamage");
    m_crit = hud::Child(root, "CritDamage");
    m_miss = hud::Child(root, "MissDamage");
    m_immunity = hud::Child(root, "ImmunityDamage");
    for (engine::GameObject* t : {m_common.get(), m_shield.get(), m_crit.get(), m_miss.get(), m_immunity.get()}) {
        hud::Switch(t, false);
    }
    // The words are set on the templates, from where the factory copies them to each new object.
    SetTemplateText(m_miss.get(), "规避");
    SetTemplateText(m_immunity.get(), "免疫");
}

void DamagePlane::CheckTemplates() {
    VOR_HOOK(&DamagePlane::CheckTemplates, this);
    // The argument order sets the pool numbers. A second layer with other templates makes the
    // factory empty its lists.
    DamageFactory::CheckGameobjectPool(m_common.get(), m_shield.get(), m_crit.get(), m_miss.get(), m_immunity.get());
}

void DamagePlane::OnEnable() {
    VOR_HOOK(&DamagePlane::OnEnable, this);
    CheckTemplates();
}

void DamagePlane::OnDisable() {
    VOR_HOOK(&DamagePlane::OnDisable, this);
    CheckTemplates();
}

void DamagePlane::OnDestroy() {
    VOR_HOOK(&DamagePlane::OnDestroy, this);
    // Live numbers have to go back first, so that the two trims below also cover them.
    Initialize();
    DamageFactory::CheckPool();
    DamageFactory::ReleaseGameobjectPool();
}

// xorshift32: the layer's own stream, so nothing here moves the engine's or the battle's.
int DamagePlane::Draw(int count) {
    VOR_HOOK(&DamagePlane::Draw, this, count);
    // Gives 0 to count - 1. The count must be above zero, as it is the divisor.
    return static_cast<int>(hud::XorShift32(m_random) % static_cast<std::uint32_t>(count));
}

void DamagePlane::Addition(UIDamageType type, std::int32_t value, std::int32_t key, engine::Vector3 pos,
                           engine::Camera* uiCamera) {
    VOR_HOOK(&DamagePlane::Addition, this, type, value, key, pos, uiCamera);
    engine::Camera* main = DamageFactory::MainCamera();
    if (main == nullptr) {
        return;
    }
    const engine::Transform* cam = main->transform();
    // A negative product means the hit lies behind the camera plane, where a projected point would
    // mislead.
    if (engine::Vector3::Dot(cam->forward(), pos - cam->position()) < 0.0f) {
        return; // behind the camera
    }
    HudList& list = m_hudQueue[key];
    // Just the newest number is asked: a Normal hit that follows a crit starts a new number even
    // if an older Normal one is still open.
    if (hud::CanMerge(type) && !list.empty() && list.front()->isAdditioned(type)) {
        list.front()->change(value, pos);
        return;
    }
    const std::int32_t pool = hud::PoolOf(type);
    engine::GameObject* go = DamageFactory::AllocateGameObject(pool);
    if (go == nullptr) {
        return;
    }
    if (go->transform()->parent() != transform()) { // parked numbers stay under their layer
        go->transform()->SetParent(transform(), false);
    }
    go->transform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    go->SetActive(true);
    // The two counts must match the lengths of RM and RM2, since the draws index them directly.
    const float rp1 = RM[Draw(18)];
    const float rp2 = RM2[Draw(10)];
    std::unique_ptr<DamageHUD> hud = DamageFactory::Allocate();
    hud->build(type, go, rp1, rp2, value, hud::LifeOf(type), uiCamera, pos, pool);
    // Newest first is relied on twice: merging looks at the front, and the index sets the ageing
    // speed.
    list.insert(list.begin(), std::move(hud));
}

void DamagePlane::LateUpdate() {
    VOR_HOOK(&DamagePlane::LateUpdate, this);
    // Shared by all numbers of this pass, so each camera's mapping is read once.
    DamageFrame frame;
    for (auto& [key, list] : m_hudQueue) {
        // Going backwards lets an entry be erased without shifting those still to be visited.
        for (std::size_t i = list.size(); i-- > 0;) {
            DamageHUD& hud = *list[i];
            // Speeds run 1, 4, 7 and so on: in a frame of 0.016 seconds the third newest ages by
            // 0.112.
            hud.update(3.0f * static_cast<float>(i) + 1.0f, frame);
            if (hud.isFinished()) {
                // Dispose parks the scene object while the record is still owned here. Then the
                // record moves to its pool and the emptied entry is erased.
                hud.dispose();
                DamageFactory::Release(std::move(list[i]));
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

void DamagePlane::Initialize() {
    VOR_HOOK(&DamagePlane::Initialize, this);
    for (auto& [key, list] : m_hudQueue) {
        for (auto& hud : list) {
            hud->dispose();
            DamageFactory::Release(std::move(hud));
        }
    }
    // The lists hold just moved-from pointers by now, so clearing them frees no record.
    m_hudQueue.clear();
}

std::size_t DamagePlane::LiveCount() const {
    VOR_HOOK(&DamagePlane::LiveCount, this);
    std::size_t n = 0;
    for (const auto& [key, list] : m_hudQueue) {
        n += list.size();
    }
    return n;
}

} // namespace vor
