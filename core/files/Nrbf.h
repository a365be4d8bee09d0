#pragma once
// The MS-NRBF binary object-graph format: the graph of records it carries, a strict reader
// and a writer of such graphs. The reader knows the format, not the classes: it gives class
// records (type name, member names, types and values), strings, boxed primitives and
// single-dimension arrays, with every reference resolved to the object it names.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vor::nrbf {

// The primitive type codes of the format.
enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// How a member is typed in a class layout.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32; // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string libraryName;                        // Class
    friend bool operator==(const MemberType&, const MemberType&) = default;
};

struct Member {
    std::string name;
    MemberType type;
    friend bool operator==(const Member&, const Member&) = default;
};

// A class layout, shared by every record that reuses it.
struct Layout {
    std::string typeName;
    std::string libraryName; // empty for a system class
    std::vector<Member> members;
    // Index of the member of that name, or -1.
    int Find(std::string_view name) const;
    friend bool operator==(const Layout&, const Layout&) = default;
};

// A value: null, a primitive, or an object of the graph (by index into Graph::objects).
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Int32;
    union {
        bool b;
        int64_t i;
        uint64_t u;
        float f;
        double d;
        int32_t object;
    };
    Value() : i(0) {}

    static Value Null() { return {}; }
    static Value Bool(bool v);
    static Value Int32(int32_t v);
    static Value Single(float v);
    static Value Ref(int32_t objectIndex);

    bool IsNull() const { return kind == Kind::Null; }
    bool IsObject() const { return kind == Kind::Object; }
    bool Is(PrimitiveType t) const { return kind == Kind::Primitive && primitive == t; }
};

enum class ObjectKind : uint8_t { Class, String, PrimitiveArray, ObjectArray, StringArray, ClassArray };

struct Object {
    ObjectKind kind = ObjectKind::Class;
    std::shared_ptr<const Layout> layout;             // Class
    std::string text;                                 // String
    PrimitiveType elementType = PrimitiveType::Int32; // PrimitiveArray
    MemberType elementClass;                          // ClassArray: Class or SystemClass
    std::vector<Value> values;                        // class members in layout order, or array elements

    const std::string& TypeName() const;
    // The value of the named member, or nullptr when the layout has none.
    const Value* Get(std::string_view member) const;
};

struct Graph {
    // A deque: a stream of many small records grows it without ever holding two copies.
    std::deque<Object> objects;
    Value root;
    const Object* At(const Value& v) const { return v.IsObject() ? &objects[static_cast<size_t>(v.object)] : nullptr; }
};

struct ReadLimits {
    int maxDepth = 64; // nesting of records written inside other records
};

// The graph, or nothing with the reason in `error` (the byte offset included).
std::optional<Graph> Read(std::span<const uint8_t> bytes, std::string& error, const ReadLimits& limits = {});

// The stream of a graph: header, libraries before their first class, each object at its
// first reference (later ones refer to it by id), layouts reused by id, message end.
std::vector<uint8_t> Write(const Graph& graph);

} // namespace vor::nrbf
