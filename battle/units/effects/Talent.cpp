/*
 * Builds a talent's rows from its data and runs them in two halves. Talent::Valide with an
 * occasion offers it to the rows unless the cool-down runs; a row that passes its checks runs its
 * actions' local halves, and one firing row is enough to start the cool-down shared by all rows.
 * Later a confirmation comes in through the other Valide with a row and slot number and runs that
 * slot's confirmed half, without looking at the cool-down, the limit or the chance again. The
 * factory turns numbers and texts into the pieces; a row with a piece it cannot build is left out.
 */
#include "battle/units/effects/Talent.h"

#include <utility>

#include "battle/rules/BufferData.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/TalentActions.h"
#include "battle/units/effects/TalentText.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipViews.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Equals the action number that CreateAction turns into CancelGuidedMissileAction. The row uses it
// to decide when its name is shown, the talent to set its restriction flag.
constexpr std::int32_t kCancelGuidedMissile = 6;

// The time scale for the cool-down's division: a paused battle counts as scale 1.
float DivisionScale() {
    // Keeps the divisor above zero. Valide caches this value too, so IsCoolDown can later divide
    // by the cached scale without meeting a zero.
    return FightTime::timeScale > 0.0f ? FightTime::timeScale : 1.0f;
}

} // namespace

// --- row ---

TalentCombine::TalentCombine(std::int32_t index, std::string name, const TAData& data,
                             std::unique_ptr<BaseTalentOccasion> occasion, std::unique_ptr<BaseTalentTrigger> trigger,
                             TalentActionList action, Core* core, bool isServer)
    : m_index(index),
      m_triggerType(data.trigger),
      m_occasion(std::move(occasion)),
      m_trigger(std::move(trigger)),
      m_action(std::move(action)),
      m_count(data.max),
      m_limit(data.max != 0),
      m_rate(data.rate),
      m_talentName(std::move(name)),
      m_show(data.show),
      m_cacheCore(core),
      m_isServer(isServer) {}

// Each call takes a fresh draw, so asking twice rolls twice. Activate asks only once the occasion
// and the limit have passed; a row stopped by either uses up no draw.
bool TalentCombine::IsValide() const {
    VOR_HOOK(&TalentCombine::IsValide, this);
    return GameMathf::Next(SeedType::None) <= m_rate;
}

// Returns true when at least one action reports that it fired. The host is cached before the
// checks, so even a refused call changes which core the confirmation and ShowName work with.
bool TalentCombine::Activate(TalentOccasion type, Core* core, std::string_view param, Core* triggerCore) {
    VOR_HOOK_AS(bool (TalentCombine::*)(TalentOccasion, Core*, std::string_view, Core*), &TalentCombine::Activate,
                this, type, core, param, triggerCore);
    m_cacheCore = core;
    // The order matters because the chain stops at the first failure: the occasion's Check runs on
    // each call, the draw only for an allowed row, the trigger last. A refusal here leaves by the
    // early return, so the row's Reset is not reached.
    if (!m_occasion->Check(type, triggerCore) || !IsAllow() || !IsValide() ||
        !m_trigger->CheckCondition(core, param)) {
        return false;
    }
    bool fired = false;
    bool lastCancels = false;
    for (std::size_t k = 0; k < m_action.size(); ++k) {
        BaseTalentAction* action = m_action[k].get();
        // An empty slot is passed over but still counted in k, so the slot number given to an
        // action is its place in the row's text.
        if (action == nullptr) {
            continue;
        }
        // The compound assignment always makes the call, so later actions run even after an
        // earlier one has fired. With results false, true, false the row counts as fired.
        fired |= action->Action(m_index, static_cast<std::int32_t>(k), core);
        // Overwritten by each filled slot: after the loop it speaks for the last one alone.
        // Actions 6 then 1 leave it false, 1 then 6 leave it true.
        lastCancels = action->TalentAction == kCancelGuidedMissile;
    }
    // Trigger and occasion start over once the actions have run, whether or not one of them fired.
    Reset();
    if (!fired) {
        return false;
    }
    // One firing costs one use, however many actions took part. With a max of 2 the count goes 2,
    // 1, 0 and IsAllow then refuses. A row with max 0 counts below zero, which IsAllow ignores
    // because the row has no limit.
    --m_count;
    if (lastCancels) {
        ShowName();
    }
    return true;
}

