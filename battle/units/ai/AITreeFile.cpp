/*
 * Turns behaviour-tree files into node trees, and node trees back into record graphs. Load first
 * gets the parsed graph of an id, from the cache or from disk, and then lets a Builder create the
 * nodes, hand them to the AITree and fill them through their own Fields methods. A template node
 * pulls another file into the same tree during that walk, with a chain of ids to stop cycles.
 * ToGraph goes the other way with GraphWriter and the same Fields methods, so a field added there
 * is both read and written. Parsed graphs are shared between loads, while nodes are built anew for
 * each one.
 */
#include "battle/units/ai/AITreeFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include "battle/units/ai/AIActions.h"
#include "battle/units/ai/AIConditions.h"
#include "battle/units/ai/AITemplate.h"
#include "core/crypto/EncryptTool.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/common/ResourceSettings.h"
#include "resources/files/FilesTools.h"

namespace vor::AINamespace {

namespace {

// The writer puts this library name into its class records. The reader does not compare it.
constexpr const char* kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kNodeType = "AINamespace.AINode";
// The prefix ends at the comma, so a list is recognised whatever library text follows. The full
// names below are what the writer puts out.
constexpr std::string_view kNodeListPrefix = "System.Collections.Generic.List`1[[AINamespace.AINode,";
constexpr std::string_view kRadarListPrefix = "System.Collections.Generic.List`1[[Logic.Fight.RadarInfo,";
const std::string kNodeList = std::string(kNodeListPrefix) + " " + kLibrary + "]]";
const std::string kRadarList = std::string(kRadarListPrefix) + " " + kLibrary + "]]";

using Factory = std::unique_ptr<AINode> (*)();
// Gives each class a plain function of the same signature, so that all of them fit into one table.
template <class T> std::unique_ptr<AINode> Make() {
    return std::make_unique<T>();
}

// The key is built from the class name: VOR_AI_NODE(SelectorNode) gives "AINamespace.SelectorNode"
// and its maker. It has to equal the class's TypeName(), or a written tree cannot be read back.
#define VOR_AI_NODE(T) {"AINamespace." #T, &Make<T>},
// The closed list of classes a tree file may create. A node class that is not entered here,
// directly or through the action and condition lists, makes Graph reject the file as having an
// unknown type.
const std::unordered_map<std::string, Factory>& NodeTable() {
    static const std::unordered_map<std::string, Factory> table = {
        VOR_AI_NODE(AINode) VOR_AI_NODE(ConditionNode) VOR_AI_NODE(ActionNode) VOR_AI_NODE(DecoratorNode)
            VOR_AI_NODE(CompositeNode) VOR_AI_NODE(SelectorNode) VOR_AI_NODE(SequenceNode) VOR_AI_NODE(ParallelNode)
                VOR_AI_NODE(DelayParallelNode) VOR_AI_NODE(DelayQueueNode) VOR_AI_NODE(RandomSelectorNode)
                    VOR_AI_NODE(Unconditional) VOR_AI_NODE(ImpAction) VOR_AI_NODE(AITemplate)
                        VOR_AI_ACTIONS(VOR_AI_NODE) VOR_AI_CONDITIONS(VOR_AI_NODE)};
    return table;
}
#undef VOR_AI_NODE

const std::vector<std::string>& EnumTypes() {
    static const std::vector<std::string> types = {"AINamespace.AICamp",
                                                   "AINamespace.ChangeState",
                                                   "AINamespace.CompareSpaceshipLevel+CompareType",
                                                   "AINamespace.HowManyEnemyAttacked+EnemyType",
                                                   "AINamespace.SelectTarget+SelectType",
                                                   "AINamespace.SpaceshipRotation+RotationType",
                                                   "AINamespace.SpecialArea+AreaType",
                                                   "AINamespace.TargetDirection+TargetDriectionType",
                                                   "Logic.Fight.Camp",
                                                   "Logic.Fight.FightCommand",
                                                   "Logic.Fight.SpaceshipCamp",
                                                   "Logic.Fight.SpaceshipPart",
                                                   "Logic.Fight.SpaceshipType",
                                                   "Logic.Fight.BufferTrigger"};
    return types;
}

// BufferTrigger is listed but refused, so a file that holds an object of that class fails the type
// check in Graph.
bool IsEnumType(const std::string& name) {
    const auto& types = EnumTypes();
    return name != "Logic.Fight.BufferTrigger" && std::find(types.begin(), types.end(), name) != types.end();
}

// substr stops at the end of the text, so a string shorter than the prefix is simply unequal.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// "AINamespace.SelectorNode" gives "SelectorNode". A name without a dot comes back whole.
std::string ShortName(std::string_view typeName) {
    const auto dot = typeName.rfind('.');
    return std::string(dot == std::string_view::npos ? typeName : typeName.substr(dot + 1));
}

// Field preTime with owner ParallelNode becomes "ParallelNode+preTime" in a DelayParallelNode
// record, and stays "preTime" in a record of ParallelNode itself. Find applies the same rule when
// reading, so the two must change together.
std::string MemberName(std::string_view record, std::string_view name, const char* owner) {
    if (owner == nullptr || ShortName(record) == owner) {
        return std::string(name);
    }
    return std::string(owner) + "+" + std::string(name);
}

// Graph -> nodes. The first fault is kept and every later call does nothing.
class Builder final : public FieldVisitor {
public:
    // Keeps references, so all four arguments must outlive the builder. The error string must come
    // in empty: text already in it counts as a failure.
    Builder(const nrbf::Graph& g, AITree& tree, std::vector<std::int32_t>& chain, std::string& error)
        : m_g(g), m_tree(tree), m_chain(chain), m_error(error) {}

