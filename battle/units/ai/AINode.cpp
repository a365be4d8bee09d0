/*
 * Evaluates and runs behaviour-tree nodes in two passes: OnCalculate asks the conditions and
 * remembers what matched, and OnAction later acts on it. The remembered state (conditionObject,
 * excuteNode, lis with conditionLi, m_runNode) lives in the nodes themselves, so an OnAction
 * belongs after an OnCalculate of the same node. Composites differ in how they combine their
 * children: first match, all that match, all required, one after another in time, or a random
 * pick. Fields hands the stored members to a visitor, which serves both reading and writing.
 */
#include "battle/units/ai/AINode.h"

#include <algorithm>
#include <limits>

#include "battle/rules/FightTime.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/core/Random.h"
#include "platform/hook/Hook.h"

namespace vor::AINamespace {

namespace {

// Accumulated delays stop growing at the largest float.
float Accumulate(float timer) {
    // A sum that overflows to infinity comes back to a finite float, which matters because the
    // tree reader refuses a stored timer that is not finite.
    return std::clamp(timer + FightTime::deltaTime(), 0.0f, std::numeric_limits<float>::max());
}

} // namespace

void AINode::Fields(FieldVisitor& v) {
    VOR_HOOK(&AINode::Fields, this, v);
    // The owner name matters for derived records: a SelectorNode stores this member as
    // "AINode+_conditionNode", a plain AINode as "_conditionNode".
    v.Node("_conditionNode", _conditionNode, "AINode");
    v.Node("_actionNode", _actionNode, "AINode");
    v.String("_nodeName", _nodeName);
    v.Int("priority", priority);
    v.Bool("isDebug", isDebug);
    v.Float("x", x);
    v.Float("y", y);
    v.Object("conditionObject", conditionObject, "AINode");
}

// Passes on the condition node's answer unchanged and keeps it for OnAction. Without a condition
// node the answer is empty, so the node is not met.
AIObject AINode::OnCalculate(Core* core) {
    VOR_HOOK(&AINode::OnCalculate, this, core);
    if (_conditionNode == nullptr) {
        return {};
    }
    conditionObject = _conditionNode->OnCalculate(core);
    return conditionObject;
}

void AINode::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&AINode::OnAction, this, core, cdtObject);
    // A composite answers with itself, so a nested composite acts here, before this node's own
    // action.
    if (AINode* node = conditionObject.AsNode()) {
        node->OnAction(core, {});
    }
    if (_actionNode != nullptr) {
        _actionNode->OnAction(core, cdtObject);
    }
}

void CompositeNode::Fields(FieldVisitor& v) {
    VOR_HOOK(&CompositeNode::Fields, this, v);
    v.NodeList("childConditions", childConditions);
    v.NodeList("childActions", childActions);
    v.Int("count", count);
    v.Float("coolDown", coolDown);
    AINode::Fields(v);
}

// Takes out the first match only: a child added twice stays in the list once. The node is not
// deleted, since the tree owns it.
void CompositeNode::RemoveAction(AINode* node) {
    VOR_HOOK(&CompositeNode::RemoveAction, this, node);
    _actionNode = nullptr;
    const auto it = std::find(childActions.begin(), childActions.end(), node);
    if (it != childActions.end()) {
        childActions.erase(it);
    }
}

void CompositeNode::RemoveCondition(AINode* node) {
    VOR_HOOK(&CompositeNode::RemoveCondition, this, node);
    _conditionNode = nullptr;
    const auto it = std::find(childConditions.begin(), childConditions.end(), node);
    if (it != childConditions.end()) {
        childConditions.erase(it);
    }
}

void CompositeNode::RunChildActions(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&CompositeNode::RunChildActions, this, core, cdtObject);
    for (AINode* child : childActions) {
        // A list read from a tree file can hold null entries, which the reader keeps in place.
        if (child != nullptr) {
            child->OnAction(core, cdtObject);
        }
    }
}

void SelectorNode::Fields(FieldVisitor& v) {
    VOR_HOOK(&SelectorNode::Fields, this, v);
    v.Float("preTime", preTime);
    CompositeNode::Fields(v);
}

