// The strict reader: every count and length is checked against the bytes that remain, nested
// records against a depth limit, every object id is defined once and every reference names a
// defined id. Failures stop at the first fault, with its offset.

#include "core/files/Nrbf.h"
#include "platform/hook/Hook.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace vor::nrbf {

namespace {

// Codes of the records the reader knows. The enum is unscoped so that its names compare directly
// with the byte just read. Codes 2 and 3 are absent because those class records carry no member
// types; they get an error text of their own.
enum Record : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// Gives the encoded width in bytes. Zero means the type is not supported, and callers must test
// for it before they read or multiply by the size.
int PrimitiveSize(uint8_t type) {
    switch (static_cast<PrimitiveType>(type)) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    }
    return 0; // Char, Decimal, Null, String and unknown codes are not read
}

// Parses one stream in a single forward pass. The first failure is kept in m_error and turns later
// reads into zeros that consume nothing, so a method may read several fields and test ok() once
// afterwards. While parsing, a reference value holds the object id from the stream; Run replaces
// the ids by indices at the end, because a reference may name an object that comes later.
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, const ReadLimits& limits) : m_bytes(bytes), m_limits(limits) {}

    std::optional<Graph> Run(std::string& error);

private:
    bool Fail(std::string reason) {
        // Later failures are mostly consequences of the first, so only the first reason is kept.
        // The offset is the current position, which is why callers set m_pos back to a record's
        // start before they report that record.
        if (m_error.empty()) {
            m_error = std::move(reason) + " at byte " + std::to_string(m_pos);
        }
        return false;
    }
    bool ok() const { return m_error.empty(); }
    std::size_t Remaining() const { return m_bytes.size() - m_pos; }

    uint8_t Byte() {
        if (!ok() || Remaining() < 1) {
            Fail("truncated stream");
            return 0;
        }
        return m_bytes[m_pos++];
    }
    // Takes all `size` bytes or none, for sizes up to 8. The bytes 2C 01 00 00 give 0x2C + (1 <<
    // 8) = 300.
    uint64_t Little(int size) {
        if (!ok() || Remaining() < static_cast<std::size_t>(size)) {
            Fail("truncated stream");
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < size; ++i) {
            v |= static_cast<uint64_t>(m_bytes[m_pos + i]) << (8 * i);
        }
        m_pos += static_cast<std::size_t>(size);
        return v;
    }
    int32_t Int32() { return static_cast<int32_t>(static_cast<uint32_t>(Little(4))); }
    // A count of items that each take at least `minBytes` of what remains.
    int32_t Count(const char* what, std::size_t minBytes) {
        // The product is formed in 64 bits, so a large count cannot wrap past the test. With
        // minBytes 3, a count of 1000 needs 3000 remaining bytes. A failure yields 0, so the
        // caller's resize allocates nothing.
        const int32_t n = Int32();
        if (ok() && (n < 0 || static_cast<uint64_t>(n) * minBytes > Remaining())) {
            Fail(std::string(what) + " " + std::to_string(n) + " exceeds the stream");
            return 0;
        }
        return ok() ? n : 0;
    }
    std::string String();
    Value Primitive(uint8_t type);
    bool MemberTypes(Layout& layout);
    int32_t Define(int32_t id, Object object);
    Value Class(uint8_t record, int depth);
    Value Array(uint8_t record, int depth);
    void Elements(Object& array, int32_t length, int depth);
    // A record in a member or element position; `nulls` receives the length of a null run.
    Value Item(int depth, int32_t* nulls);
    void Library();
    bool Resolve(Value& v);
    // Slots of object and string arrays: null runs cover many with few bytes, so their total
    // is held to what half the memory bound of the stream can hold.
    int32_t Slots(int32_t length) {
        // A null run of five bytes can stand for over two billion elements, so comparing the
        // length with the remaining bytes would prove nothing. The budget is shared by all such
        // arrays in the stream; many middling arrays use it up just as one large array does.
        if (ok() && (length < 0 || static_cast<uint64_t>(length) > m_slotBudget)) {
            Fail("array length " + std::to_string(length) + " exceeds the stream");
            return 0;
        }
        m_slotBudget -= ok() ? static_cast<uint64_t>(length) : 0;
        return ok() ? length : 0;
    }

    std::span<const uint8_t> m_bytes;
    ReadLimits m_limits;
    std::size_t m_pos = 0;
    // Must be declared after m_bytes, which its initializer reads. With a 16-byte Value, a stream
    // of 1000 bytes gets (32000 + 524288) / 16 = 34768 slots.
    uint64_t m_slotBudget = (32 * static_cast<uint64_t>(m_bytes.size()) + (uint64_t{1} << 19)) / sizeof(Value);
    std::string m_error;
    Graph m_graph;
    // Filled by Define alone. It also serves as the record of ids already taken.
    std::unordered_map<int32_t, int32_t> m_index;                   // object id -> index
    std::unordered_map<int32_t, std::shared_ptr<Layout>> m_layouts; // object id of a class -> layout
    std::unordered_map<int32_t, std::string> m_libraries;
};