    AINode* BuildNode(const nrbf::Value& v, int depth);

    // A member that is absent or null leaves the value set by the node's constructor. A member of
    // another type fails the whole build. The other readers of simple fields follow the same rule.
    void Int(std::string_view name, std::int32_t& v, const char* owner) override {
        const nrbf::Value* m = Find(name, owner);
        if (m != nullptr && !m->IsNull()) {
            if (!m->Is(nrbf::PrimitiveType::Int32)) {
                Fail(name, "is not Int32");
            } else {
                v = static_cast<std::int32_t>(m->i);
            }
        }
    }
    void Float(std::string_view name, float& v, const char* owner) override {
        const nrbf::Value* m = Find(name, owner);
        if (m != nullptr && !m->IsNull()) {
            // NaN and infinity are refused because the delay nodes compare these values: with a
            // NaN time, m_timer > time would not become true.
            if (!m->Is(nrbf::PrimitiveType::Single) || !std::isfinite(m->f)) {
                Fail(name, "is not a finite Single");
            } else {
                v = m->f;
            }
        }
    }
    void Bool(std::string_view name, bool& v, const char* owner) override {
        const nrbf::Value* m = Find(name, owner);
        if (m != nullptr && !m->IsNull()) {
            if (!m->Is(nrbf::PrimitiveType::Boolean)) {
                Fail(name, "is not Boolean");
            } else {
                v = m->b;
            }
        }
    }
    void String(std::string_view name, std::string& v, const char* owner) override {
        const nrbf::Value* m = Find(name, owner);
        if (m != nullptr && !m->IsNull()) {
            // A string is an object of its own in the graph, so the member is a reference that has
            // to be looked up.
            const nrbf::Object* o = m_g.At(*m);
            if (o == nullptr || o->kind != nrbf::ObjectKind::String) {
                Fail(name, "is not a string");
            } else {
                v = o->text;
            }
        }
    }
    void Enum(std::string_view name, const char* type, std::int32_t& v) override {
        const nrbf::Value* m = Find(name, nullptr);
        if (m != nullptr && !m->IsNull()) {
            EnumValue(name, type, *m, v);
        }
    }
    void EnumArray(std::string_view name, const char* type, std::vector<std::int32_t>& v) override {
        const nrbf::Object* a = Array(name);
        if (a == nullptr) {
            return;
        }
        // Stored values replace the constructor's defaults instead of being added to them.
        v.clear();
        for (const nrbf::Value& e : a->values) {
            std::int32_t value = 0;
            if (!EnumValue(name, type, e, value)) {
                return;
            }
            v.push_back(value);
        }
    }
    void IntArray(std::string_view name, std::vector<std::int32_t>& v) override {
        const nrbf::Object* a = Array(name);
        if (a == nullptr) {
            return;
        }
        // Array lets several kinds of array through, so the element type is checked here before
        // the integers are read.
        if (a->kind != nrbf::ObjectKind::PrimitiveArray || a->elementType != nrbf::PrimitiveType::Int32) {
            Fail(name, "is not an Int32 array");
            return;
        }
        v.clear();
        for (const nrbf::Value& e : a->values) {
            v.push_back(static_cast<std::int32_t>(e.i));
        }
    }
    void Node(std::string_view name, AINode*& v, const char* owner) override {
        const nrbf::Value* m = Find(name, owner);
        if (m != nullptr && !m->IsNull()) {
            // m_depth is the depth of the record being read. BuildNode puts it back before it
            // returns, so the next field sees the same value.
            v = BuildNode(*m, m_depth + 1);
        }
    }
    // Reads the stored form of a .NET List: _items is the backing array and _size the count in
    // use. With four slots and a _size of 3, the first three are read and the spare slot is
    // ignored.
    void NodeList(std::string_view name, std::vector<AINode*>& v) override {
        const nrbf::Value* m = Find(name, nullptr);
        if (m == nullptr || m->IsNull()) {
            return; // a null list reads as empty
        }
        const nrbf::Object* list = m_g.At(*m);
        const nrbf::Value* items = list != nullptr ? list->Get("_items") : nullptr;
        const nrbf::Value* size = list != nullptr ? list->Get("_size") : nullptr;
        const nrbf::Object* array = items != nullptr ? m_g.At(*items) : nullptr;
        // A null _items gets through here, but its capacity then counts as zero, so the next check
        // accepts it only with a _size of 0.
        if (list == nullptr || !StartsWith(list->TypeName(), kNodeListPrefix) || size == nullptr ||
            !size->Is(nrbf::PrimitiveType::Int32) || (array == nullptr && !(items != nullptr && items->IsNull()))) {
            Fail(name, "is not a node list");
            return;
        }
        const std::size_t capacity = array != nullptr ? array->values.size() : 0;
        // Has to come before reserve and the loop, which trust the size: a negative or too large
        // one would ask for a huge block or read past the array.
        if (size->i < 0 || static_cast<std::uint64_t>(size->i) > capacity) {
            Fail(name, "has a size outside its items");
            return;
        }
        v.clear();
        v.reserve(static_cast<std::size_t>(size->i));
        // The Ok() test ends the loop at the first child that fails.
        for (std::int64_t i = 0; i < size->i && Ok(); ++i) {
            const nrbf::Value& e = array->values[static_cast<std::size_t>(i)];
            // Null entries keep their place, so the list has the same length as in the file. The
            // composites deal with them when they run.
            v.push_back(e.IsNull() ? nullptr : BuildNode(e, m_depth + 1));
        }
    }
    // Picks the AIObject kind from the stored value: Boolean, Int32 and Single keep their value, a
    // node record becomes a node, and anything else is opaque.
    void Object(std::string_view name, AIObject& v, const char* owner) override {
        const nrbf::Value* m = Find(name, owner);
        if (m == nullptr || m->IsNull()) {
            return;
        }
        if (m->Is(nrbf::PrimitiveType::Boolean)) {
            v = AIObject::Bool(m->b);
        } else if (m->Is(nrbf::PrimitiveType::Int32)) {
            v = AIObject::Int(static_cast<std::int32_t>(m->i));
        } else if (m->Is(nrbf::PrimitiveType::Single)) {
            if (!std::isfinite(m->f)) {
                Fail(name, "is not a finite Single");
            }
            v = AIObject::Float(m->f);
        } else if (const nrbf::Object* o = m_g.At(*m);
                   o != nullptr && o->kind == nrbf::ObjectKind::Class && NodeTable().count(o->TypeName()) != 0) {
            // The table was asked first, because BuildNode fails the whole build when it gets an
            // object that is not a node.
            v = AIObject::Node(BuildNode(*m, m_depth + 1));
        } else {
            v = AIObject::Opaque();
        }
    }
    // Accepts an absent or null member, or, for a list field, a RadarInfo list with a _size of 0.
    // Spare slots in its array do not matter.
    void Empty(std::string_view name, const char*, bool list) override {
        const nrbf::Value* m = Find(name, nullptr);
        if (m == nullptr || m->IsNull()) {
            return;
        }
        const nrbf::Object* o = m_g.At(*m);
        const nrbf::Value* size = o != nullptr ? o->Get("_size") : nullptr;
        if (!list || o == nullptr || !StartsWith(o->TypeName(), kRadarListPrefix) || size == nullptr ||
            !size->Is(nrbf::PrimitiveType::Int32) || size->i != 0) {
            Fail(name, "must be empty");
        }
    }

private:
    bool Ok() const { return m_error.empty(); }
    // Gives messages such as "AINamespace.SelectorNode.preTime is not a finite Single". A later
    // fault does not replace the first one.
    void Fail(std::string_view member, std::string_view reason) {
        if (Ok()) {
            m_error = m_type + "." + std::string(member) + " " + std::string(reason);
        }
    }
    // Members are matched by name; the search starts after the last match, since records
    // keep the order in which the fields are visited.
    const nrbf::Value* Find(std::string_view name, const char* owner) {
        if (!Ok() || m_record == nullptr || m_record->layout == nullptr) {
            return nullptr;
        }
        // The owner is needed only when the record's class is not the declaring class.
        const std::string_view prefix = owner != nullptr && m_short != owner ? owner : std::string_view();
        const auto& members = m_record->layout->members;
        // Members and values are paired by index, so the shorter of the two sets the limit.
        const std::size_t n = std::min(members.size(), m_record->values.size());
        for (std::size_t k = 0; k < n; ++k) {
            // Wraps round at the end: with five members and the cursor at 3, the order is 3, 4, 0,
            // 1, 2. Fields stored in another order are therefore found too, just more slowly. With
            // n at 0 the loop does not start, so there is no division by zero.
            const std::size_t i = (m_cursor + k) % n;
            const std::string_view m = members[i].name;
            const bool match = prefix.empty() ? m == name
                                              : m.size() == prefix.size() + 1 + name.size() &&
                                                    m.substr(0, prefix.size()) == prefix && m[prefix.size()] == '+' &&
                                                    m.substr(prefix.size() + 1) == name;
            if (match) {
                m_cursor = i + 1;
                return &m_record->values[i];
            }
        }
        return nullptr;
    }
    // Null means two things to the callers: without an error the member is absent and the default
    // stays, with an error it was something other than an array.
    const nrbf::Object* Array(std::string_view name) {
        const nrbf::Value* m = Find(name, nullptr);
        if (m == nullptr || m->IsNull()) {
            return nullptr;
        }
        const nrbf::Object* a = m_g.At(*m);
        if (a == nullptr || a->kind == nrbf::ObjectKind::Class || a->kind == nrbf::ObjectKind::String) {
            Fail(name, "is not an array");
            return nullptr;
        }
        return a;
    }
    // An enumeration is an object with one "value__" member. Its class must match exactly, but the
    // number is not compared with the enumerators, so an unknown one passes.
    bool EnumValue(std::string_view name, const char* type, const nrbf::Value& value, std::int32_t& out) {
        const nrbf::Object* o = m_g.At(value);
        const nrbf::Value* raw = o != nullptr ? o->Get("value__") : nullptr;
        if (o == nullptr || o->TypeName() != type || raw == nullptr || !raw->Is(nrbf::PrimitiveType::Int32)) {
            Fail(name, std::string("is not a ") + type);
            return false;
        }
        out = static_cast<std::int32_t>(raw->i);
        return true;
    }
    void LoadTemplate(AITemplate& node);