// Runs one slot for a confirmation. The slot number is checked against the list and against empty
// slots, since the factory leaves nulls in place.
void TalentCombine::Activate(std::int32_t actionIndex, bool isAction, const std::vector<Core*>& targets,
                             const std::vector<std::int32_t>& parts) {
    VOR_HOOK_AS(void (TalentCombine::*)(std::int32_t, bool, const std::vector<Core*>&,
                                        const std::vector<std::int32_t>&),
                &TalentCombine::Activate, this, actionIndex, isAction, targets, parts);
    if (actionIndex >= 0 && static_cast<std::size_t>(actionIndex) < m_action.size() &&
        m_action[static_cast<std::size_t>(actionIndex)] != nullptr) {
        BaseTalentAction& action = *m_action[static_cast<std::size_t>(actionIndex)];
        Core* host = m_cacheCore.get();
        ISceneRoot* gm = host != nullptr ? host->GM() : nullptr;
        // The server half is taken only when the scene is a network one and the talent is marked
        // as the server's. With no host or no scene the ordinary confirmed half runs.
        if (gm != nullptr && gm->IsNetwork() && m_isServer) {
            action.ActionByServer(isAction, targets, parts);
        } else {
            action.Action(isAction, targets, parts);
        }
    }
    // Done even when the slot number matched no action. The occasion is left alone here, unlike in
    // Reset.
    m_trigger->Reset();
    ShowName();
}

// Clears the progress of trigger and occasion but gives no uses back: m_count keeps its value.
void TalentCombine::Reset() {
    VOR_HOOK(&TalentCombine::Reset, this);
    m_trigger->Reset();
    m_occasion->Reset();
}

void TalentCombine::ShowName() const {
    VOR_HOOK(&TalentCombine::ShowName, this);
    Core* core = m_cacheCore.get();
    if (core != nullptr && m_show == 1 && core->Msg() != nullptr) {
        core->Msg()->Command(m_talentName);
    }
}

// --- talent ---

Talent::Talent(Core* core, std::shared_ptr<const TalentData> data) : m_data(std::move(data)), m_host(core) {
    // Without data there are no rows. Valide relies on this: it reads m_data only after it has
    // found m_combines not empty.
    if (m_data == nullptr) {
        return;
    }
    const auto& rows = m_data->Tads();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TAData* row = rows[i].get();
        if (row == nullptr) {
            continue;
        }
        // All three are built before any is tested: building has effects of its own.
        auto trigger = TalentFactory::CreateTrigger(core, row->trigger, row->triggerParam);
        TalentActionList actions;
        const bool hasActions =
            TalentFactory::CreateAction(row->action, row->actionParam, row->targetType, row->targetNum, actions);
        auto occasion = TalentFactory::CreateOccasion(row->occasion, row->occasionParam);
        // A row needs all three pieces. An action list made only of empty slots still passes, but
        // such a row can never report a firing.
        if (trigger == nullptr || !hasActions || occasion == nullptr) {
            continue;
        }
        occasion->Master = this;
        for (auto& action : actions) {
            if (action == nullptr) {
                continue;
            }
            // The factory does not know the talent, so owner, id and server mark are filled in
            // here, before the row can be evaluated.
            action->Owner = core;
            action->TalentID = m_data->talentId;
            action->IsServer = m_data->isServer;
            // One such action in a kept row is enough to set the flag for the whole talent.
            // Skipped rows do not count, as they never get this far.
            m_restrictSkillTalent |= action->TalentAction == kCancelGuidedMissile;
            // The plain action announces the talent by itself, so it needs the row's show setting
            // and the talent's name.
            if (auto* none = dynamic_cast<NoneTalentAction*>(action.get()); none != nullptr && action->TalentAction == 0) {
                none->Show = row->show;
                none->Name = m_data->name;
            }
        }
        // The pieces are moved into the row, so all changes to them have to be made above this
        // point.
        m_combines.push_back(std::make_unique<TalentCombine>(static_cast<std::int32_t>(i), m_data->name, *row,
                                                             std::move(occasion), std::move(trigger),
                                                             std::move(actions), core, m_data->isServer));
    }
}