// Reads a length of 7 bits per byte, low group first, then that many bytes. AC 02 gives 0x2C + (2
// << 7) = 300. The bytes are copied as they are, with no check of their encoding.
std::string Reader::String() {
    uint32_t length = 0;
    for (int i = 0; i < 5; ++i) {
        const uint8_t b = Byte();
        if (!ok()) {
            return {};
        }
        // The fifth byte supplies bits 28 to 30, so only values up to 7 fit. The test also refuses
        // a set continuation bit, which ends the loop after five bytes at the latest.
        if (i == 4 && b > 0x07) {
            Fail("string length does not fit 31 bits");
            return {};
        }
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) {
            break;
        }
    }
    // Tested before the string is built, so a false length neither allocates nor reads past the
    // end.
    if (length > Remaining()) {
        Fail("string length " + std::to_string(length) + " exceeds the stream");
        return {};
    }
    std::string s(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
    m_pos += length;
    return s;
}

// Reads a bare value with no record byte in front. Which union member is set depends on the type,
// and users of the Value must choose the same one: `b` for booleans, `i` for signed kinds and
// times, `f` or `d` for floating point, `u` for unsigned kinds.
Value Reader::Primitive(uint8_t type) {
    const int size = PrimitiveSize(type);
    if (size == 0) {
        Fail("unsupported primitive type " + std::to_string(type));
        return {};
    }
    const uint64_t raw = Little(size);
    Value v;
    v.kind = Value::Kind::Primitive;
    v.primitive = static_cast<PrimitiveType>(type);
    switch (v.primitive) {
    case PrimitiveType::Boolean:
        if (raw > 1) {
            Fail("boolean value " + std::to_string(raw));
        }
        v.b = raw != 0;
        break;
    case PrimitiveType::SByte:
        // The cast through the narrow signed type extends the sign: the byte FF becomes -1, not
        // 255.
        v.i = static_cast<int8_t>(raw);
        break;
    case PrimitiveType::Int16:
        v.i = static_cast<int16_t>(raw);
        break;
    case PrimitiveType::Int32:
        v.i = static_cast<int32_t>(raw);
        break;
    case PrimitiveType::Single: {
        const auto bits = static_cast<uint32_t>(raw);
        // Copies the bit pattern; a numeric conversion would turn the bits 3F800000 into about
        // 1.07e9 instead of 1.0.
        std::memcpy(&v.f, &bits, 4);
        break;
    }
    case PrimitiveType::Double:
        std::memcpy(&v.d, &raw, 8);
        break;
    // Times stay as their raw 64 bits and are not interpreted here.
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        v.i = static_cast<int64_t>(raw);
        break;
    default: // unsigned kinds
        v.u = raw;
        break;
    }
    return v;
}

