/*
 * Builds the object that holds a battle's shared helpers and fills it with hidden template
 * objects. Awake creates the child nodes, the managers and the settings; Start then runs a
 * coroutine that requests each template by its settings path, and LoadTemplate parks every answer
 * under the AUX node and passes it to a slot of m_aux or to a display manager. Static accessors
 * give other code the managers, preferring one the view has installed. LoadRoot is a separate
 * request for the scene's game root, and Clear ends the whole object.
 */
#include "battle/units/ships/FightRoot.h"

#include "battle/rules/BattleHost.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/FightSetting.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/rules/Optimize.h"
#include "battle/units/ships/OverlapCorrectionManager.h"
#include "battle/units/skills/SkillFactory.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Object.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// Appended to a settings path to reach the second variant of a template: a path "ring" has its
// counterpart at "ring_Foe".
constexpr const char* kFoe = "_Foe";

// What the view installed in place of the root's display managers.
engine::Ref<IAssistRendererManager> s_assistOverride;
engine::Ref<IPathRendererManager> s_pathOverride;

engine::Transform* Child(engine::Transform* parent, const char* name) {
    return engine::GameObject::Create(name, parent)->transform();
}

// The display manager registered under `name` (the view's), or the neutral seam itself.
template <class Seam> Seam* AddManager(engine::GameObject& go, std::string_view name) {
    // A component registered under the name but of another type fails the cast and counts as not
    // found, so the caller gets a Seam either way.
    if (auto* found = dynamic_cast<Seam*>(engine::ComponentRegistry::Add(go, name))) {
        return found;
    }
    return go.AddComponent<Seam>();
}

void ShowUICamera(CameraType type) {
    if (engine::Camera* camera = BattleHost::Camera(type)) {
        camera->gameObject()->SetActive(true);
    }
}

} // namespace

FightRoot::FightRoot() = default;
FightRoot::~FightRoot() = default;

// The override is looked up on every call, so installing or losing one takes effect at once.
// Without one, the root's Awake must have run, because the manager it made is dereferenced
// directly.
IAssistRendererManager& FightRoot::AssistRenderer() {
    VOR_HOOK(&FightRoot::AssistRenderer);
    if (IAssistRendererManager* installed = s_assistOverride.get()) {
        return *installed;
    }
    return *Instance()->m_AssistRendererMgr.get();
}

IPathRendererManager& FightRoot::PathRenderer() {
    VOR_HOOK(&FightRoot::PathRenderer);
    if (IPathRendererManager* installed = s_pathOverride.get()) {
        return *installed;
    }
    return *Instance()->m_pathRendererMgr.get();
}

OverlapCorrectionManager& FightRoot::OverlapCorrection() {
    VOR_HOOK(&FightRoot::OverlapCorrection);
    return *Instance()->m_overlapCorrectionMgr.get();
}

// Passing null removes the override, and the accessor goes back to the root's own manager.
void FightRoot::SetAssistRenderer(IAssistRendererManager* manager) {
    s_assistOverride = manager;
}

void FightRoot::SetPathRenderer(IPathRendererManager* manager) {
    s_pathOverride = manager;
}

void FightRoot::Awake() {
    VOR_HOOK(&FightRoot::Awake, this);
    if (HasOtherInstance(this)) {
        // Start and OnDestroy test this flag and leave at once, so a second root starts no loading
        // and, on its way out, touches neither the cameras nor the first root's singleton
        // registration.
        m_duplicate = true;
        engine::Object::Destroy(gameObject());
        return;
    }
    MonoSingleton::Awake();
    m_trans = transform();
    // Made here because StartRoutine dereferences both m_aux and m_settting without a check; Start
    // relies on Awake having finished.
    m_aux = std::make_unique<Aux>();
    m_auxTrans = Child(transform(), "AUX");
    m_mgrTrans = Child(transform(), "MGR");
    engine::GameObject* mgr = m_mgrTrans->gameObject();
    m_AssistRendererMgr = AddManager<IAssistRendererManager>(*mgr, "AssistRendererManager");
    m_overlapCorrectionMgr = mgr->AddComponent<OverlapCorrectionManager>();
    m_pathRendererMgr = AddManager<IPathRendererManager>(*mgr, "PathRendererManager");
    m_skpTrans = Child(transform(), "SKP");
    SkillFactory::Build(m_skpTrans.get());
    m_settting = std::make_unique<FightSetting>();
    // The root stays through scene changes, so it lasts until something destroys it explicitly, as
    // Clear does.
    engine::Object::DontDestroyOnLoad(gameObject());
}

void FightRoot::Start() {
    VOR_HOOK(&FightRoot::Start, this);
    if (!m_duplicate) {
        m_startRoutine = HostCoroutineManager::StartCoroutine(this, StartRoutine());
    }
}

void FightRoot::OnDestroy() {
    VOR_HOOK(&FightRoot::OnDestroy, this);
    if (m_duplicate) {
        return;
    }
    ShowUICamera(CameraType::CT_MainCamera);
    ShowUICamera(CameraType::CT_BgCamera);
    // StartRoutine works through a plain this and references into m_aux and m_settting, so it must
    // not resume once the root is gone. Start registered it under the same owner that is passed
    // here.
    HostCoroutineManager::StopAllCoroutines(this);
    MonoSingleton::OnDestroy();
}

