/*
 * Registers the battle screen's component classes by name with the component registry, once per
 * process.
 */
#include "battle/hud/InstallBattleHUD.h"

#include "battle/hud/HUDPlane.h"
#include "battle/hud/MainViewPresenter.h"
#include "battle/hud/MaskPlane.h"
#include "battle/hud/ScreenPanels.h"
#include "platform/engine/ComponentRegistry.h"

namespace vor {

void InstallBattleHUD() {
    static bool installed = false;
    if (installed) {
        return;
    }
    // Set ahead of the registrations, so a second call adds nothing.
    installed = true;
    using engine::ComponentRegistry;
    // Each string is the key for its class, so renaming a class leaves the key alone, and changing
    // a key breaks whatever looks the class up by it.
    ComponentRegistry::Register<MainViewPresenter>("MainViewPresenter");
    ComponentRegistry::Register<SpecialPlane>("SpecialPlane");
    // Classes in the Logic::Fight namespace carry it in their key with dots, as in
    // Logic.Fight.MaskPlane; those directly in vor use the bare class name. A new panel needs its
    // own line here, with the key in the same form.
    ComponentRegistry::Register<Logic::Fight::MaskPlane>("Logic.Fight.MaskPlane");
    ComponentRegistry::Register<HintPlane>("HintPlane");
    ComponentRegistry::Register<SkillPlane>("SkillPlane");
    ComponentRegistry::Register<SpaceshipPlane>("SpaceshipPlane");
    ComponentRegistry::Register<ShieldPlane>("ShieldPlane");
    ComponentRegistry::Register<DronePlane>("DronePlane");
    ComponentRegistry::Register<CaptainPlane>("CaptainPlane");
    ComponentRegistry::Register<AIPlane>("AIPlane");
    ComponentRegistry::Register<EnginePlane>("EnginePlane");
    ComponentRegistry::Register<DamagePlane>("DamagePlane");
    ComponentRegistry::Register<BattleLogPlane>("BattleLogPlane");
    ComponentRegistry::Register<DialogPlane>("DialogPlane");
    ComponentRegistry::Register<QuickChat>("QuickChat");
    ComponentRegistry::Register<Logic::Fight::FasterPlane>("Logic.Fight.FasterPlane");
    ComponentRegistry::Register<Logic::Fight::ModePlane>("Logic.Fight.ModePlane");
    ComponentRegistry::Register<Logic::Fight::WolfPlane>("Logic.Fight.WolfPlane");
    ComponentRegistry::Register<Logic::Fight::DuelPlane>("Logic.Fight.DuelPlane");
    ComponentRegistry::Register<Logic::Fight::FacePlane>("Logic.Fight.FacePlane");
    ComponentRegistry::Register<Logic::Fight::BossPlane>("Logic.Fight.BossPlane");
    ComponentRegistry::Register<Logic::Fight::TeamFightPlane>("Logic.Fight.TeamFightPlane");
    ComponentRegistry::Register<Logic::Fight::TrainInfoPlane>("Logic.Fight.TrainInfoPlane");
}

} // namespace vor
