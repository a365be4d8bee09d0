/*
 * Supplies the battle's localised texts and the engine's ids for its animator and shader
 * parameters. Text and Hash each fill a function-local static on the first call and return the
 * same object ever after, while GetEngineContent looks its text up on each call.
 */
#include "battle/rules/FightRuntimes.h"

#include "platform/engine/animation/Animation.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"

namespace vor {

// The initialisers are matched to the fields of Texts by position, and as all are strings the
// compiler cannot notice a swap. The eighth entry, for instance, lands in
// Log_OneSelfFormat_Attack. Insert a new text at the same place in both lists. Placeholders such
// as {0} are left in for the caller to fill.
const FightRuntimes::Texts& FightRuntimes::Text() {
    VOR_HOOK(&FightRuntimes::Text);
    // Taken once; a later change of language does not reach them.
    static const Texts texts{
        ui::Localization::Get("不在范围内，无法释放。"),
        ui::Localization::Get("引擎损毁"),
        ui::Localization::Get("速度降低"),
        ui::Localization::Get("左翼损毁"),
        ui::Localization::Get("右翼损毁"),
        ui::Localization::Get("炮口延迟"),
        ui::Localization::Get("任务"),
        ui::Localization::Get("[9fd7f2]{0}[-]"),
        ui::Localization::Get("[f44927]{0}[-]"),
        ui::Localization::Get("[9fd7f2]{0}[-]"),
        ui::Localization::Get("[f44927]{0}[-]"),
        ui::Localization::Get("{0} [cbdcf8]击毁了[-] {1}"),
        ui::Localization::Get("[cbdcf8]新敌人出现！警戒！[-]"),
        ui::Localization::Get("[9fd7f2]玩家[-]{0}[cbdcf8]复活了！[-]"),
        ui::Localization::Get("[9fd7f2]玩家[-]{0}[cbdcf8]加入游戏了！[-]"),
        ui::Localization::Get("作战中"),
        ui::Localization::Get("玩家{0}已上线。"),
        ui::Localization::Get("玩家{0}已下线。"),
        ui::Localization::Get("{0}加入战场"),
        ui::Localization::Get("舰载机：发动舰载机群！"),
        ui::Localization::Get("能量不足"),
        ui::Localization::Get("系统瘫痪"),
        ui::Localization::Get("使用中"),
        ui::Localization::Get("不可用"),
        ui::Localization::Get("低护盾值"),
        ui::Localization::Get("点击关闭"),
        ui::Localization::Get("抵抗"),
        ui::Localization::Get("免疫"),
    };
    return texts;
}

// Only 1 selects the text about shutting the engine down; 0 and every other value give the one
// about starting it.
std::string FightRuntimes::GetEngineContent(std::int32_t sw) {
    VOR_HOOK(&FightRuntimes::GetEngineContent, sw);
    return ui::Localization::Get(sw == 1 ? "主引擎关闭：令战舰减速至停止" : "开启主引擎：恢复舰船行动力");
}

std::string FightRuntimes::GetAiContent(std::int32_t type) {
    VOR_HOOK(&FightRuntimes::GetAiContent, type);
    return {};
}

// The first four are animator hashes and the last two shader property ids. The two sorts are not
// interchangeable although both are plain ints, so the order must follow the fields of Hashes.
const FightDefines::Hashes& FightDefines::Hash() {
    VOR_HOOK(&FightDefines::Hash);
    static const Hashes hashes{
        engine::Animator::StringToHash(PowerAniamtionParameter),
        engine::Animator::StringToHash(DurationAnimationParameter),
        engine::Animator::StringToHash(DeathAnimationParameter),
        engine::Animator::StringToHash(GhostAnimationParameter),
        engine::Shader::PropertyToID(DisintegrateAmountParameter),
        engine::Shader::PropertyToID(EdgeRangeRenderParameter),
    };
    return hashes;
}

} // namespace vor
