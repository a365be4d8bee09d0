#pragma once
// The system's own forgiving XML reader: elements, quoted attributes, text, CDATA, comments and
// processing instructions, in one pass, into tables of key -> value. The shape of the tree is
// what the readers of "setup.xml" and "AssetBundles.xml" rely on, quirks included: "_name" and
// "_text" keys, attributes under their own names, one list per child tag name, a value-less
// attribute before "/>" stored as true, no entity references, no tag matching.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vor::XmlParser {

class XMLNode;

// Child elements of one tag name, in document order.
class XMLNodeList {
public:
    XMLNodeList();
    ~XMLNodeList();
    XMLNodeList(XMLNodeList&&) noexcept;
    XMLNodeList& operator=(XMLNodeList&&) noexcept;

    // Appends and returns the new count.
    int Push(std::unique_ptr<XMLNode> node);
    // Removes and returns the last node; an empty list gives null and an error line.
    std::unique_ptr<XMLNode> Pop();

    int Count() const { return static_cast<int>(m_nodes.size()); }
    // Null past the end.
    XMLNode* operator[](int index) const;

private:
    std::vector<std::unique_ptr<XMLNode>> m_nodes;
};

class XMLNode {
public:
    // A table value: text, the flag of a value-less attribute, a child list, or a node.
    using Value = std::variant<std::string, bool, XMLNodeList, std::unique_ptr<XMLNode>>;

    // Replaces whatever the key held.
    void Set(std::string key, Value value);

    // Each lookup takes one key; null when the key is absent or holds another kind of value.
    XMLNodeList* GetNodeList(std::string_view key) const;
    XMLNode* GetNode(std::string_view key) const;
    const std::string* GetValue(std::string_view key) const;
    const Value* GetObject(std::string_view key) const;

    std::size_t Size() const { return m_size; }
    bool Contains(std::string_view key) const { return GetObject(key) != nullptr; }

    // Nodes made while a document is read come from that document's blocks, a few
    // allocations for the whole tree; any node may still be freed at any time.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

private:
    friend class XMLParser;
    struct Entry {
        std::string key;
        Value value;
    };
    // The table, in chunks that never move (a value stays put while others are added): the
    // first inline, which holds a typical element whole, the rest chained. Keys are few per
    // element, so a scan beats hashing them.
    struct Chunk {
        static constexpr std::size_t kEntries = 4;
        Entry entries[kEntries];
        std::unique_ptr<Chunk> next;

        static void* operator new(std::size_t size) { return XMLNode::operator new(size); }
        static void operator delete(void* p) noexcept { XMLNode::operator delete(p); }
    };

    Value* Find(std::string_view key);
    // Stores under a key that is not in the table.
    Value& Append(std::string_view key, Value value);
    Value& Assign(std::string_view key, Value value);

    Chunk m_first;
    std::size_t m_size = 0;
};

class XMLParser {
public:
    static constexpr char LT = '<';
    static constexpr char GT = '>';
    static constexpr char SPACE = ' ';
    static constexpr char QUOTE = '"';
    static constexpr char QUOTE2 = '\'';
    static constexpr char SLASH = '/';
    static constexpr char QMARK = '?';
    static constexpr char EQUALS = '=';
    static constexpr char EXCLAMATION = '!';
    static constexpr char DASH = '-';
    static constexpr char SQR = ']';

    // The root node of the text (no "_name"; top-level elements are its children). Malformed
    // input (a closing tag with no open element, input that ends inside a tag) gives null and
    // an error line. Unclosed elements at the end are left open.
    std::unique_ptr<XMLNode> Parse(std::string_view content);
};

} // namespace vor::XmlParser
