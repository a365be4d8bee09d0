// The AR ship showcase as the scripts see it: "ARShipManager.Instance()" and its operations,
// every argument type-checked (a bad one is an error line and the neutral answer).

#include "ar/ARLuaBinding.h"
#include "ar/ARShipManager.h"
#include "battle/rules/SkillData.h"
#include "platform/engine/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/lua/CheckedArgs.h"

namespace vor {

void BindARShipLua(lua::State& lua) {
    using M = ARShipManager;
    lua::CheckedClass<M>(lua, "ARShipManager")
        .Static("Instance", [] { return &M::Instance(); })
        .Method("OpenAR", &M::OpenAR)
        .Method("CloseAR", &M::CloseAR)
        .Method("ShowModel",
                [](M& m, std::string path, engine::GameObject* uiRoot) { return m.ShowModel(path, uiRoot); })
        .Method("RemoveModel", &M::RemoveModel)
        .Method("ClearFun", &M::ClearFun)
        .Method("GetSkill", &M::GetSkill)
        .Method("AddSkill",
                [](M& m, SkillData* skill) {
                    // A record the scripts got from GetSkill (or any record made as shared).
                    std::shared_ptr<SkillData> held = skill != nullptr ? skill->weak_from_this().lock() : nullptr;
                    if (skill != nullptr && !held) {
                        log::ErrorAt("ARShipManager.AddSkill", "the record was not made by GetSkill");
                        return;
                    }
                    m.AddSkill(std::move(held));
                })
        .Method("Play", &M::Play)
        .Method("OperShield", &M::OperShield)
        .Field("shieldEffect", &M::shieldEffect)
        .Field("appearEffect", &M::appearEffect)
        .Property("m_isLoadFinish", [](const M& m) { return m.m_isLoadFinish; })
        .Property("m_isAction", [](const M& m) { return m.m_isAction; });
}

} // namespace vor