// Stops at the first child that is met, so later children are not evaluated and their timers stand
// still. It answers with itself, not the child's result, so that the parent's OnAction comes back
// to this node.
AIObject SelectorNode::OnCalculate(Core* core) {
    VOR_HOOK(&SelectorNode::OnCalculate, this, core);
    excuteNode = nullptr;
    for (AINode* child : childConditions) {
        if (child == nullptr) {
            continue;
        }
        conditionObject = child->OnCalculate(core);
        if (conditionObject) {
            excuteNode = child;
            break;
        }
    }
    return conditionObject ? AIObject::Node(this) : AIObject();
}

void SelectorNode::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&SelectorNode::OnAction, this, core, cdtObject);
    if (excuteNode == nullptr) {
        return;
    }
    // A chosen child that is a condition, derived classes included, was asked for its answer and
    // has no action to run here.
    if (dynamic_cast<class ConditionNode*>(excuteNode) == nullptr) {
        excuteNode->OnAction(core, {});
    }
    // The child actions get the chosen child's answer, for example the object it found, instead of
    // the caller's cdtObject.
    RunChildActions(core, conditionObject);
}

void SequenceNode::Fields(FieldVisitor& v) {
    VOR_HOOK(&SequenceNode::Fields, this, v);
    v.Float("preTime", preTime);
    CompositeNode::Fields(v);
}

// Evaluates all children without stopping early and is met when at least one is. Answers of empty,
// Int 2 and Bool false keep the second and third child, since Bool false is not empty.
AIObject SequenceNode::OnCalculate(Core* core) {
    VOR_HOOK(&SequenceNode::OnCalculate, this, core);
    // Both lists are cleared and filled together: lis[i] is the answer of conditionLi[i], which
    // OnAction relies on.
    lis.clear();
    conditionLi.clear();
    for (AINode* child : childConditions) {
        if (child == nullptr) {
            continue;
        }
        AIObject result = child->OnCalculate(core);
        if (result) {
            lis.push_back(result);
            conditionLi.push_back(child);
        }
    }
    return conditionLi.empty() ? AIObject() : AIObject::Node(this);
}

void SequenceNode::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&SequenceNode::OnAction, this, core, cdtObject);
    for (std::size_t i = 0; i < conditionLi.size(); ++i) {
        conditionLi[i]->OnAction(core, lis[i]);
    }
    RunChildActions(core, cdtObject);
}

void ParallelNode::Fields(FieldVisitor& v) {
    VOR_HOOK(&ParallelNode::Fields, this, v);
    v.Float("preTime", preTime);
    CompositeNode::Fields(v);
}

// Stops at the first child that is null or not met. An empty list counts as met.
AIObject ParallelNode::OnCalculate(Core* core) {
    VOR_HOOK(&ParallelNode::OnCalculate, this, core);
    for (AINode* child : childConditions) {
        if (child == nullptr || !child->OnCalculate(core)) {
            return {};
        }
    }
    return AIObject::Node(this);
}

void ParallelNode::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&ParallelNode::OnAction, this, core, cdtObject);
    for (AINode* child : childConditions) {
        if (child != nullptr) {
            child->OnAction(core, cdtObject);
        }
    }
    RunChildActions(core, cdtObject);
}

void DelayParallelNode::Fields(FieldVisitor& v) {
    VOR_HOOK(&DelayParallelNode::Fields, this, v);
    v.Float("time", time);
    v.Float("m_timer", m_timer);
    v.Int("m_runIndex", m_runIndex);
    // The base's private field carries its class's name in this record.
    v.Float("preTime", preTime, "ParallelNode");
    // Goes past ParallelNode::Fields, which would visit preTime a second time.
    CompositeNode::Fields(v);
}

// Runs after the fields are read, so the list has its final size. With three children, -1 becomes
// 0 and 9 becomes 3.
bool DelayParallelNode::Loaded() {
    VOR_HOOK(&DelayParallelNode::Loaded, this);
    m_runIndex = std::clamp(m_runIndex, 0, static_cast<std::int32_t>(childConditions.size()));
    return true;
}

AIObject DelayParallelNode::OnCalculate(Core* core) {
    VOR_HOOK(&DelayParallelNode::OnCalculate, this, core);
    m_timer = Accumulate(m_timer);
    // The comparison is strict: a time of 2 is not over at exactly 2. Once over, it stays over
    // until OnReset.
    if (!(m_timer > time)) {
        return {};
    }
    return ParallelNode::OnCalculate(core);
}

