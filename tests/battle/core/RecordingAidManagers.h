#pragma once
// Stand-ins for the view's display managers, registered under their names so the battle root
// carries them: they keep the templates handed over and otherwise show nothing.

#include <array>

#include "battle/rules/IAssistRendererManager.h"
#include "battle/rules/IPathRendererManager.h"
#include "battle/units/ships/FightRoot.h"
#include "platform/engine/assets/ComponentRegistry.h"

namespace vor::test {

class RecordingAssist : public IAssistRendererManager {
public:
    void InitAssist(AssisType type, engine::GameObject* go) override { m_assists[static_cast<std::size_t>(type)] = go; }
    engine::GameObject* Assist(AssisType type) const { return m_assists[static_cast<std::size_t>(type)].get(); }

private:
    std::array<engine::Ref<engine::GameObject>, kAssisTypeCount> m_assists;
};

class RecordingPaths : public IPathRendererManager {
public:
    void InitAssist(AssistType type, engine::GameObject* go) override { m_paths[static_cast<std::size_t>(type)] = go; }
    engine::GameObject* Path(AssistType type) const { return m_paths[static_cast<std::size_t>(type)].get(); }

private:
    std::array<engine::Ref<engine::GameObject>, 2> m_paths;
};

// Registers both by the view's names (the registry outlives engine resets).
inline void InstallRecordingAidManagers() {
    engine::ComponentRegistry::Register<RecordingAssist>("AssistRendererManager");
    engine::ComponentRegistry::Register<RecordingPaths>("PathRendererManager");
}

inline RecordingAssist& RecordedAssist() {
    return dynamic_cast<RecordingAssist&>(FightRoot::AssistRenderer());
}
inline RecordingPaths& RecordedPaths() {
    return dynamic_cast<RecordingPaths&>(FightRoot::PathRenderer());
}

} // namespace vor::test
