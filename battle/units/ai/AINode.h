#pragma once
// Behaviour-tree nodes. A node's evaluation answers an AIObject: empty means not met, any
// other value is met and is handed to the actions that follow as their condition object.
// Nodes belong to one AITree (one ship's copy of one tree file), which owns them; links
// between nodes are plain pointers into that tree, and children may be shared.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

namespace vor {
class Core;
}

namespace vor::AINamespace {

class AINode;

// What an evaluation answers. Remembered scene objects read as empty once destroyed.
class AIObject {
public:
    enum class Kind : std::uint8_t { None, Bool, Int, Float, Node, GameObject, Other };

    AIObject() = default;
    static AIObject Bool(bool v) {
        AIObject o;
        o.m_kind = Kind::Bool;
        o.m_int = v ? 1 : 0;
        return o;
    }
    static AIObject Int(std::int32_t v) {
        AIObject o;
        o.m_kind = Kind::Int;
        o.m_int = v;
        return o;
    }
    static AIObject Float(float v) {
        AIObject o;
        o.m_kind = Kind::Float;
        o.m_float = v;
        return o;
    }
    static AIObject Node(AINode* node) {
        AIObject o;
        o.m_kind = node != nullptr ? Kind::Node : Kind::None;
        o.m_node = node;
        return o;
    }
    static AIObject Object(engine::GameObject* go) {
        AIObject o;
        o.m_kind = go != nullptr ? Kind::GameObject : Kind::None;
        o.m_go = go;
        return o;
    }
    // A stored value the battle does not read (a string, say): met, and nothing more.
    static AIObject Opaque() {
        AIObject o;
        o.m_kind = Kind::Other;
        return o;
    }

    bool empty() const { return m_kind == Kind::None || (m_kind == Kind::GameObject && !m_go); }
    explicit operator bool() const { return !empty(); }
    Kind kind() const { return empty() ? Kind::None : m_kind; }
    bool AsBool() const { return m_int != 0; }
    std::int32_t AsInt() const { return m_int; }
    float AsFloat() const { return m_float; }
    AINode* AsNode() const { return m_kind == Kind::Node ? m_node : nullptr; }
    engine::GameObject* AsGameObject() const { return m_kind == Kind::GameObject ? m_go.get() : nullptr; }

private:
    Kind m_kind = Kind::None;
    union {
        std::int32_t m_int = 0;
        float m_float;
        AINode* m_node;
    };
    engine::Ref<engine::GameObject> m_go;
};

// The two shared results.
struct AIResult {
    static inline const AIObject OBJECT_TRUE = AIObject::Bool(true);
    static inline const AIObject OBJECT_FALSE = AIObject::Bool(false);
};

// Walks a node's stored fields, own fields first and then those of each base, in the order
// of the tree file. `owner` names the declaring class of a non-public base field, which a
// record of a derived class stores as "Owner+field".
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Int(std::string_view name, std::int32_t& v, const char* owner = nullptr) = 0;
    virtual void Float(std::string_view name, float& v, const char* owner = nullptr) = 0;
    virtual void Bool(std::string_view name, bool& v, const char* owner = nullptr) = 0;
    virtual void String(std::string_view name, std::string& v, const char* owner = nullptr) = 0;
    // An enumeration stored as an object of `type` with one Int32 "value__".
    virtual void Enum(std::string_view name, const char* type, std::int32_t& v) = 0;
    virtual void EnumArray(std::string_view name, const char* type, std::vector<std::int32_t>& v) = 0;
    virtual void IntArray(std::string_view name, std::vector<std::int32_t>& v) = 0;
    virtual void Node(std::string_view name, AINode*& v, const char* owner = nullptr) = 0;
    virtual void NodeList(std::string_view name, std::vector<AINode*>& v) = 0;
    virtual void Object(std::string_view name, AIObject& v, const char* owner = nullptr) = 0;
    // A field whose values cannot be stored: always empty (`list` tells a list without entries).
    virtual void Empty(std::string_view name, const char* type, bool list) = 0;
};

template <class E> void EnumField(FieldVisitor& v, std::string_view name, const char* type, E& e) {
    auto raw = static_cast<std::int32_t>(e);
    v.Enum(name, type, raw);
    e = static_cast<E>(raw);
}

class AINode {
public:
    AINode() : _nodeName("AINode") {}
    virtual ~AINode() = default;
    AINode(const AINode&) = delete;
    AINode& operator=(const AINode&) = delete;

    // The class's name in tree files ("AINamespace.SelectorNode").
    virtual const char* TypeName() const { return "AINamespace.AINode"; }
    virtual void Fields(FieldVisitor& v);
    // After reading: clamps stored working values; false rejects the file.
    virtual bool Loaded() { return true; }

