/*
 * Builds one small AI tree in memory and returns it as the bytes AITreeFile::Write makes from its
 * root. A local AITree creates each node, and the nodes are linked by AddCondition and AddAction
 * in the order the tree should hold them. The id picks the shape: 1 and 4 share a branch that
 * differs only in the shield, 2 has its own, and every other id gets the escort tree.
 */
#pragma once
// The AI trees shipped under data/ai for the sample fleets: 1 attacks, 2 is cautious, 3
// escorts and falls back on tree 1 through a template, 4 attacks as 1 does and opens its shield.

#include <cstdint>
#include <vector>

#include "battle/units/ai/AIActions.h"
#include "battle/units/ai/AIConditions.h"
#include "battle/units/ai/AITemplate.h"
#include "battle/units/ai/AITreeFile.h"

namespace vor::test {

inline std::vector<uint8_t> SampleTree(std::int32_t id) {
    using namespace AINamespace;
    using S = SelectTarget::SelectType;
    AITree t;
    // Captures the tree by reference, so it can be used only while t lives. TypeNum is kept equal
    // to the length of selectTypes: {minLife, minDistance} gives two entries and TypeNum 2.
    const auto select = [&](Camp camp, std::vector<S> steps) {
        auto* s = t.Create<SelectTarget>();
        s->camp = camp;
        for (S step : steps) {
            s->selectTypes.push_back(static_cast<std::int32_t>(step));
        }
        s->TypeNum = static_cast<std::int32_t>(steps.size());
        return s;
    };
    AINode* root = nullptr;
    if (id == 1 || id == 4) {
        auto* sel = t.Create<SelectorNode>();
        auto* charged = t.Create<ParallelNode>();
        auto* energy = t.Create<EnergyStock>();
        energy->minNumber = 40;
        energy->maxNumber = 101;
        charged->AddCondition(energy);
        charged->AddAction(select(Camp::Enemy, {S::minDistance}));
        charged->AddAction(t.Create<Mobility>());
        charged->AddAction(t.Create<PositiveToMeetEnemy>());
        auto* otherwise = t.Create<SequenceNode>();
        otherwise->AddCondition(t.Create<Unconditional>());
        otherwise->AddAction(select(Camp::Enemy, {S::minLife, S::minDistance}));
        otherwise->AddAction(t.Create<KeepDistance>());
        if (id == 4) { // a shielded carrier: tree 1, opening its shield whenever it can
            // The casts give the braced list one element type, since a ParallelNode pointer and a
            // SequenceNode pointer would not deduce to a common one.
            for (auto* branch : {static_cast<AINode*>(charged), static_cast<AINode*>(otherwise)}) {
                // Each branch gets a node of its own, added after the actions it already has.
                auto* shield = t.Create<LaunchShield>();
                shield->toggle = true;
                branch->AddAction(shield);
            }
        }
        // The branches hang under the selector as conditions, not actions, with the energy branch
        // first.
        sel->AddCondition(charged);
        sel->AddCondition(otherwise);
        root = sel;
    } else if (id == 2) {
        auto* sel = t.Create<SelectorNode>();
        auto* queue = t.Create<DelayQueueNode>();
        queue->delayTime = 0.5f;
        auto* seen = t.Create<ShipCountOfRadar>();
        seen->camp = AICamp::Target;
        seen->MinCount = 1;
        seen->MaxCount = 99;
        auto* every = t.Create<TimeInterval>();
        every->timeInverval = 2.0f;
        every->count = 100;
        queue->AddCondition(seen);
        queue->AddCondition(every);
        auto* guard = t.Create<SequenceNode>();
        guard->AddCondition(queue);
        guard->AddAction(select(Camp::Enemy, {S::attackEnemy, S::minDistance}));
        guard->AddAction(t.Create<Guard>());
        sel->AddCondition(guard);
        auto* idle = t.Create<Unconditional>();
        sel->AddCondition(idle);
        sel->AddAction(t.Create<RandomMeetEnemy>());
        root = sel;
    } else {
        auto* seq = t.Create<SequenceNode>();
        auto* always = t.Create<Unconditional>();
        seq->AddCondition(always);
        auto* fallback = t.Create<AITemplate>();
        // Refers to tree 1 by number only; its nodes are not copied into this tree.
        fallback->TemplateID = 1;
        seq->AddCondition(fallback);
        auto* filter = t.Create<FilterFriend>();
        filter->distance = 400.0f;
        seq->AddAction(filter);
        auto* follow = t.Create<FollowShip>();
        follow->distance = 80;
        seq->AddAction(follow);
        seq->AddAction(select(Camp::EnemyOnly, {S::priority, S::minDistance}));
        root = seq;
    }
    // The bytes are made before t goes out of scope, so the caller needs neither the tree nor its
    // nodes.
    return AITreeFile::Write(root);
}

} // namespace vor::test
