#pragma once
// The system's own forgiving XML reader: elements, quoted attributes, text, CDATA, comments and
// processing instructions, in one pass, into tables of key -> value. The shape of the tree is
// what the readers of "setup.xml" and "AssetBundles.xml" rely on, quirks included: "_name" and
// "_text" keys, attributes under their own names, one list per child tag name, a value-less
// attribute before "/>" stored as true, no entity references, no tag matching.

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vor::XmlParser {

class XMLNode;
namespace detail {
class Arena;
class KeyIndex;
} // namespace detail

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

    int Count() const { return static_cast<int>(m_count); }
    // Null past the end.
    XMLNode* operator[](int index) const;

private:
    friend class XMLParser;
    friend class XMLNode;
    // Each item is a node pointer; the low bit marks a node the list owns outright (pushed by a
    // caller, freed with delete). Without it the node was read into the list's document and lives
    // in its memory: it is only destroyed in place.
    static constexpr std::uintptr_t kOwned = 1;
    static XMLNode* NodeOf(std::uintptr_t item) { return reinterpret_cast<XMLNode*>(item & ~kOwned); }

    void Destroy() noexcept;
    void Grow(detail::Arena* from);

    std::uintptr_t* m_items = nullptr;
    std::uint32_t m_count = 0;
    std::uint32_t m_capacity = 0;
    // The document whose memory holds the read nodes (and, while m_heapItems is false, m_items).
    detail::Arena* m_arena = nullptr;
    bool m_heapItems = false;
    bool m_holdsRef = false; // a list moved out of its document keeps the document alive
};

class XMLNode {
public:
    // A table value: text, the flag of a value-less attribute, a child list, or a node.
    using Value = std::variant<std::string, bool, XMLNodeList, std::unique_ptr<XMLNode>>;

    XMLNode() = default;
    ~XMLNode();
    XMLNode(const XMLNode&) = delete;
    XMLNode& operator=(const XMLNode&) = delete;

    // Replaces whatever the key held.
    void Set(std::string key, Value value);

    // Each lookup takes one key; null when the key is absent or holds another kind of value.
    XMLNodeList* GetNodeList(std::string_view key) const;
    XMLNode* GetNode(std::string_view key) const;
    const std::string* GetValue(std::string_view key) const;
    const Value* GetObject(std::string_view key) const;

    std::size_t Size() const { return m_size; }
    bool Contains(std::string_view key) const { return GetObject(key) != nullptr; }

    // A node read from a document lives in that document's memory, which goes when its last
    // owned node does; any node may still be freed at any time, on any thread.
    static void operator delete(XMLNode* node, std::destroying_delete_t) noexcept;

private:
    friend class XMLParser;
    friend class XMLNodeList;
    friend class detail::KeyIndex;

    // Text and flags stay as views into the document's copy until a lookup asks for the value,
    // which is then built once in the document's memory; lists read from it are values there too.
    enum Kind : std::uint32_t { kText, kFlag, kArenaValue, kHeapValue };
    struct Entry {
        const char* key;
        const char* text;
        mutable std::atomic<Value*> value;
        std::uint32_t keySize : 31;
        std::uint32_t ownsKey : 1;
        std::uint32_t textSize : 30;
        std::uint32_t kind : 2;
    };
    // Entries past the inline ones, in chunks that never move (a value stays put while others
    // are added). Keys are few per element, so a scan beats hashing them.
    struct Chunk {
        Chunk* next;
        std::uint32_t capacity;
        bool heap;
        Entry* Entries() { return reinterpret_cast<Entry*>(this + 1); }
    };
    static constexpr std::uint32_t kInline = 3;

    Entry* FindEntry(std::string_view key) const;
    // A new entry for a key not in the table; chunks come from the arena while reading.
    Entry& AppendEntry(detail::Arena* from);
    // Frees what an entry's value holds and leaves it empty.
    static void DropValue(Entry& e) noexcept;
    // Destroys the node (and frees it when owned) with its subtree, without recursing.
    static void Discard(XMLNode* node, bool owned) noexcept;
    const Value* Materialize(const Entry& e) const;
    void Touch() const;

    detail::Arena* m_arena = nullptr; // the document this node was read into, if any
    Chunk* m_more = nullptr;
    std::uint32_t m_size = 0;
    Entry m_inline[kInline];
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