// The stream lists the type bytes of all members first and their extra details afterwards, hence
// two loops. For an Int32 member followed by a string member the bytes are 0, 1, 8: two types,
// then the primitive code of the first; the string has no detail.
bool Reader::MemberTypes(Layout& layout) {
    for (Member& m : layout.members) {
        const uint8_t t = Byte();
        // Done before the cast, so the second loop meets only known member types.
        if (ok() && t > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
            return Fail("unknown member type " + std::to_string(t));
        }
        m.type.binaryType = static_cast<BinaryType>(t);
    }
    for (Member& m : layout.members) {
        switch (m.type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            const uint8_t p = Byte();
            if (ok() && PrimitiveSize(p) == 0) {
                return Fail("unsupported primitive type " + std::to_string(p));
            }
            m.type.primitive = static_cast<PrimitiveType>(p);
            break;
        }
        case BinaryType::SystemClass:
            m.type.className = String();
            break;
        case BinaryType::Class: {
            m.type.className = String();
            const auto lib = m_libraries.find(Int32());
            // An unknown library id is tolerated for a member's declared type and leaves its
            // library name empty. The library of the class record itself must be known.
            if (lib != m_libraries.end()) {
                m.type.libraryName = lib->second;
            }
            break;
        }
        default:
            break;
        }
    }
    return ok();
}

// Appends the object and returns its index. On failure it returns 0, which is also a valid index,
// so callers must test ok() before they use the result.
int32_t Reader::Define(int32_t id, Object object) {
    if (!ok()) {
        return 0;
    }
    // Id 0 is refused before the map is touched. For other ids, emplace both reserves the id and
    // detects a duplicate, using the index the push below will fill.
    if (id == 0 || !m_index.emplace(id, static_cast<int32_t>(m_graph.objects.size())).second) {
        Fail(id == 0 ? std::string("object id 0") : "object id " + std::to_string(id) + " defined twice");
        return 0;
    }
    m_graph.objects.push_back(std::move(object));
    return static_cast<int32_t>(m_graph.objects.size() - 1);
}

// Reads a class record whose code byte has been consumed. It either reuses the layout of an
// earlier record or reads a new one, then reads one value per member. The returned reference
// carries the object's id, not its index.
Value Reader::Class(uint8_t record, int depth) {
    const int32_t id = Int32();
    std::shared_ptr<Layout> layout;
    if (record == ClassWithId) {
        const auto found = m_layouts.find(Int32());
        if (!ok()) {
            return {};
        }
        if (found == m_layouts.end()) {
            Fail("class record reuses an unknown layout");
            return {};
        }
        layout = found->second;
    } else {
        layout = std::make_shared<Layout>();
        layout->typeName = String();
        // Each member takes a name, a type and a value: at least three bytes.
        const int32_t count = Count("member count", 3);
        layout->members.resize(static_cast<std::size_t>(count));
        // All the names come first, then all the types, so a member is complete only after
        // MemberTypes.
        for (Member& m : layout->members) {
            m.name = String();
        }
        if (!MemberTypes(*layout)) {
            return {};
        }
        if (record == ClassWithMembersAndTypes) {
            const auto lib = m_libraries.find(Int32());
            if (!ok()) {
                return {};
            }
            if (lib == m_libraries.end()) {
                Fail("class " + layout->typeName + " names an unknown library");
                return {};
            }
            layout->libraryName = lib->second;
        }
        if (ok()) {
            // Registered before the values are read, so a record nested in this object's own
            // members can already reuse the layout by id.
            m_layouts[id] = layout;
        }
    }
    Object object;
    object.kind = ObjectKind::Class;
    object.layout = layout;
    // The object takes its place before its members are read: an outer record gets index 0 and one
    // nested in it index 1. Its values are attached once they are complete.
    const int32_t index = Define(id, std::move(object));
    if (!ok()) {
        return {};
    }
    std::vector<Value> values;
    values.reserve(std::min(layout->members.size(), Remaining())); // a value takes a byte at least
    for (const Member& m : layout->members) {
        if (!ok()) {
            return {};
        }
        // A primitive member is stored as bare bytes, since the layout already gives its type.
        // Other members are full records; the null pointer forbids null runs there, because each
        // member needs a value of its own.
        if (m.type.binaryType == BinaryType::Primitive) {
            values.push_back(Primitive(static_cast<uint8_t>(m.type.primitive)));
        } else {
            values.push_back(Item(depth + 1, nullptr));
        }
    }
    m_graph.objects[static_cast<std::size_t>(index)].values = std::move(values);
    return Value::Ref(id);
}

