#pragma once
// The base of every talent action: the talent and ship it belongs to, its kind, the buffs it
// carries and the target choice. GetTarget refills one list the action keeps and allocates
// nothing of its own; the army lists it reads are the battle's own.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/rules/CoreList.h"
#include "battle/rules/FightResourceFactory.h"
#include "platform/engine/core/Object.h"

namespace vor {

class BaseCore;
class BufferData;
class BufferTrigger;
class Core;

class BaseTalentAction {
public:
    // The talents' ship order: missing ships last, then the latest attacker first; a sort with
    // it is stable.
    class CoreComparer {
    public:
        bool operator()(const engine::Ref<Core>& x, const engine::Ref<Core>& y) const;
        // Below 0 when x goes first, above 0 when y does.
        std::int32_t Compare(const Core* x, const Core* y) const;
        static const CoreComparer Defalut;
    };

    virtual ~BaseTalentAction() = default;
    BaseTalentAction(const BaseTalentAction&) = delete;
    BaseTalentAction& operator=(const BaseTalentAction&) = delete;

    // The local half, when the row fires: true when it asked (or needs nothing).
    virtual bool Action(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core) = 0;
    // The confirmed half as the client applies it.
    virtual void Action(bool action, const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts);
    // The confirmed half when the server is the authority.
    virtual void ActionByServer(bool action, const std::vector<Core*>& targets,
                                const std::vector<std::int32_t>& parts);

    // The current targets; the next call refills the same list.
    const std::vector<BaseCore*>& GetTarget();
    const std::vector<std::shared_ptr<BufferData>>* GetBufferData() const {
        return m_hasBuffs ? &m_buffList : nullptr;
    }
    void PreloadRes(std::string_view resName, FightResourceType type);
    std::int32_t TargetType() const { return m_targetType; }
    std::int32_t TargetNum() const { return m_targetNum; }

    // Sorts the battle's list in place with the comparer. The copy is sorted and written back,
    // so a walk of the list that is running meanwhile never sees it half sorted.
    static const CoreList& SortByLastAttack(const CoreList& list, std::vector<engine::Ref<Core>>& scratch);

    std::int32_t TalentID = 0;
    Core* Owner = nullptr; // the talent's ship, which owns the action
    std::int32_t TalentAction = 0;
    bool IsServer = false;

protected:
    BaseTalentAction(std::int32_t targetType, std::int32_t targetNum);

    // Asks the battle to confirm; false when nothing can be asked.
    bool Trigger(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core, const std::vector<Core*>& targets,
                 const std::vector<std::int32_t>& parts);
    // The targets that are live ships, into out (cleared first).
    void LiveShips(const std::vector<BaseCore*>& from, std::vector<Core*>& out) const;

    std::int32_t m_targetType = 0;
    std::int32_t m_targetNum = 0;
    std::vector<BaseCore*> m_targetList;
    std::vector<Core*> m_tmpList;
    std::vector<std::shared_ptr<BufferData>> m_buffList;
    bool m_hasBuffs = false;

private:
    void RandomAllTarget(const CoreList& enemies);
    void RandomTarget(const CoreList& enemies);
    void NegativeAllies(const CoreList& allies);
    // The forced-or-drawn walk of the random choices; skip is never taken.
    void RandomWalk(const CoreList& enemies, const Core* skipA, const Core* skipB, bool appendAi, Core* ai);
    std::vector<engine::Ref<Core>> m_sorted;
    // The allies' holders by list position: finding a component is costly, lists rarely change.
    struct HolderEntry {
        const Core* ship = nullptr;
        engine::Ref<BufferTrigger> holder;
        std::uint64_t created = 0; // holders created when a missing one was looked for
    };
    BufferTrigger* HolderAt(std::size_t position, Core& ship);
    std::vector<HolderEntry> m_holders;
};

} // namespace vor