    const nrbf::Graph& m_g;
    AITree& m_tree;
    std::vector<std::int32_t>& m_chain;
    std::string& m_error;
    std::unordered_map<std::int32_t, AINode*> m_built; // object index -> node
    std::vector<bool> m_open;                          // object index -> being built
    const nrbf::Object* m_record = nullptr;
    std::string m_type;
    std::string m_short; // the record's class name without its namespace
    std::size_t m_cursor = 0;
    int m_depth = 0;
};

// Creates the node for one graph object, or returns the one already made for it. It calls itself
// through the node's Fields, once for each level of children, and returns null as soon as any
// fault is recorded.
AINode* Builder::BuildNode(const nrbf::Value& v, int depth) {
    if (!Ok()) {
        return nullptr;
    }
    const nrbf::Object* o = m_g.At(v);
    // Anything that is not a class record takes the same way out as an unknown class name.
    const auto factory =
        o != nullptr && o->kind == nrbf::ObjectKind::Class ? NodeTable().find(o->TypeName()) : NodeTable().end();
    if (factory == NodeTable().end()) {
        m_error = "not a node: " + (o != nullptr ? o->TypeName() : std::string("a value"));
        return nullptr;
    }
    // The root is at depth 0, so with a maxDepth of 3 the depths 0 to 3 are accepted. The limit
    // also bounds the recursion of this method.
    if (depth > AITreeFile::Settings().maxDepth) {
        m_error = "nodes nested deeper than " + std::to_string(AITreeFile::Settings().maxDepth);
        return nullptr;
    }
    // Two references to one object give one node, so its timers and remembered results are shared
    // between its parents as well.
    if (const auto built = m_built.find(v.object); built != m_built.end()) {
        return built->second; // a shared child
    }
    if (m_open.empty()) {
        m_open.assign(m_g.objects.size(), false);
    }
    // The object is still being built further up the call stack, so this reference closes a loop.
    // Without the check the recursion would run on to the depth limit.
    if (m_open[static_cast<std::size_t>(v.object)]) {
        m_error = o->TypeName() + " reaches itself";
        return nullptr;
    }
    m_open[static_cast<std::size_t>(v.object)] = true;
    std::unique_ptr<AINode> owned = factory->second();
    AINode* node = owned.get();
    // Handed over before the fields are read, so the tree owns the node even if the build fails
    // halfway. The plain pointer stays in use after the move.
    m_tree.Adopt(std::move(owned));

    // Children are read by this same builder while the parent is half done. Without saving and
    // restoring these members, the parent's next field would be searched for in the child's
    // record.
    const nrbf::Object* savedRecord = m_record;
    std::string savedType = std::move(m_type);
    std::string savedShort = std::move(m_short);
    const std::size_t savedCursor = m_cursor;
    const int savedDepth = m_depth;
    m_record = o;
    m_type = o->TypeName();
    m_short = ShortName(m_type);
    m_cursor = 0;
    m_depth = depth;
    node->Fields(*this);
    // Loaded comes after all fields, child lists included, because the delay nodes clamp their
    // index to the list size.
    if (Ok() && !node->Loaded()) {
        Fail("", "holds an invalid stored value");
    }
    m_record = savedRecord;
    m_type = std::move(savedType);
    m_short = std::move(savedShort);
    m_cursor = savedCursor;
    m_depth = savedDepth;

    // Closed and entered as built only now, so a node counts as shared once its reading has ended.
    m_open[static_cast<std::size_t>(v.object)] = false;
    m_built.emplace(v.object, node);
    if (Ok()) {
        // Nodes that subscribe to battle events do so in their constructors, as new ones do.
        if (auto* tmpl = dynamic_cast<AITemplate*>(node)) {
            // Comes after Fields, which supplies the TemplateID.
            LoadTemplate(*tmpl);
        }
    }
    return Ok() ? node : nullptr;
}

// Hangs the root of another tree file into mynode. Build uses a new Builder for it, so two
// templates with the same id get separate nodes with separate working state.
void Builder::LoadTemplate(AITemplate& node) {
    const std::int32_t id = node.TemplateID;
    // The chain holds the templates open above this one. With 12 and 30 open, another 12 is a
    // cycle, while two uses of 12 side by side are fine because each id is taken off again.
    // Nesting past maxTemplateDepth ends with the same message.
    if (std::find(m_chain.begin(), m_chain.end(), id) != m_chain.end() ||
        static_cast<int>(m_chain.size()) > AITreeFile::Settings().maxTemplateDepth) {
        log::ErrorAt("AITemplate.Load", "template cycle " + std::to_string(id));
        m_error = "template cycle " + std::to_string(id);
        return;
    }
    bool missing = false;
    std::string error;
    const auto graph = id > 0 ? AITreeFile::Graph(id, error, &missing) : nullptr;
    if (graph == nullptr) {
        // A template that does not exist is logged and leaves mynode null, so the node is simply
        // not met. A file that is there but cannot be used fails the whole tree.
        if (missing || id <= 0) {
            log::Error("找不到AITemplateID:" + std::to_string(id));
            return;
        }
        m_error = "template " + std::to_string(id) + ": " + error;
        return;
    }
    // Taken off again whatever the result, so that sibling templates see the chain as it was.
    m_chain.push_back(id);
    std::string inner;
    node.mynode = AITreeFile::Build(*graph, m_tree, m_chain, inner);
    m_chain.pop_back();
    if (node.mynode == nullptr) {
        // Each level adds its id in front, so a deep fault reads like "template 12: template 30:
        // ..." and shows the way to it.
        m_error = "template " + std::to_string(id) + ": " + inner;
    }
}

// Nodes -> graph.
class GraphWriter final : public FieldVisitor {
public:
    nrbf::Graph& graph() { return m_g; }