    virtual void AddCondition(AINode* ai) { _conditionNode = ai; }
    virtual void AddAction(AINode* ai) { _actionNode = ai; }
    virtual AIObject OnCalculate(Core* core);
    virtual void OnAction(Core* core, const AIObject& cdtObject);
    virtual void RemoveAction(AINode*) { _actionNode = nullptr; }
    virtual void RemoveCondition(AINode*) { _conditionNode = nullptr; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnReset() {}
    virtual void OnDeBug(const std::string&, std::int32_t) {}

    AINode* ConditionNode() const { return _conditionNode; }
    AINode* ActionNode() const { return _actionNode; }
    const std::string& NodeName() const { return _nodeName; }
    void SetNodeName(std::string name) { _nodeName = std::move(name); }
    const AIObject& ConditionObject() const { return conditionObject; }

    std::int32_t priority = 0;
    bool isDebug = false;
    float x = 0.0f;
    float y = 0.0f;

protected:
    AINode* _conditionNode = nullptr;
    AINode* _actionNode = nullptr;
    std::string _nodeName;
    AIObject conditionObject;
};

class ConditionNode : public AINode {
public:
    ConditionNode() { _nodeName = "Condition"; }
    const char* TypeName() const override { return "AINamespace.ConditionNode"; }
    void OnAction(Core*, const AIObject&) override {}
};

class ActionNode : public AINode {
public:
    ActionNode() { _nodeName = "Action"; }
    const char* TypeName() const override { return "AINamespace.ActionNode"; }
    AIObject OnCalculate(Core*) override { return AIResult::OBJECT_FALSE; }
    void OnAction(Core*, const AIObject&) override {}
};

class DecoratorNode : public AINode {
public:
    const char* TypeName() const override { return "AINamespace.DecoratorNode"; }
};

class CompositeNode : public AINode {
public:
    CompositeNode() { _nodeName = "Composite"; }
    const char* TypeName() const override { return "AINamespace.CompositeNode"; }
    void Fields(FieldVisitor& v) override;
    void AddCondition(AINode* ai) override { childConditions.push_back(ai); }
    void AddAction(AINode* ai) override { childActions.push_back(ai); }
    void RemoveAction(AINode* node) override;
    void RemoveCondition(AINode* node) override;

    std::vector<AINode*> childConditions;
    std::vector<AINode*> childActions;
    std::int32_t count = 1;
    float coolDown = 1.0f;

protected:
    void RunChildActions(Core* core, const AIObject& cdtObject);
};

class SelectorNode : public CompositeNode {
public:
    SelectorNode() { _nodeName = "选择复合节点"; }
    const char* TypeName() const override { return "AINamespace.SelectorNode"; }
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;

    float preTime = 0.0f;
    AINode* excuteNode = nullptr;
};

class SequenceNode : public CompositeNode {
public:
    SequenceNode() { _nodeName = "顺序复合节点"; }
    const char* TypeName() const override { return "AINamespace.SequenceNode"; }
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;

    float preTime = 0.0f;
    std::vector<AIObject> lis;
    std::vector<AINode*> conditionLi;
};

class ParallelNode : public CompositeNode {
public:
    ParallelNode() { _nodeName = "并行复合"; }
    const char* TypeName() const override { return "AINamespace.ParallelNode"; }
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;

protected:
    float preTime = 0.0f;
};

class DelayParallelNode : public ParallelNode {
public:
    DelayParallelNode() { _nodeName = "延迟并行组件"; }
    const char* TypeName() const override { return "AINamespace.DelayParallelNode"; }
    void Fields(FieldVisitor& v) override;
    bool Loaded() override;
    AIObject OnCalculate(Core* core) override;
    void OnReset() override { m_timer = 0.0f; }

    float time = 0.0f;
    float m_timer = 0.0f;
    std::int32_t m_runIndex = 0;
};

class DelayQueueNode : public CompositeNode {
public:
    DelayQueueNode() { _nodeName = "延迟队列复合节点"; }
    const char* TypeName() const override { return "AINamespace.DelayQueueNode"; }
    void Fields(FieldVisitor& v) override;
    bool Loaded() override;
    AIObject OnCalculate(Core* core) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;
    void OnReset() override;

    float delayTime = 0.0f;
    float waitTime = 1.0f;
    float m_delayTimer = 0.0f;
    float m_waitTimer = 0.0f;
    bool m_isInit = false;
    std::int32_t m_runIndex = 0;
    AINode* m_runNode = nullptr;
};

class RandomSelectorNode : public CompositeNode {
public:
    RandomSelectorNode() { _nodeName = "随机选择"; }
    const char* TypeName() const override { return "AINamespace.RandomSelectorNode"; }
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;

    float preTime = 0.0f;
    AINode* excuteNode = nullptr;
    std::vector<std::int32_t> indesList;
};

class Unconditional : public ConditionNode {
public:
    Unconditional() { _nodeName = "无条件"; }
    const char* TypeName() const override { return "AINamespace.Unconditional"; }
    AIObject OnCalculate(Core*) override { return AIResult::OBJECT_TRUE; }
};

// Reports the id of the tree it was added to; the counter it waits on never advances.
class ImpAction : public ActionNode {
public:
    const char* TypeName() const override { return "AINamespace.ImpAction"; }
    void Fields(FieldVisitor& v) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;

    std::int32_t id = 0;
};

} // namespace vor::AINamespace
