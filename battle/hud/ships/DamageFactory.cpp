/*
 * Keeps one process-wide set of pools, so a damage number costs no new record or scene copy while
 * parked ones last. Taking prefers a parked item and builds when there is none; giving back parks
 * it. Scene objects are sorted by pool number, and the templates handed in decide what a new copy
 * looks like. Trimming is a separate step that the layer asks for.
 */
#include "battle/hud/ships/DamageFactory.h"

#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIWidget.h"

namespace vor {

DamageFactory::Pools::Pools() {
    records.Init(DefaultMaxPool, nullptr, nullptr);
    // Room for 40 references per list, twice what a trim keeps, so parking up to that many moves
    // no storage.
    for (List& list : parked) {
        list.reserve(DefaultGAMEOBJECTCOUNT * 2);
    }
}

DamageFactory::Pools& DamageFactory::State() {
    VOR_HOOK(&DamageFactory::State);
    // Built on the first call and alive until the program ends, so every caller works on the same
    // pools.
    static Pools pools;
    return pools;
}

std::unique_ptr<DamageHUD> DamageFactory::Allocate() {
    VOR_HOOK(&DamageFactory::Allocate);
    Pools& p = State();
    // Growth comes in batches: an empty pool gets 20 records and gives one away, which leaves 19
    // for the next hits.
    if (p.records.Count() == 0) {
        for (int i = 0; i < Growth; ++i) {
            p.records.Store(std::make_unique<DamageHUD>());
        }
    }
    return p.records.GetObject();
}

void DamageFactory::Release(std::unique_ptr<DamageHUD> hud) {
    VOR_HOOK(&DamageFactory::Release, std::move(hud));
    State().records.Store(std::move(hud));
}

void DamageFactory::CheckPool() {
    VOR_HOOK(&DamageFactory::CheckPool);
    Pools& p = State();
    while (p.records.Count() > DefaultGAMEOBJECTCOUNT) {
        p.records.GetObject(); // the last stored go first: the first 20 stay
    }
}

int DamageFactory::GetHUDCount() {
    VOR_HOOK(&DamageFactory::GetHUDCount);
    return State().records.Count();
}

engine::GameObject* DamageFactory::AllocateGameObject(std::int32_t type) {
    VOR_HOOK(&DamageFactory::AllocateGameObject, type);
    if (type < 0 || type >= hud::PoolCount) {
        return nullptr;
    }
    Pools& p = State();
    List& list = p.parked[static_cast<std::size_t>(type)];
    engine::GameObject* go = nullptr;
    // The oldest parked object goes first. An entry whose reference now reads null is dropped too,
    // and the call goes on to make a copy.
    if (!list.empty()) {
        go = list.front().get();
        list.erase(list.begin());
    }
    if (go == nullptr) {
        const engine::GameObject* templ = p.templates[static_cast<std::size_t>(type)].get();
        go = templ != nullptr ? engine::InstantiateClone(templ, nullptr) : nullptr;
        // A copy is made from the template's layout; the text the layer gave the template
        // (the localised miss and immunity words) goes with it.
        const ui::UILabel* from = templ != nullptr ? templ->GetComponentInChildren<ui::UILabel>(true) : nullptr;
        ui::UILabel* to = go != nullptr ? go->GetComponentInChildren<ui::UILabel>(true) : nullptr;
        if (from != nullptr && to != nullptr) {
            to->SetText(from->text());
        }
    }
    if (go != nullptr) {
        // The layer switches its templates off and parked objects are off as well, so whatever is
        // handed out has to be switched on.
        go->SetActive(true);
    }
    return go;
}

void DamageFactory::ReleaseGameObject(std::int32_t type, engine::GameObject* go) {
    VOR_HOOK(&DamageFactory::ReleaseGameObject, type, go);
    if (type < 0 || type >= hud::PoolCount || go == nullptr) {
        return;
    }
    go->SetActive(false);
    State().parked[static_cast<std::size_t>(type)].emplace_back(go);
}

void DamageFactory::Trim(List& list, std::size_t n) {
    VOR_HOOK(&DamageFactory::Trim, list, n);
    while (list.size() > n) {
        // Erasing drops just the reference, so the scene object has to be destroyed before its
        // entry goes.
        engine::Object::Destroy(list.front().get());
        list.erase(list.begin());
    }
}

void DamageFactory::CheckGameobjectPool(engine::GameObject* common, engine::GameObject* shield,
                                        engine::GameObject* crit, engine::GameObject* miss,
                                        engine::GameObject* immunity) {
    VOR_HOOK(&DamageFactory::CheckGameobjectPool, common, shield, crit, miss, immunity);
    Pools& p = State();
    // The order here fixes the pool numbers, 0 for common up to 4 for immunity.
    const std::array<engine::GameObject*, hud::PoolCount> given = {common, shield, crit, miss, immunity};
    bool changed = false;
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (p.templates[i].get() != given[i]) {
            p.templates[i] = given[i];
            changed = true;
        }
    }
    for (List& list : p.parked) {
        // One changed template empties all five lists, since parked copies may come from the
        // former one. Otherwise a list of 26 loses its 6 oldest.
        Trim(list, changed ? 0 : static_cast<std::size_t>(DefaultGAMEOBJECTCOUNT));
    }
}

void DamageFactory::ReleaseGameobjectPool() {
    VOR_HOOK(&DamageFactory::ReleaseGameobjectPool);
    for (List& list : State().parked) {
        Trim(list, 0);
    }
}

engine::Camera* DamageFactory::MainCamera() {
    VOR_HOOK(&DamageFactory::MainCamera);
    engine::Ref<engine::Camera>& cached = State().mainCamera;
    engine::Camera* cam = cached.get();
    // A kept camera that is gone, disabled or no longer tagged is looked up again.
    if (cam == nullptr || !cam->isActiveAndEnabled() || !cam->CompareTag("MainCamera")) {
        cam = engine::Camera::main();
        cached = cam;
    }
    return cam;
}

int DamageFactory::ParkedCount(std::int32_t type) {
    VOR_HOOK(&DamageFactory::ParkedCount, type);
    if (type < 0 || type >= hud::PoolCount) {
        return 0;
    }
    return static_cast<int>(State().parked[static_cast<std::size_t>(type)].size());
}

} // namespace vor