// Offers one occasion to every row and returns true when at least one fired. The cool-down is
// tested once, before the loop, so several rows can fire on the same occasion.
bool Talent::Valide(TalentOccasion type, Core* core, std::string_view param, Core* triggerCore) {
    VOR_HOOK_AS(bool (Talent::*)(TalentOccasion, Core*, std::string_view, Core*), &Talent::Valide, this, type, core,
                param, triggerCore);
    if (m_combines.empty() || IsCoolDown()) {
        return false;
    }
    bool fired = false;
    for (const auto& combine : m_combines) {
        fired |= combine->Activate(type, core, param, triggerCore);
    }
    if (!fired) {
        return false;
    }
    // Divided in single precision, as the cool-down is kept.
    const double span = static_cast<double>(m_data->cd / DivisionScale());
    // The end time is kept in battle time, with the cool-down shortened by the running scale. A cd
    // of 5000 at scale 2 ends 2500 after now. The scale is cached beside it so that IsCoolDown can
    // convert the rest when the speed changes.
    m_timer = IBattleFacade::Instance().GetGamTime() + GameMathf::TruncateToInt(span);
    m_cacheScale = DivisionScale();
    return true;
}

// The confirmed path. A row number out of range is dropped without effect, and a confirmation
// starts no cool-down.
void Talent::Valide(std::int32_t triggerIndex, std::int32_t actionIndex, bool isAction,
                    const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK_AS(void (Talent::*)(std::int32_t, std::int32_t, bool, const std::vector<Core*>&,
                                 const std::vector<std::int32_t>&),
                &Talent::Valide, this, triggerIndex, actionIndex, isAction, targets, parts);
    if (triggerIndex < 0 || static_cast<std::size_t>(triggerIndex) >= m_combines.size()) {
        return;
    }
    m_combines[static_cast<std::size_t>(triggerIndex)]->Activate(actionIndex, isAction, targets, parts);
}

// Counts the row's slots, the empty ones included, so it bounds the slot numbers rather than
// telling how many actions exist. An unknown row gives 0.
std::int32_t Talent::GetActionCount(std::int32_t triggerIndex) const {
    VOR_HOOK(&Talent::GetActionCount, this, triggerIndex);
    if (triggerIndex < 0 || static_cast<std::size_t>(triggerIndex) >= m_combines.size()) {
        return 0;
    }
    return static_cast<std::int32_t>(m_combines[static_cast<std::size_t>(triggerIndex)]->Action().size());
}

// Not a plain query: it first converts the remaining time when the battle speed has changed since
// the last conversion, then compares.
bool Talent::IsCoolDown() {
    VOR_HOOK(&Talent::IsCoolDown, this);
    const float scale = FightTime::timeScale;
    // A paused battle keeps the remainder as it is.
    if (m_cacheScale != -1.0f && scale > 0.0f && scale != m_cacheScale) {
        const std::int32_t now = IBattleFacade::Instance().GetGamTime();
        const double rest = static_cast<double>(static_cast<float>(m_timer - now) / (scale / m_cacheScale));
        m_timer = now + GameMathf::TruncateToInt(rest);
        m_cacheScale = scale;
    }
    if (m_data == nullptr) {
        return false;
    }
    return IBattleFacade::Instance().GetGamTime() < m_timer;
}