    // Returns a reference to the node's record and writes the record at the first meeting. Called
    // again from Node and NodeList while a parent's fields are being visited.
    nrbf::Value NodeValue(AINode* node) {
        if (node == nullptr) {
            return {};
        }
        // A shared child is written once and referenced again. Because the node is noted before
        // its fields are visited, a link back to an open node also ends here instead of recursing
        // without end.
        if (const auto done = m_written.find(node); done != m_written.end()) {
            return nrbf::Value::Ref(done->second);
        }
        const auto index = static_cast<std::int32_t>(m_g.objects.size());
        m_written.emplace(node, index);
        // An empty object holds the index while the children are added behind it: the root gets
        // index 0 and its children higher numbers. It is filled in below.
        m_g.objects.emplace_back();
        auto layout = std::make_shared<nrbf::Layout>();
        layout->typeName = node->TypeName();
        layout->libraryName = kLibrary;
        // The members and values collected so far for the parent are set aside, because Fields on
        // this node fills the same variables.
        Frame saved{m_layout, m_values, m_type};
        m_layout = layout.get();
        m_values.clear();
        m_type = layout->typeName;
        node->Fields(*this);
        std::vector<nrbf::Value> values = std::move(m_values);
        m_layout = saved.layout;
        m_values = std::move(saved.values);
        m_type = std::move(saved.type);
        // Fetched only after Fields, because the children have added to the vector and may have
        // moved its storage.
        nrbf::Object& o = m_g.objects[static_cast<std::size_t>(index)];
        // Sharing compares contents, so the layout has to be complete first.
        o.layout = Share(std::move(layout));
        o.values = std::move(values);
        return nrbf::Value::Ref(index);
    }

