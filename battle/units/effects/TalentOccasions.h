/*
 * Splits the test of a talent row into two stages behind two abstract bases. Pieces that need
 * numbers from the row take its text in their constructor and keep the results as members. An
 * event goes through Check, whose two-argument form matters to the occasions that also look at the
 * ship involved; CheckCondition then judges the ship. Some pieces carry state from one check to
 * the next, such as counted time or a remembered ship, and Reset is the hook for starting that
 * state over. An occasion is tied to one talent through Master, so an instance belongs to a single
 * row.
 */
#pragma once
// The occasion and trigger pieces of a talent row: the occasion accepts the battle event on
// offer, the trigger then tests the ship or the battle. Parameter texts are parsed once, when
// the row is built.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/effects/TalentOccasion.h"
#include "platform/engine/core/Object.h"

namespace vor {

class BufferTrigger;
class Core;
class Talent;

// The unit exists and is not dead.
bool IsLive(const Core* core);

// Subclasses that override just one Check hide the other overload under C++ name lookup. Call
// through a BaseTalentOccasion pointer or reference, where both forms are visible and dispatch
// correctly.
class BaseTalentOccasion {
public:
    virtual ~BaseTalentOccasion() = default;
    virtual bool Check(TalentOccasion occasion) = 0;
    // The base ignores the ship.
    virtual bool Check(TalentOccasion occasion, Core* tirggerCore);
    // Empty by default, so an occasion without an override keeps whatever it has counted when its
    // row is reset.
    virtual void Reset() {}