void Talent::Reset() {
    VOR_HOOK(&Talent::Reset, this);
    // Ends the cool-down only: the rows keep their used counts. The cached scale may stay, because
    // a rest that is already negative stays negative when IsCoolDown converts it.
    if (m_data != nullptr) {
        m_timer = 0;
    }
}

std::int32_t Talent::TalentId() const {
    return m_data != nullptr ? m_data->talentId : -1;
}

bool Talent::IsServer() const {
    return m_data != nullptr && m_data->isServer;
}

std::shared_ptr<BufferData> Talent::GetBufferData(std::int32_t buffId) const {
    VOR_HOOK(&Talent::GetBufferData, this, buffId);
    // Searches in row and slot order, so an id listed by two actions yields the earlier one. Empty
    // slots and actions without a buff list are skipped.
    for (const auto& combine : m_combines) {
        for (const auto& action : combine->Action()) {
            const auto* buffs = action != nullptr ? action->GetBufferData() : nullptr;
            if (buffs == nullptr) {
                continue;
            }
            for (const auto& buff : *buffs) {
                if (buff != nullptr && buff->id == buffId) {
                    return buff;
                }
            }
        }
    }
    return nullptr;
}

// --- factory ---

std::unique_ptr<BaseTalentTrigger> TalentFactory::CreateTrigger(Core* core, std::int32_t trigger,
                                                                std::string_view param) {
    // Numbers without a case give nullptr, as does a trigger that reports itself malformed after
    // reading its text. The constructor of Talent then drops the row.
    VOR_HOOK(&TalentFactory::CreateTrigger, core, trigger, param);
    std::unique_ptr<BaseTalentTrigger> built;
    switch (trigger) {
    case 0:
        built = std::make_unique<NoneTalentTrigger>(true);
        break;
    case 1:
        built = std::make_unique<RangeHasEnemyTalentTrigger>(core, param);
        break;
    case 2:
        built = std::make_unique<HasTacticTalentTrigger>();
        break;
    case 3:
        built = std::make_unique<LiveShipTalentTrigger>(param);
        break;
    case 4:
        built = std::make_unique<MissileInRadarTalentTrigger>();
        break;
    case 5:
        built = std::make_unique<HasBuffTalentTrigger>(param);
        break;
    case 6:
        built = std::make_unique<ShipPartTalentTrigger>(param);
        break;
    case 7:
        built = std::make_unique<RangeHasFriendTalentTrigger>(param);
        break;
    case 8:
        built = std::make_unique<AimAtTalentTrigger>(param);
        break;
    case 9:
        built = std::make_unique<UnitDefendHpTrigger>(param);
        break;
    case 10:
        built = std::make_unique<BeDealyAttackTrigger>();
        break;
    case 12:
        built = std::make_unique<AttackerHasBuffTrigger>(param);
        break;
    case 13:
        built = std::make_unique<HasTacticUseNumTrigger>(param);
        break;
    case 14:
        built = std::make_unique<HasTacticUselessTalentTrigger>(param);
        break;
    default:
        return nullptr;
    }
    return built->Malformed() ? nullptr : std::move(built);
}

std::unique_ptr<BaseTalentOccasion> TalentFactory::CreateOccasion(std::int32_t occasion, std::string_view param) {
    VOR_HOOK(&TalentFactory::CreateOccasion, occasion, param);
    // Unlike the triggers, an occasion is not asked whether its text was well formed; only an
    // unknown number gives nullptr.
    switch (occasion) {
    case 1:
        return std::make_unique<BeHitTalentOccasion>(param);
    case 2:
        return std::make_unique<HitTalentOccasion>(param);
    case 3:
        return std::make_unique<BattleTalentOccasion>(param);
    case 4:
        return std::make_unique<InvertalTalentOccasion>(param);
    case 5:
        return std::make_unique<ShipDeadTalentOccasion>(param);
    case 6:
        return std::make_unique<KillEnemyTalentOccasion>();
    case 7:
        return std::make_unique<FrameTalentOccasion>();
    case 8:
        return std::make_unique<TacticReleaseOccasion>(param);
    case 9:
        return std::make_unique<MissTalentOccasion>();
    case 11:
        return std::make_unique<DeadBeforeOccasion>();
    case 12:
        return std::make_unique<ShieldDestoryTalentOccasion>();
    default:
        return nullptr;
    }
}