    void Int(std::string_view name, std::int32_t& v, const char* owner) override {
        Add(name, owner, Primitive(nrbf::PrimitiveType::Int32), nrbf::Value::Int32(v));
    }
    void Float(std::string_view name, float& v, const char* owner) override {
        Add(name, owner, Primitive(nrbf::PrimitiveType::Single), nrbf::Value::Single(v));
    }
    void Bool(std::string_view name, bool& v, const char* owner) override {
        Add(name, owner, Primitive(nrbf::PrimitiveType::Boolean), nrbf::Value::Bool(v));
    }
    void String(std::string_view name, std::string& v, const char* owner) override {
        // An empty string is written as a string object too, not as null.
        nrbf::Object s;
        s.kind = nrbf::ObjectKind::String;
        s.text = v;
        Add(name, owner, {nrbf::BinaryType::String, {}, {}, {}}, Push(std::move(s)));
    }
    void Enum(std::string_view name, const char* type, std::int32_t& v) override {
        Add(name, nullptr, ClassType(type), EnumObject(type, v));
    }
    void EnumArray(std::string_view name, const char* type, std::vector<std::int32_t>& v) override {
        nrbf::Object a;
        a.kind = nrbf::ObjectKind::ClassArray;
        a.elementClass = ClassType(type);
        for (const std::int32_t e : v) {
            // Each element becomes an object of its own, even when values repeat.
            a.values.push_back(EnumObject(type, e));
        }
        Add(name, nullptr, ClassType(std::string(type) + "[]"), Push(std::move(a)));
    }
    void IntArray(std::string_view name, std::vector<std::int32_t>& v) override {
        nrbf::Object a;
        a.kind = nrbf::ObjectKind::PrimitiveArray;
        a.elementType = nrbf::PrimitiveType::Int32;
        for (const std::int32_t e : v) {
            a.values.push_back(nrbf::Value::Int32(e));
        }
        Add(name, nullptr, {nrbf::BinaryType::PrimitiveArray, nrbf::PrimitiveType::Int32, {}, {}}, Push(std::move(a)));
    }
    void Node(std::string_view name, AINode*& v, const char* owner) override {
        const std::string member = MemberName(m_type, name, owner);
        m_layout->members.push_back({member, ClassType(kNodeType)});
        // The place is taken before the child is written, so members and values stay in the same
        // order.
        m_values.push_back({});
        const std::size_t slot = m_values.size() - 1;
        nrbf::Value value = NodeValue(v);
        // NodeValue moves m_values away and back, so the place is kept as an index: a reference
        // taken earlier would not survive.
        m_values[slot] = value;
    }
    void NodeList(std::string_view name, std::vector<AINode*>& v) override {
        m_layout->members.push_back({std::string(name), {nrbf::BinaryType::SystemClass, {}, kNodeList, {}}});
        m_values.push_back({});
        const std::size_t slot = m_values.size() - 1;
        // The array is filled locally and added after its nodes, so it lands behind them in the
        // graph. The references work by index, whatever the order.
        nrbf::Object items;
        items.kind = nrbf::ObjectKind::ClassArray;
        items.elementClass = ClassType(kNodeType);
        for (AINode* n : v) {
            items.values.push_back(NodeValue(n));
        }
        // The array is written without spare slots, so _size equals its length. Null children are
        // kept as null entries.
        m_values[slot] = List(kNodeList, std::move(items), static_cast<std::int32_t>(v.size()));
    }
    void Object(std::string_view name, AIObject& v, const char* owner) override {
        // Stays null for the kinds not handled below, opaque values included, so a stored string
        // is not written back.
        nrbf::Value value;
        switch (v.kind()) {
        case AIObject::Kind::Bool:
            value = nrbf::Value::Bool(v.AsBool());
            break;
        case AIObject::Kind::Int:
            value = nrbf::Value::Int32(v.AsInt());
            break;
        case AIObject::Kind::Float:
            value = nrbf::Value::Single(v.AsFloat());
            break;
        default:
            break; // nodes and scene objects are working values: written empty
        }
        Add(name, owner, {nrbf::BinaryType::Object, {}, {}, {}}, value);
    }
    void Empty(std::string_view name, const char* type, bool list) override {
        // A list field is written as a list with no entries, any other as null. Builder::Empty
        // accepts both forms.
        if (list) {
            nrbf::Object items;
            items.kind = nrbf::ObjectKind::ClassArray;
            items.elementClass = ClassType("Logic.Fight.RadarInfo");
            m_layout->members.push_back({std::string(name), {nrbf::BinaryType::SystemClass, {}, kRadarList, {}}});
            m_values.push_back({});
            const std::size_t slot = m_values.size() - 1;
            m_values[slot] = List(kRadarList, std::move(items), 0);
        } else {
            Add(name, nullptr, ClassType(type), {});
        }
    }

private:
    // What belongs to a half-written record while one of its children is being written.
    struct Frame {
        nrbf::Layout* layout;
        std::vector<nrbf::Value> values;
        std::string type;
    };
    static nrbf::MemberType Primitive(nrbf::PrimitiveType t) { return {nrbf::BinaryType::Primitive, t, {}, {}}; }
    static nrbf::MemberType ClassType(std::string name) {
        return {nrbf::BinaryType::Class, nrbf::PrimitiveType::Int32, std::move(name), kLibrary};
    }
    // Adds a member and its value together, so values[i] belongs to members[i]. The code that
    // reserves a slot by hand has to keep to this as well.
    void Add(std::string_view name, const char* owner, nrbf::MemberType type, nrbf::Value value) {
        m_layout->members.push_back({MemberName(m_type, name, owner), std::move(type)});
        m_values.push_back(value);
    }
    nrbf::Value Push(nrbf::Object o) {
        m_g.objects.push_back(std::move(o));
        // The index stays valid because objects are only ever appended.
        return nrbf::Value::Ref(static_cast<std::int32_t>(m_g.objects.size() - 1));
    }
    // One layout object per distinct layout, so the stream reuses it.
    std::shared_ptr<const nrbf::Layout> Share(std::shared_ptr<nrbf::Layout> layout) {
        // Compares contents, not pointers: two SelectorNode records build equal layouts, and both
        // end up with the first one. A layout must not be changed once it has been shared.
        for (const auto& known : m_layouts) {
            if (*known == *layout) {
                return known;
            }
        }
        m_layouts.push_back(std::move(layout));
        return m_layouts.back();
    }
    nrbf::Value EnumObject(const char* type, std::int32_t value) {
        auto layout = std::make_shared<nrbf::Layout>();
        layout->typeName = type;
        layout->libraryName = kLibrary;
        layout->members.push_back({"value__", Primitive(nrbf::PrimitiveType::Int32)});
        nrbf::Object o;
        o.layout = Share(std::move(layout));
        o.values.push_back(nrbf::Value::Int32(value));
        return Push(std::move(o));
    }
    nrbf::Value List(const std::string& type, nrbf::Object items, std::int32_t size) {
        // The array goes in first because the list record needs its index.
        const nrbf::Value itemsRef = Push(std::move(items));
        // No library name is set: the list is declared as a system class.
        auto layout = std::make_shared<nrbf::Layout>();
        layout->typeName = type;
        layout->members = {
            {"_items", ClassType(std::string(type == kNodeList ? kNodeType : "Logic.Fight.RadarInfo") + "[]")},
            {"_size", Primitive(nrbf::PrimitiveType::Int32)},
            {"_version", Primitive(nrbf::PrimitiveType::Int32)}};
        nrbf::Object list;
        list.layout = Share(std::move(layout));
        // The second size fills _version, which the reader does not look at.
        list.values = {itemsRef, nrbf::Value::Int32(size), nrbf::Value::Int32(size)};
        return Push(std::move(list));
    }

