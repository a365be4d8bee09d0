#pragma once
// The persistent battle root: one scene object that survives scene changes from the login's
// pre-load step until the game is cleared. It carries the visual-aid managers (formation
// and marker display, path display, overlap correction) under "MGR", the template objects
// the aids clone under "AUX" (held by Aux), and the parent "SKP" of the skill-object pools.
// Over its first twelve frame ends it loads the 25 templates; LoadRate tells how far.
// Created on first use; a second one destroys its own object at once.

#include <cstdint>
#include <memory>
#include <string>

#include "core/lifecycle/MonoSingleton.h"
#include "core/time/Routine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace vor {

class IAssistRendererManager;
class Aux;
class FightSetting;
class OverlapCorrectionManager;
class IPathRendererManager;

class FightRoot : public MonoSingleton<FightRoot> {
public:
    FightRoot();
    ~FightRoot() override;

    // The root's managers, creating the root on first use. The view may install its own
    // display managers in their place; nullptr restores the root's.
    static IAssistRendererManager& AssistRenderer();
    static IPathRendererManager& PathRenderer();
    static OverlapCorrectionManager& OverlapCorrection();
    static void SetAssistRenderer(IAssistRendererManager* manager);
    static void SetPathRenderer(IPathRendererManager* manager);

    Aux& GetAux() { return *m_aux; }
    const FightSetting& Setting() const { return *m_settting; }
    // Template loads that have answered, over the 25 of the start routine.
    float LoadRate() const { return static_cast<float>(m_curLoadCount) / static_cast<float>(m_maxLoadCount); }
    engine::Transform* GetRootTransform() const { return m_auxTrans.get(); }
    engine::Transform* SkillPoolTransform() const { return m_skpTrans.get(); }
    bool IsLoading() const { return m_isLoading; }
    // Loads the battle scene's root object "Game Root" (once per battle screen).
    void LoadRoot();
    // Destroys the root's scene object.
    void Clear();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine StartRoutine();
    // Loads one template by path; the answer goes under "AUX", inactive, named `name`.
    void LoadTemplate(const std::string& path, const char* name, bool keepLocal,
                      std::function<void(engine::GameObject*)> store);

    engine::Ref<engine::Transform> m_trans;
    engine::Ref<engine::Transform> m_auxTrans;
    engine::Ref<engine::Transform> m_mgrTrans;
    engine::Ref<engine::Transform> m_skpTrans;
    std::unique_ptr<FightSetting> m_settting;
    std::unique_ptr<Aux> m_aux;
    engine::Ref<IAssistRendererManager> m_AssistRendererMgr;
    engine::Ref<IPathRendererManager> m_pathRendererMgr;
    engine::Ref<OverlapCorrectionManager> m_overlapCorrectionMgr;
    bool m_isLoading = false;
    std::int32_t m_maxLoadCount = 25;
    std::int32_t m_curLoadCount = 0;
    bool m_duplicate = false;
    int m_startRoutine = 0;
};

} // namespace vor
