/*
 * Tells the engine and the script side what the battle screen is built from. A single function,
 * guarded to run once, hands over the ship view's pieces, installs the battle guide and its script
 * binder, then gives the component registry a name for each panel and toolkit kind. Some entries
 * also carry field setters, which take a layout's value and answer whether it fitted.
 * MainViewPresenter's setters merely store paths; the presenter turns them into panel references
 * later, in its Awake.
 */
#include "battle/hud/presenter/InstallBattleHUD.h"

#include "battle/hud/guide/BattleGuideManager.h"
#include "battle/hud/guide/GuideLuaBinding.h"
#include "battle/hud/presenter/MainViewPresenter.h"
#include "battle/hud/presenter/ScreenPanels.h"
#include "battle/hud/ships/DamageCountViewPresenter.h"
#include "battle/hud/ships/HUDPlane.h"
#include "battle/hud/ships/MaskPlane.h"
#include "battle/hud/ships/MsgController.h"
#include "ui/widgets/GrayWidgets.h"
#include <functional>
#include <string>
#include <variant>

#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/lua/ClassBinders.h"
#include "platform/ui/ToolkitTweens.h"
#include "platform/ui/TypewriterEffect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISpriteAnimation.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

void InstallBattleHUD() {
    // The flag is set before any registration, so a second or nested call returns at once and
    // neither the factory, the guide, the script binder nor the registry gets the same entry
    // twice.
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // Each ship's message queue comes with the view's pieces.
    static Logic::Fight::ScreenShipPieces shipPieces;
    // The factory is given an address, not an object, so the pieces are static and live until the
    // program ends.
    ShipViewFactory::Register(&shipPieces);
    Logic::Fight::BattleGuideManager::Install();
    lua::AddClassBinder(&BindBattleGuideLua);
    using engine::ComponentRegistry;
    auto presenter = ComponentRegistry::Register<MainViewPresenter>("MainViewPresenter");
    // One setter is made per link name. The lambda copies the string_view, which stays valid after
    // the loop because the names are string literals. Adding a name to LayoutLinkFields is enough
    // to register it here.
    for (std::string_view field : MainViewPresenter::LayoutLinkFields()) {
        presenter.Field(field, std::function<bool(MainViewPresenter&, const engine::FieldValue&)>(
                                   [field](MainViewPresenter& p, const engine::FieldValue& v) {
                                       // get_if yields null when the value holds another type than
                                       // a string, so a number or a flag given as a link is
                                       // refused rather than converted.
                                       const std::string* path = std::get_if<std::string>(&v);
                                       return path != nullptr && p.SetLayoutLink(field, *path);
                                   }));
    }
    // The toolkit kinds the battle screen's layout carries.
    ComponentRegistry::Extend<ui::UILabel>("UILabel");
    ComponentRegistry::Extend<ui::UISprite>("UISprite");
    ComponentRegistry::Extend<ui::UIGrid>("UIGrid");
    ComponentRegistry::Extend<ui::UIWidget>("UIWidget");
    ComponentRegistry::Extend<ui::UITexture>("UITexture");
    ComponentRegistry::Extend<ui::UISlider>("UISlider");
    ComponentRegistry::Extend<ui::UIToggle>("UIToggle");
    ComponentRegistry::Extend<ui::UISpriteAnimation>("UISpriteAnimation");
    using Setting = engine::FieldValue;
    ComponentRegistry::Extend<ui::TweenAlpha>("TweenAlpha")
        .Field("enabled", std::function<bool(ui::TweenAlpha&, const Setting&)>([](ui::TweenAlpha& t, const Setting& v) {
                   // SetEnabled is called instead of writing a member, so the value goes through a
                   // local first. If the assignment fails, && stops before the tween is touched;
                   // otherwise the comma expression makes the result true.
                   bool on = true;
                   return engine::detail::AssignField(on, v) && (t.SetEnabled(on), true);
               }))
        .Field("style", std::function<bool(ui::TweenAlpha&, const Setting&)>([](ui::TweenAlpha& t, const Setting& v) {
                   // The number is checked before the cast to the enum: 0, 1 and 2 are taken,
                   // while 3 or -1 gives false and leaves the tween's style as it was.
                   int style = 0;
                   const bool ok = engine::detail::AssignField(style, v) && style >= 0 && style <= 2;
                   if (ok) {
                       t.style = static_cast<ui::UITweener::Style>(style);
                   }
                   return ok;
               }))
        .Field("from", &ui::TweenAlpha::from)
        .Field("to", &ui::TweenAlpha::to)
        .Field("duration", &ui::TweenAlpha::duration);
    ComponentRegistry::Extend<ui::TweenPosition>("TweenPosition");
    ComponentRegistry::Extend<ui::TypewriterEffect>("TypewriterEffect")
        .Field("charsPerSecond", &ui::TypewriterEffect::charsPerSecond);
    ComponentRegistry::Extend<ui::TweenScale>("TweenScale");
    ComponentRegistry::Extend<ui::TweenColor>("TweenColor");
    ComponentRegistry::Extend<UISuperSprite>("UISuperSprite");
    ComponentRegistry::Extend<UISuperTexture>("UISuperTexture");
    ComponentRegistry::Register<SpecialPlane>("SpecialPlane");
    ComponentRegistry::Register<Logic::Fight::MaskPlane>("Logic.Fight.MaskPlane");
    ComponentRegistry::Register<HintPlane>("HintPlane");
    ComponentRegistry::Register<SkillPlane>("SkillPlane");
    ComponentRegistry::Register<SpaceshipPlane>("SpaceshipPlane");
    ComponentRegistry::Register<BuffPlane>("BuffPlane");
    ComponentRegistry::Register<ShieldPlane>("ShieldPlane");
    ComponentRegistry::Register<DronePlane>("DronePlane");
    ComponentRegistry::Register<CaptainPlane>("CaptainPlane");
    ComponentRegistry::Register<AIPlane>("AIPlane");
    ComponentRegistry::Register<EnginePlane>("EnginePlane");
    ComponentRegistry::Register<DamagePlane>("DamagePlane");
    ComponentRegistry::Register<BattleLogPlane>("BattleLogPlane");
    ComponentRegistry::Register<DialogPlane>("DialogPlane");
    ComponentRegistry::Register<QuickChat>("QuickChat");
    // The registered name is plain text with a dot, so renaming the nested C++ type does not
    // change it.
    ComponentRegistry::Register<QuickChat::ChatItem>("QuickChat.ChatItem");
    ComponentRegistry::Register<DamageCountViewPresenter>("DamageCountViewPresenter");
    ComponentRegistry::Register<Logic::Fight::FasterPlane>("Logic.Fight.FasterPlane");
    ComponentRegistry::Register<Logic::Fight::ModePlane>("Logic.Fight.ModePlane");
    ComponentRegistry::Register<Logic::Fight::WolfPlane>("Logic.Fight.WolfPlane");
    ComponentRegistry::Register<Logic::Fight::DuelPlane>("Logic.Fight.DuelPlane");
    ComponentRegistry::Register<Logic::Fight::FacePlane>("Logic.Fight.FacePlane");
    // One registration covers two panels, as the presenter's uiBossPlane and uiRouteBossPlane are
    // both of this type.
    ComponentRegistry::Register<Logic::Fight::BossPlane>("Logic.Fight.BossPlane");
    ComponentRegistry::Register<Logic::Fight::TeamFightPlane>("Logic.Fight.TeamFightPlane");
    ComponentRegistry::Register<Logic::Fight::TrainInfoPlane>("Logic.Fight.TrainInfoPlane");
}

} // namespace vor