// Fills an array of object, string or class elements. The length must already have passed Slots,
// since it is reserved at once.
void Reader::Elements(Object& array, int32_t length, int depth) {
    array.values.reserve(static_cast<std::size_t>(length));
    for (int32_t i = 0; i < length && ok();) {
        int32_t nulls = 0;
        Value v = Item(depth + 1, &nulls);
        // A run advances by its whole length, any other item by one. With length 5, the items
        // string, run of 3, string move i to 1, 4 and 5. A single null record leaves `nulls` at 0
        // and is stored by the other branch.
        if (nulls > 0) {
            if (nulls > length - i) {
                Fail("null run passes the end of the array");
                return;
            }
            array.values.insert(array.values.end(), static_cast<std::size_t>(nulls), Value::Null());
            i += nulls;
        } else {
            array.values.push_back(v);
            ++i;
        }
    }
}

// Reads any of the four array records. BinaryArray spells out shape, rank and element type; the
// other three imply them by their code. Primitive elements are bare values, whereas the other
// kinds are read as records through Elements.
Value Reader::Array(uint8_t record, int depth) {
    const int32_t id = Int32();
    Object object;
    int32_t length = 0;
    uint8_t primitive = 0;
    if (record == BinaryArray) {
        const uint8_t shape = Byte();
        const int32_t rank = Int32();
        if (ok() && (shape != 0 || rank != 1)) {
            Fail("only single-dimension arrays are read");
            return {};
        }
        length = Int32();
        const uint8_t t = Byte();
        // After a truncated read the type byte is meaningless, so a known type stands in until the
        // ok() test below returns.
        switch (ok() ? static_cast<BinaryType>(t) : BinaryType::Object) {
        case BinaryType::Primitive:
            primitive = Byte();
            object.kind = ObjectKind::PrimitiveArray;
            break;
        case BinaryType::String:
            object.kind = ObjectKind::StringArray;
            break;
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            object.kind = ObjectKind::ObjectArray;
            break;
        case BinaryType::PrimitiveArray:
            // The element arrays' primitive type is not kept, but its byte must be consumed or
            // everything after it would be read out of step.
            Byte();
            object.kind = ObjectKind::ObjectArray;
            break;
        case BinaryType::SystemClass:
            object.kind = ObjectKind::ClassArray;
            object.elementClass.binaryType = BinaryType::SystemClass;
            object.elementClass.className = String();
            break;
        case BinaryType::Class: {
            object.kind = ObjectKind::ClassArray;
            object.elementClass.binaryType = BinaryType::Class;
            object.elementClass.className = String();
            const auto lib = m_libraries.find(Int32());
            if (lib != m_libraries.end()) {
                object.elementClass.libraryName = lib->second;
            }
            break;
        }
        default:
            Fail("unknown array element type " + std::to_string(t));
            return {};
        }
        // Primitive elements occupy bytes of the stream, so their length is checked against those
        // further down and does not draw on the slot budget.
        if (object.kind != ObjectKind::PrimitiveArray) {
            length = Slots(length);
        }
    } else if (record == ArraySinglePrimitive) {
        length = Int32();
        primitive = Byte();
        object.kind = ObjectKind::PrimitiveArray;
    } else {
        length = Slots(Int32());
        object.kind = record == ArraySingleString ? ObjectKind::StringArray : ObjectKind::ObjectArray;
    }
    if (!ok()) {
        return {};
    }
    if (object.kind == ObjectKind::PrimitiveArray) {
        const int size = PrimitiveSize(primitive);
        if (size == 0) {
            Fail("unsupported primitive type " + std::to_string(primitive));
            return {};
        }
        // The 64-bit product cannot overflow: even 2^31 - 1 elements of 8 bytes stay below 2^34.
        // Ten Int32 values need 40 remaining bytes.
        if (length < 0 || static_cast<uint64_t>(length) * static_cast<uint64_t>(size) > Remaining()) {
            Fail("array length " + std::to_string(length) + " exceeds the stream");
            return {};
        }
        object.elementType = static_cast<PrimitiveType>(primitive);
        object.values.reserve(static_cast<std::size_t>(length));
        for (int32_t i = 0; i < length && ok(); ++i) {
            object.values.push_back(Primitive(primitive));
        }
        // Bare values cannot contain other objects, so the array can be defined after they are
        // read.
        Define(id, std::move(object));
        return Value::Ref(id);
    }
    // An empty object holds the array's index and id while the elements are read, since they may
    // define objects themselves. The finished array then replaces it.
    const int32_t index = Define(id, Object{});
    Elements(object, length, depth);
    if (ok()) {
        m_graph.objects[static_cast<std::size_t>(index)] = std::move(object);
    }
    return Value::Ref(id);
}