    nrbf::Graph m_g;
    // Node to object index, entered when the writing of the node begins.
    std::unordered_map<AINode*, std::int32_t> m_written;
    std::vector<std::shared_ptr<nrbf::Layout>> m_layouts;
    // The record being written now: m_layout, m_values and m_type change together whenever
    // NodeValue enters or leaves a node.
    nrbf::Layout* m_layout = nullptr;
    std::vector<nrbf::Value> m_values;
    std::string m_type;
};

// Parsed files by id. The shared pointers keep a graph alive for a build that is using it even
// when its entry is removed.
std::map<std::int32_t, std::shared_ptr<const nrbf::Graph>>& Cache() {
    static std::map<std::int32_t, std::shared_ptr<const nrbf::Graph>> cache;
    return cache;
}

} // namespace

// Returns the one shared instance by reference, so a change applies to later loads. Graphs already
// cached are not parsed again under a new limit.
AITreeSettings& AITreeFile::Settings() {
    VOR_HOOK(&AITreeFile::Settings);
    static AITreeSettings settings;
    return settings;
}

std::string AITreeFile::PathOf(std::int32_t id) {
    VOR_HOOK(&AITreeFile::PathOf, id);
    return Common::FilesTools::GetAIPath(std::to_string(id) + ".bin");
}

// Gets from an id to a parsed and checked graph: cache, file, decryption, parser, type check.
// "missing" is set to true when there is no such file and otherwise left alone, so the caller must
// set it to false first.
std::shared_ptr<const nrbf::Graph> AITreeFile::Graph(std::int32_t id, std::string& error, bool* missing) {
    VOR_HOOK(&AITreeFile::Graph, id, error, missing);
    if (const auto cached = Cache().find(id); cached != Cache().end()) {
        return cached->second;
    }
    std::string path = PathOf(id);
    // A packaged-content address is read synchronously from the packaged folder.
    if (const auto jar = path.find("jar:"); jar != std::string::npos) {
        path.erase(jar, 4);
    }
    std::error_code ec;
    // The form with an error code does not throw: a path that cannot be examined counts as not
    // found.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        if (missing != nullptr) {
            *missing = true;
        }
        // With an empty path the message names the expected file instead, such as "ai/12.bin".
        error = (path.empty() ? "ai/" + std::to_string(id) + ".bin" : path) + ": file not found";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = path + ": cannot be read";
        return nullptr;
    }
    // Must come before Read, which needs the plain record stream.
    if (ResourceSettings::Encry()) {
        bytes = DataEncrypt::EncryptTool::Decrypt(std::move(bytes), path);
    }
    std::string reason;
    // The same maxDepth limits the parser here and the nesting of nodes in Builder.
    auto graph = nrbf::Read(bytes, reason, {Settings().maxDepth});
    if (!graph) {
        error = path + ": " + reason;
        return nullptr;
    }
    // The closed table: every class of the file must be known.
    for (const nrbf::Object& o : graph->objects) {
        // Strings and arrays are passed over, since the check is about class names.
        if (o.kind != nrbf::ObjectKind::Class) {
            continue;
        }
        const std::string& type = o.TypeName();
        // Looks at the whole file, including objects in members that no node reads, so an unknown
        // class is reported before any node is created.
        if (NodeTable().count(type) == 0 && !IsEnumType(type) && !StartsWith(type, kNodeListPrefix) &&
            !StartsWith(type, kRadarListPrefix)) {
            error = path + ": unknown type " + type;
            return nullptr;
        }
    }
    auto shared = std::make_shared<const nrbf::Graph>(std::move(*graph));
    // Reached by checked graphs only, so a file that failed is read again at the next request.
    Cache()[id] = shared;
    return shared;
}