    // Not owned, and null until assigned: no constructor here takes a Talent, so it has to be set
    // after construction and before anything relies on the host.
    Talent* Master = nullptr;

protected:
    Core* Host() const;
};

// Overrides the event-only check, as HitTalentOccasion does, so a ship handed to the two-argument
// form has no influence on the answer.
class BeHitTalentOccasion final : public BaseTalentOccasion {
public:
    explicit BeHitTalentOccasion(std::string_view param);
    bool Check(TalentOccasion occasion) override;

private:
    std::int32_t m_type = 0;
};

class HitTalentOccasion final : public BaseTalentOccasion {
public:
    explicit HitTalentOccasion(std::string_view param);
    bool Check(TalentOccasion occasion) override;

private:
    std::int32_t m_type = 0;
};

// Fires on the one counted Playing tick that reaches the parameter's second.
class BattleTalentOccasion final : public BaseTalentOccasion {
public:
    explicit BattleTalentOccasion(std::string_view param);
    bool Check(TalentOccasion occasion) override;

private:
    float m_time = 0.0f;
    // An integer count set against a float second. Reset is not overridden in this class, so
    // resetting the row does not rewind the count.
    std::int32_t m_playingTime = 0;
};

// Due once the interval has been counted; stays due until its row gets to its actions.
class InvertalTalentOccasion final : public BaseTalentOccasion {
public:
    explicit InvertalTalentOccasion(std::string_view param);
    bool Check(TalentOccasion occasion) override;
    void Reset() override;

private:
    float m_invertal = 0.0f;
    float m_timer = 0.0f;
    // Remembered between calls because the tick that completes the interval and the tick on which
    // the row acts can be different ones.
    bool m_alreayOk = false;
};

class ShipDeadTalentOccasion final : public BaseTalentOccasion {
public:
    explicit ShipDeadTalentOccasion(std::string_view param);
    // Looks at the event alone and never at m_type, so through this form any ship's death is
    // accepted. Filtering needs the two-argument form, which receives the ship.
    bool Check(TalentOccasion occasion) override { return occasion == TalentOccasion::ShipDead; }
    bool Check(TalentOccasion occasion, Core* tirggerCore) override;

private:
    std::int32_t m_type = 0;
};

class KillEnemyTalentOccasion final : public BaseTalentOccasion {
public:
    bool Check(TalentOccasion occasion) override;
};

// Accepts every Frame event and holds no state, which leaves all narrowing to the row's trigger.
class FrameTalentOccasion final : public BaseTalentOccasion {
public:
    bool Check(TalentOccasion occasion) override { return occasion == TalentOccasion::Frame; }
};

class TacticReleaseOccasion final : public BaseTalentOccasion {
public:
    explicit TacticReleaseOccasion(std::string_view param);
    // The marks are not consulted here: a release passes whatever m_markArray holds. Matching
    // against them is left to the overload that gets the ship.
    bool Check(TalentOccasion occasion) override { return occasion == TalentOccasion::TacticRelease; }
    bool Check(TalentOccasion occasion, Core* tirggerCore) override;

private:
    std::vector<std::string> m_markArray;
};

class MissTalentOccasion final : public BaseTalentOccasion {
public:
    bool Check(TalentOccasion occasion) override { return occasion == TalentOccasion::Miss; }
};

class DeadBeforeOccasion final : public BaseTalentOccasion {
public:
    bool Check(TalentOccasion occasion) override { return occasion == TalentOccasion::DeadBefore; }
};

class ShieldDestoryTalentOccasion final : public BaseTalentOccasion {
public:
    bool Check(TalentOccasion occasion) override { return occasion == TalentOccasion::ShieldDestory; }
};

// --- triggers ---

class BaseTalentTrigger {
public:
    virtual ~BaseTalentTrigger() = default;
    // The row's text is passed again on each call. Triggers without a parsing constructor, such as
    // HasTacticTalentTrigger, receive it here and nowhere else; the others already hold their
    // parsed members.
    virtual bool CheckCondition(Core* core, std::string_view param) = 0;
    virtual void Reset() {}
    // A strict parameter did not parse: the factory rejects the row.
    bool Malformed() const { return m_malformed; }

protected:
    // A constructor cannot return a failure, so a derived one records it here, for instance when
    // StrictInt gives nothing. It starts false, so triggers that parse nothing strictly are never
    // rejected, and Malformed() has to be asked after construction and before the first check.
    bool m_malformed = false;
};

// A constant answer: built with true it lets every accepted event through, built with false it
// blocks the row whatever the ship or text.
class NoneTalentTrigger final : public BaseTalentTrigger {
public:
    explicit NoneTalentTrigger(bool rule) : m_rule(rule) {}
    bool CheckCondition(Core*, std::string_view) override { return m_rule; }

private:
    bool m_rule;
};

class RangeHasEnemyTalentTrigger final : public BaseTalentTrigger {
public:
    // The ship is available during construction only; no member stores it, and later checks work
    // on the core they are given.
    RangeHasEnemyTalentTrigger(Core* core, std::string_view param);
    bool CheckCondition(Core* core, std::string_view param) override;

private:
    float m_maxRange = 0.0f;
    std::int32_t m_param = 0;
};

class HasTacticTalentTrigger final : public BaseTalentTrigger {
public:
    bool CheckCondition(Core* core, std::string_view param) override;
};

class LiveShipTalentTrigger final : public BaseTalentTrigger {
public:
    explicit LiveShipTalentTrigger(std::string_view param);
    bool CheckCondition(Core* core, std::string_view param) override;

private:
    std::int32_t m_type = 0;
};

class MissileInRadarTalentTrigger final : public BaseTalentTrigger {
public:
    bool CheckCondition(Core* core, std::string_view param) override;
};

class HasBuffTalentTrigger final : public BaseTalentTrigger {
public:
    explicit HasBuffTalentTrigger(std::string_view param);
    bool CheckCondition(Core* core, std::string_view param) override;

private:
    std::int32_t m_type = 0;
    // The constructor sees only text, so a holder cannot be known before a check brings a ship.
    engine::Ref<BufferTrigger> m_bufferTrigger;
};

class ShipPartTalentTrigger final : public BaseTalentTrigger {
public:
    explicit ShipPartTalentTrigger(std::string_view param);
    bool CheckCondition(Core* core, std::string_view param) override;
    // Each hit is matched at most once.
    void Reset() override;

private:
    std::int32_t m_type = 0;
    engine::Ref<Core> m_core;
};

class RangeHasFriendTalentTrigger final : public BaseTalentTrigger {
public:
    explicit RangeHasFriendTalentTrigger(std::string_view param);
    bool CheckCondition(Core* core, std::string_view param) override;

private:
    float m_maxRange = 0.0f;
    bool m_symbol = false;
};

class AimAtTalentTrigger final : public BaseTalentTrigger {
public:
    // None is the initial value of m_condType, so a trigger whose text sets no condition stays on
    // it.
    enum class CondTypeEnum : std::int32_t {
        None = 0,
        HPLessThan = 1,
        HPGTOrET = 2,
        WithOutAimAtTarget = 3,
        HaveAimAtTarget = 4,
    };
    explicit AimAtTalentTrigger(std::string_view param);
    bool CheckCondition(Core* core, std::string_view param) override;

private:
    CondTypeEnum m_condType = CondTypeEnum::None;
    float m_cond = 0.0f;
};

class UnitDefendHpTrigger final : public BaseTalentTrigger {
public:
    explicit UnitDefendHpTrigger(std::string_view param);
    bool CheckCondition(Core* core, std::string_view param) override;

private:
    std::int32_t m_type = 0;
};

class BeDealyAttackTrigger final : public BaseTalentTrigger {
public:
    bool CheckCondition(Core* core, std::string_view param) override;

private:
    // Lives from one check to the next, and this class has no Reset override that would clear it.
    std::int32_t m_damage = 0;
};

class AttackerHasBuffTrigger final : public BaseTalentTrigger {
public:
    explicit AttackerHasBuffTrigger(std::string_view param);
    bool CheckCondition(Core* core, std::string_view param) override;

private:
    std::int32_t m_type = 0;
    engine::Ref<Core> m_attacker;
    engine::Ref<BufferTrigger> m_bufferTrigger;
    std::vector<engine::Ref<Core>> m_sorted; // scratch of the ordering
};

class HasTacticUseNumTrigger final : public BaseTalentTrigger {
public:
    explicit HasTacticUseNumTrigger(std::string_view param);
    bool CheckCondition(Core* core, std::string_view param) override;

private:
    std::int32_t m_num = 0;
};

class HasTacticUselessTalentTrigger final : public BaseTalentTrigger {
public:
    explicit HasTacticUselessTalentTrigger(std::string_view param);
    bool CheckCondition(Core* core, std::string_view param) override;

private:
    std::int32_t m_type = 0;
};

// Whether the holder has an effect of the kind: 0 any, 1 positive, 2 negative.
bool HolderHasKind(const BufferTrigger* holder, std::int32_t type);

} // namespace vor