void DelayQueueNode::Fields(FieldVisitor& v) {
    VOR_HOOK(&DelayQueueNode::Fields, this, v);
    v.Float("delayTime", delayTime);
    v.Float("waitTime", waitTime);
    v.Float("m_delayTimer", m_delayTimer);
    v.Float("m_waitTimer", m_waitTimer);
    v.Bool("m_isInit", m_isInit);
    v.Int("m_runIndex", m_runIndex);
    CompositeNode::Fields(v);
}

bool DelayQueueNode::Loaded() {
    VOR_HOOK(&DelayQueueNode::Loaded, this);
    m_runIndex = std::clamp(m_runIndex, 0, static_cast<std::int32_t>(childConditions.size()));
    return true;
}

// Plays the children one by one in list order. delayTime holds back the start, and waitTime is a
// pause before each later round, not between children.
AIObject DelayQueueNode::OnCalculate(Core* core) {
    VOR_HOOK(&DelayQueueNode::OnCalculate, this, core);
    // Fills the wait timer in advance, so the first round starts without the pause.
    if (!m_isInit) {
        m_isInit = true;
        m_waitTimer = waitTime;
    }
    m_delayTimer = Accumulate(m_delayTimer);
    if (!(m_delayTimer > delayTime) || childConditions.empty()) {
        return {};
    }
    // The index equals the list size after the last child. Resetting the children lets nested
    // delays count from zero in the new round.
    if (m_runIndex >= static_cast<std::int32_t>(childConditions.size())) {
        m_runIndex = 0;
        m_waitTimer = 0.0f;
        for (AINode* child : childConditions) {
            if (child != nullptr) {
                child->OnReset();
            }
        }
    }
    m_waitTimer = Accumulate(m_waitTimer);
    if (m_waitTimer < waitTime) {
        return {};
    }
    AINode* child = childConditions[static_cast<std::size_t>(m_runIndex)];
    // A child that is not met holds the queue: the index stays and the same child is asked next
    // time.
    if (child == nullptr || !child->OnCalculate(core)) {
        return {};
    }
    m_runNode = child;
    ++m_runIndex;
    return AIObject::Node(this);
}

void DelayQueueNode::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&DelayQueueNode::OnAction, this, core, cdtObject);
    if (m_runNode != nullptr) {
        m_runNode->OnAction(core, cdtObject);
    }
}

void DelayQueueNode::OnReset() {
    VOR_HOOK(&DelayQueueNode::OnReset, this);
    m_runIndex = 0;
    m_runNode = nullptr;
    m_delayTimer = 0.0f;
    m_waitTimer = 0.0f;
}

void RandomSelectorNode::Fields(FieldVisitor& v) {
    VOR_HOOK(&RandomSelectorNode::Fields, this, v);
    v.Float("preTime", preTime);
    // The picked child is a stored field here, so it can come back from a tree file.
    v.Node("excuteNode", excuteNode);
    CompositeNode::Fields(v);
}

// Draws without putting back, so each child is asked at most once. With indices 0, 1, 2 and a
// failed pick of 1, the next draw is between 0 and 2.
AIObject RandomSelectorNode::OnCalculate(Core* core) {
    VOR_HOOK(&RandomSelectorNode::OnCalculate, this, core);
    excuteNode = nullptr;
    indesList.clear();
    for (std::size_t i = 0; i < childConditions.size(); ++i) {
        indesList.push_back(static_cast<std::int32_t>(i));
    }
    while (!indesList.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(indesList.size()));
        AINode* child = childConditions[static_cast<std::size_t>(indesList[static_cast<std::size_t>(pick)])];
        conditionObject = child != nullptr ? child->OnCalculate(core) : AIObject();
        if (conditionObject) {
            excuteNode = child;
            break;
        }
        indesList.erase(indesList.begin() + pick);
    }
    return AIObject::Bool(static_cast<bool>(conditionObject));
}

void RandomSelectorNode::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&RandomSelectorNode::OnAction, this, core, cdtObject);
    if (excuteNode != nullptr) {
        excuteNode->OnAction(core, conditionObject);
    }
}

void ImpAction::Fields(FieldVisitor& v) {
    VOR_HOOK(&ImpAction::Fields, this, v);
    v.Int("id", id);
    AINode::Fields(v);
}

void ImpAction::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&ImpAction::OnAction, this, core, cdtObject);
    if (core != nullptr && core->Properties() != nullptr && core->Properties()->AsyncAiCount > 4) {
        // Set back before the call, so AsyncAi already sees a count of zero.
        core->Properties()->AsyncAiCount = 0;
        core->AsyncAi(id);
    }
}

} // namespace vor::AINamespace