// Libraries have their own id map, so a library and an object may share a number. A library must
// appear before the class record that names it.
void Reader::Library() {
    const int32_t id = Int32();
    std::string name = String();
    if (ok() && !m_libraries.emplace(id, std::move(name)).second) {
        Fail("library id " + std::to_string(id) + " defined twice");
    }
}

// Reads one complete record, nested ones included, and returns its value. Class and Array call
// back into this method with a greater depth.
Value Reader::Item(int depth, int32_t* nulls) {
    // Bounds the recursion and with it the stack. With the default of 64, depth 0 to 64 is read
    // and 65 fails.
    if (depth > m_limits.maxDepth) {
        Fail("records nested deeper than " + std::to_string(m_limits.maxDepth));
        return {};
    }
    while (ok()) {
        const std::size_t at = m_pos;
        const uint8_t record = Byte();
        if (!ok()) {
            return {};
        }
        switch (record) {
        case BinaryLibrary:
            Library();
            // This continues the while loop, not the switch, so a library record yields no value
            // and adds no depth.
            continue; // the record it precedes follows
        case ClassWithId:
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes:
            return Class(record, depth);
        case BinaryObjectString: {
            const int32_t id = Int32();
            Object s;
            s.kind = ObjectKind::String;
            s.text = String();
            Define(id, std::move(s));
            return Value::Ref(id);
        }
        case BinaryArray:
        case ArraySinglePrimitive:
        case ArraySingleObject:
        case ArraySingleString:
            return Array(record, depth);
        case MemberPrimitiveTyped:
            return Primitive(Byte());
        case MemberReference:
            // The id is not looked up yet, as the object it names may follow later in the stream.
            return Value::Ref(Int32());
        case ObjectNull:
            return {};
        case ObjectNullMultiple256:
        case ObjectNullMultiple: {
            // The two run records differ only in the width of their count: one byte or four.
            const int32_t n = record == ObjectNullMultiple256 ? Byte() : Int32();
            if (!ok()) {
                return {};
            }
            if (nulls == nullptr || n < 1) {
                // Back to the record's first byte, so the reported offset names the run and not
                // its end.
                m_pos = at;
                Fail(nulls == nullptr ? "null run outside an array" : "empty null run");
                return {};
            }
            *nulls = n;
            return {};
        }
        default:
            m_pos = at;
            Fail(record == 2 || record == 3 ? "class record without member types"
                                            : "unexpected record " + std::to_string(record));
            return {};
        }
    }
    return {};
}

// Turns the object id in a reference into an index, in the same field. It must run once per value,
// as a second pass would take the index for an id. The error carries no offset, because by now the
// position is at the end of the stream.
bool Reader::Resolve(Value& v) {
    if (!v.IsObject()) {
        return true;
    }
    const auto found = m_index.find(v.object);
    if (found == m_index.end()) {
        m_error = "reference to undefined object id " + std::to_string(v.object);
        return false;
    }
    v.object = found->second;
    return true;
}