bool TalentFactory::CreateAction(std::string_view actionStr, std::string_view paramStr,
                                 std::string_view targetTypeStr, std::string_view targetNumStr,
                                 TalentActionList& out) {
    VOR_HOOK_AS(bool (*)(std::string_view, std::string_view, std::string_view, std::string_view, TalentActionList&),
                &TalentFactory::CreateAction, actionStr, paramStr, targetTypeStr, targetNumStr, out);
    out.clear();
    const auto actions = talenttext::Split(actionStr, '|');
    const auto params = talenttext::Split(paramStr, '|');
    const auto types = talenttext::Split(targetTypeStr, '|');
    const auto nums = talenttext::Split(targetNumStr, '|');
    // The four texts are read in step, part k of each describing action k. Two actions with three
    // parameters cannot be paired, so the whole row is refused and the list stays empty.
    if (actions.size() != params.size() || actions.size() != types.size() || actions.size() != nums.size()) {
        return false; // the row is skipped without a message
    }
    // All slots are created empty first, and failures below leave theirs null instead of closing
    // the gap. In "1|99|2" the 99 is unknown, slot 1 stays null, and action 2 keeps slot number 2
    // for its confirmation.
    out.resize(actions.size());
    for (std::size_t k = 0; k < actions.size(); ++k) {
        auto action = text::ParseInt32(actions[k]);
        auto type = text::ParseInt32(types[k]);
        auto num = text::ParseInt32(nums[k]);
        if (!action || !type || !num) {
            continue; // an empty slot, silently
        }
        out[k] = CreateAction(*action, params[k], *type, *num);
        if (out[k] != nullptr) {
            // Set after construction, so an action's constructor cannot rely on it.
            out[k]->TalentAction = *action;
        }
    }
    return true;
}

std::unique_ptr<BaseTalentAction> TalentFactory::CreateAction(std::int32_t action, std::string_view param,
                                                              std::int32_t targetType, std::int32_t targetNum) {
    VOR_HOOK_AS(std::unique_ptr<BaseTalentAction>(*)(std::int32_t, std::string_view, std::int32_t, std::int32_t),
                &TalentFactory::CreateAction, action, param, targetType, targetNum);
    switch (action) {
    case 0:
        return std::make_unique<NoneTalentAction>();
    // Adding and removing buffs share one class; the number is passed on and decides which of the
    // two it does.
    case 1:
    case 2:
        return std::make_unique<BuffTalentAction>(param, action, targetType, targetNum);
    case 4:
        return std::make_unique<AllDeviceTalentAction>(param, targetType, targetNum);
    case 5:
        return std::make_unique<DeviceTalentAction>(param, targetType, targetNum);
    case 6:
        return std::make_unique<CancelGuidedMissileAction>(param, targetType, targetNum);
    case 7:
        return std::make_unique<RealDamageTalentAction>(param, targetType, targetNum);
    case 8:
        return std::make_unique<RandomAddBuffTalentAction>(param, targetType, targetNum);
    case 9:
        return std::make_unique<RandomRemoveBuffTalentAction>(param, targetType, targetNum);
    case 10:
        return std::make_unique<TacticTalentAction>(param, targetType, targetNum);
    case 11:
        return std::make_unique<RestoreTacticNumberAction>(param, targetType, targetNum);
    case 12:
        return std::make_unique<IncreaseZeroTacticTalentAction>(param, targetType, targetNum);
    case 13:
        return std::make_unique<ProbabilityBuffTalentAction>(param, targetType, targetNum);
    default:
        return nullptr;
    }
}

} // namespace vor