// Makes nodes from a parsed graph for one tree. After a failure, the nodes made up to then still
// belong to that tree, so the caller should not use its contents.
AINode* AITreeFile::Build(const nrbf::Graph& graph, AITree& tree, std::vector<std::int32_t>& chain,
                          std::string& error) {
    VOR_HOOK(&AITreeFile::Build, graph, tree, chain, error);
    Builder builder(graph, tree, chain, error);
    AINode* root = builder.BuildNode(graph.root, 0);
    if (root == nullptr) {
        if (error.empty()) {
            error = "root is not a node";
        }
        return nullptr;
    }
    return root;
}

// Does not put id into the chain itself. With an empty chain, tree 5 holding a template 5 is still
// caught, one level further down, after LoadTemplate has added the 5.
AINode* AITreeFile::Load(std::int32_t id, AITree& tree, std::vector<std::int32_t>& chain, std::string& error) {
    VOR_HOOK(&AITreeFile::Load, id, tree, chain, error);
    const auto graph = Graph(id, error);
    if (graph == nullptr) {
        return nullptr;
    }
    // A new string, because Builder would take text left in the caller's error as a failure.
    std::string reason;
    AINode* root = Build(*graph, tree, chain, reason);
    if (root == nullptr) {
        error = PathOf(id) + ": " + reason;
        Cache().erase(id); // the next request reads the file again
    }
    return root;
}