// Requests one template and returns without waiting for it. The name is kept as a bare pointer
// until the answer comes, so it must outlive the load; the callers here pass literals. The store
// callback runs only with a live object and a live root, which is why the callbacks built in
// StartRoutine may capture a plain this.
void FightRoot::LoadTemplate(const std::string& path, const char* name, bool keepLocal,
                             std::function<void(engine::GameObject*)> store) {
    VOR_HOOK(&FightRoot::LoadTemplate, this, path, name, keepLocal, store);
    engine::Ref<FightRoot> self(this);
    FightResourceFactory::LoadResourceByPath(path,
                                             [self, name, keepLocal, store = std::move(store)](engine::GameObject* go) {
                                                 FightRoot* root = self.get();
                                                 if (root == nullptr) {
                                                     return;
                                                 }
                                                 if (go != nullptr) {
                                                     // Read before the change of parent, which can alter
                                                     // it, and put back afterwards if keepLocal asks for
                                                     // it. Of the templates below, only the battle grid
                                                     // does.
                                                     const engine::Vector3 local = go->transform()->localPosition();
                                                     go->transform()->SetParent(root->m_auxTrans.get());
                                                     if (keepLocal) {
                                                         go->transform()->SetLocalPosition(local);
                                                     }
                                                     go->SetActive(false);
                                                     go->SetName(name);
                                                     store(go);
                                                 }
                                                 // Counts answers, not successes: a load that came
                                                 // back null still adds one, so a missing template
                                                 // cannot hold the count back.
                                                 root->m_curLoadCount += 1;
                                             });
}

