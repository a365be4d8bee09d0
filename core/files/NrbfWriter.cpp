// The graph writer, in the order the platform's own serializer uses: the root record first,
// strings inline at their first use, every other object behind a reference and written at
// the top level after the record that first named it.

#include "core/files/Nrbf.h"

#include <cstring>
#include <deque>
#include <unordered_map>

namespace vor::nrbf {

namespace {

class Writer {
public:
    explicit Writer(const Graph& graph) : m_graph(graph), m_written(graph.objects.size(), false) {}

    std::vector<uint8_t> Run();

private:
    static int32_t Id(int32_t index) { return index + 1; }
    void Byte(uint8_t b) { m_out.push_back(b); }
    void Int32(int32_t v) { Little(static_cast<uint32_t>(v), 4); }
    void Little(uint64_t v, int size) {
        for (int i = 0; i < size; ++i) {
            m_out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    }
    void String(std::string_view s) {
        auto length = static_cast<uint32_t>(s.size());
        do {
            uint8_t group = length & 0x7F;
            length >>= 7;
            if (length != 0) {
                group |= 0x80;
            }
            m_out.push_back(group);
        } while (length != 0);
        m_out.insert(m_out.end(), s.begin(), s.end());
    }
    void Primitive(const Value& v);
    int32_t LibraryId(const std::string& name);
    void Object(int32_t index);
    void Item(const Value& v);
    void Elements(const std::vector<Value>& values);

    const Graph& m_graph;
    std::vector<bool> m_written;
    std::deque<int32_t> m_pending;
    std::vector<std::pair<const Layout*, int32_t>> m_layouts; // layout -> id of its first record
    std::unordered_map<std::string, int32_t> m_libraries;
    std::vector<uint8_t> m_out;
};

void Writer::Primitive(const Value& v) {
    switch (v.primitive) {
    case PrimitiveType::Boolean:
        Byte(v.b ? 1 : 0);
        break;
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        Little(static_cast<uint64_t>(v.i), 1);
        break;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        Little(static_cast<uint64_t>(v.i), 2);
        break;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
        Little(static_cast<uint64_t>(v.i), 4);
        break;
    case PrimitiveType::Single: {
        uint32_t bits;
        std::memcpy(&bits, &v.f, 4);
        Little(bits, 4);
        break;
    }
    case PrimitiveType::Double: {
        uint64_t bits;
        std::memcpy(&bits, &v.d, 8);
        Little(bits, 8);
        break;
    }
    default:
        Little(v.u, 8);
        break;
    }
}

int32_t Writer::LibraryId(const std::string& name) {
    const auto found = m_libraries.find(name);
    if (found != m_libraries.end()) {
        return found->second;
    }
    // Library ids sit above every object id.
    const auto id = static_cast<int32_t>(m_graph.objects.size() + 1 + m_libraries.size());
    m_libraries.emplace(name, id);
    Byte(12);
    Int32(id);
    String(name);
    return id;
}

void Writer::Item(const Value& v) {
    if (v.IsNull()) {
        Byte(10);
    } else if (v.kind == Value::Kind::Primitive) {
        Byte(8);
        Byte(static_cast<uint8_t>(v.primitive));
        Primitive(v);
    } else if (m_graph.objects[static_cast<std::size_t>(v.object)].kind == ObjectKind::String &&
               !m_written[static_cast<std::size_t>(v.object)]) {
        Object(v.object);
    } else {
        Byte(9);
        Int32(Id(v.object));
        if (!m_written[static_cast<std::size_t>(v.object)]) {
            m_written[static_cast<std::size_t>(v.object)] = true; // queued once
            m_pending.push_back(v.object);
        }
    }
}

void Writer::Elements(const std::vector<Value>& values) {
    for (std::size_t i = 0; i < values.size();) {
        if (values[i].IsNull()) {
            std::size_t run = 1;
            while (i + run < values.size() && values[i + run].IsNull()) {
                ++run;
            }
            if (run == 1) {
                Byte(10);
            } else if (run < 256) {
                Byte(13);
                Byte(static_cast<uint8_t>(run));
            } else {
                Byte(14);
                Int32(static_cast<int32_t>(run));
            }
            i += run;
        } else {
            Item(values[i]);
            ++i;
        }
    }
}

void Writer::Object(int32_t index) {
    m_written[static_cast<std::size_t>(index)] = true;
    const nrbf::Object& o = m_graph.objects[static_cast<std::size_t>(index)];
    const int32_t id = Id(index);
    switch (o.kind) {
    case ObjectKind::String:
        Byte(6);
        Int32(id);
        String(o.text);
        return;
    case ObjectKind::PrimitiveArray:
        Byte(15);
        Int32(id);
        Int32(static_cast<int32_t>(o.values.size()));
        Byte(static_cast<uint8_t>(o.elementType));
        for (const Value& v : o.values) {
            Primitive(v);
        }
        return;
    case ObjectKind::ObjectArray:
    case ObjectKind::StringArray:
        Byte(o.kind == ObjectKind::ObjectArray ? 16 : 17);
        Int32(id);
        Int32(static_cast<int32_t>(o.values.size()));
        Elements(o.values);
        return;
    case ObjectKind::ClassArray: {
        const int32_t lib = o.elementClass.binaryType == BinaryType::Class ? LibraryId(o.elementClass.libraryName) : 0;
        Byte(7);
        Int32(id);
        Byte(0); // single
        Int32(1);
        Int32(static_cast<int32_t>(o.values.size()));
        Byte(static_cast<uint8_t>(o.elementClass.binaryType));
        String(o.elementClass.className);
        if (o.elementClass.binaryType == BinaryType::Class) {
            Int32(lib);
        }
        Elements(o.values);
        return;
    }
    case ObjectKind::Class:
        break;
    }
    const Layout& layout = *o.layout;
    int32_t earlier = 0;
    for (const auto& [known, firstId] : m_layouts) {
        if (known == &layout || *known == layout) {
            earlier = firstId;
            break;
        }
    }
    if (earlier != 0) {
        Byte(1);
        Int32(id);
        Int32(earlier);
    } else {
        // Libraries of the class and of its member types come before the record.
        const int32_t lib = layout.libraryName.empty() ? 0 : LibraryId(layout.libraryName);
        std::vector<int32_t> memberLibs;
        for (const Member& m : layout.members) {
            memberLibs.push_back(m.type.binaryType == BinaryType::Class ? LibraryId(m.type.libraryName) : 0);
        }
        m_layouts.emplace_back(&layout, id);
        Byte(layout.libraryName.empty() ? 4 : 5);
        Int32(id);
        String(layout.typeName);
        Int32(static_cast<int32_t>(layout.members.size()));
        for (const Member& m : layout.members) {
            String(m.name);
        }
        for (const Member& m : layout.members) {
            Byte(static_cast<uint8_t>(m.type.binaryType));
        }
        for (std::size_t i = 0; i < layout.members.size(); ++i) {
            const MemberType& t = layout.members[i].type;
            if (t.binaryType == BinaryType::Primitive || t.binaryType == BinaryType::PrimitiveArray) {
                Byte(static_cast<uint8_t>(t.primitive));
            } else if (t.binaryType == BinaryType::SystemClass || t.binaryType == BinaryType::Class) {
                String(t.className);
                if (t.binaryType == BinaryType::Class) {
                    Int32(memberLibs[i]);
                }
            }
        }
        if (lib != 0) {
            Int32(lib);
        }
    }
    for (std::size_t i = 0; i < layout.members.size() && i < o.values.size(); ++i) {
        if (layout.members[i].type.binaryType == BinaryType::Primitive) {
            Primitive(o.values[i]);
        } else {
            Item(o.values[i]);
        }
    }
}

std::vector<uint8_t> Writer::Run() {
    Byte(0);
    Int32(m_graph.root.IsObject() ? Id(m_graph.root.object) : 0);
    Int32(-1); // no header objects
    Int32(1);
    Int32(0);
    if (m_graph.root.IsObject()) {
        Object(m_graph.root.object);
    }
    while (!m_pending.empty()) {
        const int32_t next = m_pending.front();
        m_pending.pop_front();
        Object(next);
    }
    Byte(11);
    return std::move(m_out);
}

} // namespace

std::vector<uint8_t> Write(const Graph& graph) {
    Writer writer(graph);
    return writer.Run();
}

} // namespace vor::nrbf