// Makes later loads read the files again. Trees already built are unaffected, as their nodes hold
// copies of the values.
void AITreeFile::ClearCache() {
    VOR_HOOK(&AITreeFile::ClearCache);
    Cache().clear();
}

// A null root gives a graph with a null root and no objects. The graph is moved out because the
// writer ends with this call.
nrbf::Graph AITreeFile::ToGraph(AINode* root) {
    VOR_HOOK_AS(nrbf::Graph(*)(AINode*), &AITreeFile::ToGraph, root);
    GraphWriter writer;
    writer.graph().root = writer.NodeValue(root);
    return std::move(writer.graph());
}

bool AITreeFile::IsNodeType(const std::string& typeName) {
    VOR_HOOK(&AITreeFile::IsNodeType, typeName);
    return NodeTable().count(typeName) != 0;
}

// Visits its own members and not those of AINode, so name and links are not stored. mynode is left
// out too: a written tree holds the id, and reading it loads the other file again. An absent
// "Priority" leaves 0.
void AITemplate::Fields(FieldVisitor& v) {
    VOR_HOOK(&AITemplate::Fields, this, v);
    v.Int("TemplateID", TemplateID);
    v.Float("X", x);
    v.Float("Y", y);
    v.Int("Priority", priority);
}

// Answers for the root of the other tree. If that root is a composite, the answer is that
// composite itself, so the caller's OnAction can reach it directly.
AIObject AITemplate::OnCalculate(Core* core) {
    VOR_HOOK(&AITemplate::OnCalculate, this, core);
    return mynode != nullptr ? mynode->OnCalculate(core) : AIObject();
}

void AITemplate::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&AITemplate::OnAction, this, core, cdtObject);
    if (mynode != nullptr) {
        mynode->OnAction(core, cdtObject);
    }
}

} // namespace vor::AINamespace