// Spreads the requests over several frames by yielding after each small group. The yields wait for
// the end of a frame, not for the loads, so a template may arrive after later ones have been
// requested. The routine makes 25 LoadTemplate calls, which together raise m_curLoadCount by 25
// once all have answered.
Routine FightRoot::StartRoutine() {
    const FightSetting& s = *m_settting;
    Aux& aux = *m_aux;
    aux.playerHightlightColor = s.playerHightlightColor;
    aux.playerEngineColor = s.playerEngineColor;
    aux.enemyHightlightColor = s.enemyHightlightColor;
    aux.enemyEngineColor = s.enemyEngineColor;
    aux.neutralHightlightColor = s.neutralHightlightColor;
    aux.neutralEngineColor = s.neutralEngineColor;
    using Slot = engine::Ref<engine::GameObject> Aux::*;
    // Turns a member of Aux into a store callback: toAux(&Aux::LineHintPrefab) gives one that sets
    // m_aux->LineHintPrefab. The callback holds copies of this and the slot, so it stays valid
    // after the coroutine's locals are gone.
    const auto toAux = [this](Slot slot) {
        return [this, slot](engine::GameObject* go) { (m_aux.get()->*slot) = go; };
    };
    // Hands the template to the manager built in Awake, not to one installed through
    // SetAssistRenderer. If that manager is gone by the time the load answers, the template just
    // stays under AUX.
    const auto toAssist = [this](IAssistRendererManager::AssisType type) {
        return [this, type](engine::GameObject* go) {
            if (IAssistRendererManager* m = m_AssistRendererMgr.get()) {
                m->InitAssist(type, go);
            }
        };
    };
    const auto toPath = [this](IPathRendererManager::AssistType type) {
        return [this, type](engine::GameObject* go) {
            if (IPathRendererManager* m = m_pathRendererMgr.get()) {
                m->InitAssist(type, go);
            }
        };
    };
    using A = IAssistRendererManager::AssisType;

    LoadTemplate(s.inGamePlanePrefabPath, "InGamePlane", false, toAux(&Aux::InGamePlanePrefab));
    LoadTemplate(s.outGamePlanePrefabPath, "OutGamePlane", false, toAux(&Aux::OutGamePlanePrefab));
    co_yield Optimize::endOfFrame();
    LoadTemplate(s.weaponRingPrefabPath, "WeaponRing", false, toAux(&Aux::RingWeaponPrefab));
    LoadTemplate(s.weaponRingPrefabPath + kFoe, "WeaponRing_Foe", false, toAux(&Aux::RingWeaponPrefab_Foe));
    co_yield Optimize::endOfFrame();
    LoadTemplate(s.lineHintPrefabPath, "LineHint", false, toAux(&Aux::LineHintPrefab));
    LoadTemplate(s.lineHintPrefabPath + kFoe, "LineHint_Foe", false, toAux(&Aux::LineHintPrefab_Foe));
    co_yield Optimize::endOfFrame();
    LoadTemplate(s.sectorHintPrefabPath, "SectorHint", false, toAux(&Aux::SectorHintPrefab));
    LoadTemplate(s.sectorHintPrefabPath + kFoe, "SectorHint_Foe", false, toAux(&Aux::SectorHintPrefab_Foe));
    co_yield Optimize::endOfFrame();
    LoadTemplate(s.rangeHintPrefabPath, "RangeHint", false, toAux(&Aux::RangeHintPrefab));
    LoadTemplate(s.rangeHintPrefabPath + kFoe, "RangeHint_Foe", false, toAux(&Aux::RangeHintPrefab_Foe));
    co_yield Optimize::endOfFrame();
    // One prefab serves two purposes: the pointer hint template and the sighting line. The second
    // request sits inside the first one's callback, so if the hint fails to load, no sighting line
    // is made either.
    LoadTemplate(s.pointerHintPrefabPath, "PointerHint", false, [this](engine::GameObject* go) {
        m_aux->PointerHintPrefab = go;
        // A plain copy that no pool tracks; the template is loaded, so it answers at once.
        engine::Ref<FightRoot> self(this);
        // This request bypasses LoadTemplate, so the callback repeats the root check, the
        // parenting, the hiding and the naming itself, and m_curLoadCount does not include it.
        FightResourceFactory::LoadResourceAlone(m_settting->pointerHintPrefabPath, [self](engine::GameObject* line) {
            FightRoot* root = self.get();
            if (root == nullptr || line == nullptr) {
                return;
            }
            line->transform()->SetParent(root->m_auxTrans.get());
            line->SetActive(false);
            line->SetName("SightingLine");
            if (IAssistRendererManager* m = root->m_AssistRendererMgr.get()) {
                m->InitAssist(A::SightingLine, line);
            }
        });
    });
    co_yield Optimize::endOfFrame();
    LoadTemplate(s.engineTrailPrefabPath, "TrailEngine", false, toAux(&Aux::TrailEnginePrefab));
    LoadTemplate(s.engineDamagedPrefabPath, "DamagedEngine", false, toAux(&Aux::DamagedEnginePrefab));
    co_yield Optimize::endOfFrame();
    LoadTemplate(s.specialTargetPrefabPath, "SpecialTarget", false, toAux(&Aux::SpecialTargetPrefab));
    LoadTemplate(s.protectedTargetPrefabPath, "ProtectedTarget", false, toAux(&Aux::ProtectedTargetPrefab));
    co_yield Optimize::endOfFrame();
    LoadTemplate(s.targetLocationPrefabPath, "TargetLocation", false, toAux(&Aux::MissionLocationPrefab));
    LoadTemplate(s.battleGridPrefabPath, "BattleGrid", true, toAssist(A::BattleGrid));
    LoadTemplate(s.sightingPrefabPath, "Sighting", false, toAssist(A::Sighting));
    co_yield Optimize::endOfFrame();
    LoadTemplate(s.emBattlePrefabPath, "EmBattle", false, toAssist(A::EmBattle));
    LoadTemplate(s.emBattlePrefabPath + kFoe, "EmBattle_Foe", false, toAssist(A::EmBattleFoe));
    LoadTemplate(s.activingPrefabPath, "PlayerActiving", false, toAssist(A::Activing));
    co_yield Optimize::endOfFrame();
    LoadTemplate(s.activingNeuPrefabPath, "NeutralActiving", false, toAssist(A::ActivingNeu));
    LoadTemplate(s.activingFoePrefabPath, "EnemyActiving", false, toAssist(A::ActivingFoe));
    co_yield Optimize::endOfFrame();
    // No yield follows the last group, so the routine can end while loads are still pending; their
    // callbacks do not depend on it.
    LoadTemplate(s.targetPathPrefabPath, "TargetPath", false, toPath(IPathRendererManager::AssistType::Target));
    LoadTemplate(s.trackPathPrefabPath, "TrackPath", false, toPath(IPathRendererManager::AssistType::Track));
}

// Calls made while a request is pending are ignored. After an answer the flag is down again, so
// another call sends a new request, even if the earlier one succeeded.
void FightRoot::LoadRoot() {
    VOR_HOOK(&FightRoot::LoadRoot, this);
    if (m_isLoading) {
        return;
    }
    m_isLoading = true;
    engine::Ref<FightRoot> self(this);
    FightResourceFactory::LoadResourceAlone(m_settting->gameRootPath, [self](engine::GameObject* go) {
        FightRoot* root = self.get();
        if (root == nullptr) {
            return;
        }
        // Cleared before the null check, so a failed load can be tried again.
        root->m_isLoading = false;
        if (go == nullptr) {
            log::ErrorAt("FightRoot.LoadRoot", "'" + root->m_settting->gameRootPath + "' answered nothing");
            return;
        }
        // Unlike the templates, the game root goes to the top level of the scene and is switched
        // on. Position and scale are reset, while its rotation stays as loaded.
        go->transform()->SetParent(nullptr);
        go->transform()->SetLocalPosition(engine::Vector3{});
        go->transform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
        go->SetName("Game Root");
        go->SetActive(true);
    });
}

void FightRoot::Clear() {
    VOR_HOOK(&FightRoot::Clear, this);
    // The child nodes and the templates parked under AUX go with this object; the game root has no
    // parent and is not among them.
    engine::Object::Destroy(gameObject());
}

} // namespace vor