// Reads the header, then the top-level records up to the end record, and then resolves the
// references. Meant for one call per Reader, since success moves the graph out. `error` is written
// only on failure.
std::optional<Graph> Reader::Run(std::string& error) {
    // Byte runs before ok() is tested, so an empty stream keeps its truncation error instead of
    // being called a wrong header.
    if (Byte() != SerializedStreamHeader && ok()) {
        m_pos = 0;
        Fail("stream does not start with a header");
    }
    // Kept until the end: the root may be any object in the stream, not just the first.
    const int32_t rootId = Int32();
    Int32(); // header id
    const int32_t major = Int32();
    const int32_t minor = Int32();
    if (ok() && (major != 1 || minor != 0)) {
        Fail("format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    bool ended = false;
    // Only an end record finishes the loop normally. A stream that stops without one fails in Byte
    // as truncated.
    while (ok() && !ended) {
        const std::size_t at = m_pos;
        const uint8_t record = Byte();
        if (!ok()) {
            break;
        }
        switch (record) {
        case MessageEnd:
            ended = true;
            break;
        case BinaryLibrary:
            Library();
            break;
        case ClassWithId:
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes:
        case BinaryObjectString:
        case BinaryArray:
        case ArraySinglePrimitive:
        case ArraySingleObject:
        case ArraySingleString:
            // Item reads the record code itself, so the byte taken here is given back. Its result
            // is dropped because Define has already stored the object under its id.
            m_pos = at;
            Item(0, nullptr);
            break;
        default:
            m_pos = at;
            Fail(record == 2 || record == 3 ? "class record without member types"
                                            : "unexpected top-level record " + std::to_string(record));
            break;
        }
    }
    if (ok() && Remaining() != 0) {
        Fail("bytes after the end record");
    }
    // All ids are known only now, so forward references and cycles resolve like any others.
    if (ok()) {
        for (Object& o : m_graph.objects) {
            for (Value& v : o.values) {
                if (!Resolve(v)) {
                    break;
                }
            }
            // The inner break leaves only the loop over one object's values; this one stops the
            // pass over the objects.
            if (!ok()) {
                break;
            }
        }
    }
    if (ok()) {
        m_graph.root = Value::Ref(rootId);
        // A header that names an id no record defined fails here, even if the records themselves
        // are well formed.
        Resolve(m_graph.root);
    }
    if (!ok()) {
        error = m_error;
        return std::nullopt;
    }
    return std::move(m_graph);
}

} // namespace

Value Value::Bool(bool v) {
    VOR_HOOK(&Value::Bool, v);
    Value r;
    r.kind = Kind::Primitive;
    r.primitive = PrimitiveType::Boolean;
    r.b = v;
    return r;
}

Value Value::Int32(int32_t v) {
    VOR_HOOK(&Value::Int32, v);
    Value r;
    r.kind = Kind::Primitive;
    r.primitive = PrimitiveType::Int32;
    // Widened with its sign into `i`, the same form in which the reader stores an Int32.
    r.i = v;
    return r;
}

Value Value::Single(float v) {
    VOR_HOOK(&Value::Single, v);
    Value r;
    r.kind = Kind::Primitive;
    r.primitive = PrimitiveType::Single;
    r.f = v;
    return r;
}

// Outside the reader the number is an index into Graph::objects, and nothing here checks its
// range. `primitive` keeps its default, but Is() tests the kind first and so answers false for a
// reference.
Value Value::Ref(int32_t objectIndex) {
    VOR_HOOK(&Value::Ref, objectIndex);
    Value r;
    r.kind = Kind::Object;
    r.object = objectIndex;
    return r;
}

// Compares the names in layout order, so the first of two equal names wins.
int Layout::Find(std::string_view name) const {
    VOR_HOOK(&Layout::Find, this, name);
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& Object::TypeName() const {
    VOR_HOOK(&Object::TypeName, this);
    // A static string, because the method returns a reference that must outlive the call.
    static const std::string none;
    return layout != nullptr ? layout->typeName : none;
}

const Value* Object::Get(std::string_view member) const {
    VOR_HOOK(&Object::Get, this, member);
    if (layout == nullptr) {
        return nullptr;
    }
    const int i = layout->Find(member);
    // The second test covers an object that holds fewer values than its layout has members. The
    // pointer leads into `values` and stays good only while that vector is unchanged.
    return i >= 0 && static_cast<std::size_t>(i) < values.size() ? &values[static_cast<std::size_t>(i)] : nullptr;
}

// The graph owns copies of its strings and values, so `bytes` need only live until this call
// returns.
std::optional<Graph> Read(std::span<const uint8_t> bytes, std::string& error, const ReadLimits& limits) {
    Reader reader(bytes, limits);
    return reader.Run(error);
}

} // namespace vor::nrbf
