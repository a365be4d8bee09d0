#include "core/files/XMLParser.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>

namespace vor::XmlParser {

namespace detail {

// Tearing a tree down walks it with a list of the nodes still to destroy instead of the call
// stack, so a document nested a million deep goes like a flat one. The list is threaded
// through the nodes themselves (the text pointer of their first entry, which nothing reads
// once a node is doomed), and the documents whose last owner went meanwhile are freed after
// the walk, when none of their nodes is still on it.
struct Teardown {
    XMLNode* nodes = nullptr;
    Arena* arenas = nullptr;
    bool active = false;
};
thread_local Teardown t_teardown;

// The memory of one document: its text, its nodes, their tables and lists, carved in order while
// it is read and freed at once. It counts the nodes handed out as owners (the root, popped nodes,
// lists moved away), not every node, so a tree goes with one release. Destructors of the nodes
// inside only matter once something outside the document was hung on it (a built value, a set
// entry, a pushed node): until then a teardown walks nothing.
class Arena {
public:
    static Arena* Create() {
        void* raw = ::operator new(kFirstBlock);
        auto* block = static_cast<Block*>(raw);
        block->next = nullptr;
        auto* arena = new (block + 1) Arena;
        arena->m_blocks = block;
        arena->m_top = reinterpret_cast<char*>(arena + 1);
        arena->m_end = static_cast<char*>(raw) + kFirstBlock;
        arena->m_nextBlock = kFirstBlock * 2;
        return arena;
    }

    // Eight-byte aligned; anything large gets a block of its own.
    void* Carve(std::size_t size) {
        size = (size + 7) & ~std::size_t{7};
        if (static_cast<std::size_t>(m_end - m_top) < size) {
            return CarveSlow(size);
        }
        void* p = m_top;
        m_top += size;
        return p;
    }

    // After the reading, lookups on any thread may still carve (the values they build).
    void* CarveShared(std::size_t size) {
        std::lock_guard<std::mutex> lock(m_shared);
        return Carve(size);
    }

    void AddRef() { m_refs.fetch_add(1, std::memory_order_relaxed); }
    void Release() {
        if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            if (t_teardown.active) {
                m_nextFree = t_teardown.arenas; // nodes of it may still wait on the teardown list
                t_teardown.arenas = this;
                return;
            }
            Free();
        }
    }
    void Free() {
        Block* b = m_blocks;
        this->~Arena();
        while (b != nullptr) {
            Block* next = b->next;
            ::operator delete(b);
            b = next;
        }
    }
    Arena* m_nextFree = nullptr;

    void Touch() {
        if (!m_touched.load(std::memory_order_relaxed)) {
            m_touched.store(true, std::memory_order_relaxed);
        }
    }
    bool Touched() const { return m_touched.load(std::memory_order_relaxed); }

private:
    struct alignas(8) Block {
        Block* next;
    };
    static constexpr std::size_t kFirstBlock = 4 * 1024;
    static constexpr std::size_t kLargestBlock = 256 * 1024;

    void* CarveSlow(std::size_t size) {
        if (size > m_nextBlock / 2) {
            // Kept behind the current block, which stays the one carved from.
            auto* block = static_cast<Block*>(::operator new(sizeof(Block) + size));
            block->next = m_blocks->next;
            m_blocks->next = block;
            return block + 1;
        }
        auto* block = static_cast<Block*>(::operator new(m_nextBlock));
        block->next = m_blocks;
        m_blocks = block;
        m_top = reinterpret_cast<char*>(block + 1);
        m_end = reinterpret_cast<char*>(block) + m_nextBlock;
        m_nextBlock = std::min(m_nextBlock * 2, kLargestBlock);
        void* p = m_top;
        m_top += size;
        return p;
    }

    std::atomic<std::size_t> m_refs{1};
    std::atomic<bool> m_touched{false};
    std::mutex m_shared;
    Block* m_blocks = nullptr;
    char* m_top = nullptr;
    char* m_end = nullptr;
    std::size_t m_nextBlock = 0;
};

// The keys of the nodes that have many, while a document is read: the next attribute or child
// name of such a node is found by hashing instead of scanning every entry it has, so an
// element with a hundred thousand attributes reads in linear time. Small nodes are scanned.
class KeyIndex {
public:
    static constexpr std::uint32_t kFrom = 8;

    XMLNode::Entry* Find(const XMLNode* node, std::string_view key) const {
        if (node->m_size < kFrom) {
            return node->FindEntry(key);
        }
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Hash(node, key) & mask;; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (s.entry == nullptr) {
                return nullptr;
            }
            if (s.node == node && std::string_view(s.entry->key, s.entry->keySize) == key) {
                return s.entry;
            }
        }
    }

    // After `e` (its key set) was added to `node`.
    void Added(const XMLNode* node, XMLNode::Entry* e) {
        if (node->m_size < kFrom) {
            return;
        }
        if (node->m_size > kFrom) {
            Insert(node, e);
            return;
        }
        // The node just became large: every entry it has so far.
        std::uint32_t left = node->m_size;
        for (std::uint32_t i = 0; i < XMLNode::kInline && left != 0; ++i, --left) {
            Insert(node, const_cast<XMLNode::Entry*>(&node->m_inline[i]));
        }
        for (XMLNode::Chunk* c = node->m_more; c != nullptr && left != 0; c = c->next) {
            for (std::uint32_t i = 0; i < c->capacity && left != 0; ++i, --left) {
                Insert(node, &c->Entries()[i]);
            }
        }
    }

private:
    struct Slot {
        const XMLNode* node;
        XMLNode::Entry* entry;
    };

    static std::size_t Hash(const XMLNode* node, std::string_view key) {
        std::size_t h =
            std::hash<std::string_view>{}(key) ^ (reinterpret_cast<std::uintptr_t>(node) * 0x9E3779B97F4A7C15ull);
        return h ^ (h >> 31);
    }
    void Insert(const XMLNode* node, XMLNode::Entry* e) {
        if ((m_used + 1) * 4 > m_slots.size() * 3) {
            std::vector<Slot> old(std::max<std::size_t>(64, m_slots.size() * 2), Slot{nullptr, nullptr});
            old.swap(m_slots);
            m_used = 0;
            for (const Slot& s : old) {
                if (s.entry != nullptr) {
                    Place(s);
                }
            }
        }
        Place({node, e});
    }
    void Place(const Slot& slot) {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = Hash(slot.node, std::string_view(slot.entry->key, slot.entry->keySize)) & mask;
        while (m_slots[i].entry != nullptr) {
            i = (i + 1) & mask;
        }
        m_slots[i] = slot;
        ++m_used;
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

} // namespace detail

using detail::Arena;

// ---- lists

XMLNodeList::XMLNodeList() = default;

XMLNodeList::~XMLNodeList() { Destroy(); }

XMLNodeList::XMLNodeList(XMLNodeList&& other) noexcept
    : m_items(other.m_items), m_count(other.m_count), m_capacity(other.m_capacity), m_arena(other.m_arena),
      m_heapItems(other.m_heapItems), m_holdsRef(other.m_holdsRef) {
    if (m_arena != nullptr && !m_holdsRef) {
        m_arena->AddRef();
        m_holdsRef = true;
    }
    other.m_items = nullptr;
    other.m_count = other.m_capacity = 0;
    other.m_arena = nullptr;
    other.m_heapItems = other.m_holdsRef = false;
}

XMLNodeList& XMLNodeList::operator=(XMLNodeList&& other) noexcept {
    if (this != &other) {
        Destroy();
        new (this) XMLNodeList(std::move(other));
    }
    return *this;
}

void XMLNodeList::Destroy() noexcept {
    VOR_HOOK(&XMLNodeList::Destroy, this);
    if (m_arena == nullptr || m_arena->Touched()) {
        for (std::uint32_t i = 0; i < m_count; ++i) {
            if (XMLNode* node = NodeOf(m_items[i])) {
                XMLNode::Discard(node, (m_items[i] & kOwned) != 0);
            }
        }
        if (m_heapItems) {
            delete[] m_items;
        }
    }
    if (m_holdsRef) {
        m_arena->Release();
    }
    m_items = nullptr;
    m_count = m_capacity = 0;
    m_arena = nullptr;
    m_heapItems = m_holdsRef = false;
}

void XMLNodeList::Grow(Arena* from) {
    VOR_HOOK(&XMLNodeList::Grow, this, from);
    const std::uint32_t capacity = m_capacity == 0 ? 2 : m_capacity * 2; // most lists hold one or two
    auto* items = from != nullptr ? static_cast<std::uintptr_t*>(from->Carve(capacity * sizeof(std::uintptr_t)))
                                  : new std::uintptr_t[capacity];
    if (m_count != 0) {
        std::memcpy(items, m_items, m_count * sizeof(std::uintptr_t));
    }
    if (m_heapItems) {
        delete[] m_items;
    }
    m_items = items;
    m_capacity = capacity;
    m_heapItems = from == nullptr;
}

int XMLNodeList::Push(std::unique_ptr<XMLNode> node) {
    VOR_HOOK(&XMLNodeList::Push, this, std::move(node));
    if (m_arena != nullptr) {
        m_arena->Touch(); // an owned node (and maybe heap items) now hang on the document
    }
    if (m_count == m_capacity) {
        Grow(nullptr);
    }
    m_items[m_count++] = reinterpret_cast<std::uintptr_t>(node.release()) | kOwned;
    return Count();
}

std::unique_ptr<XMLNode> XMLNodeList::Pop() {
    VOR_HOOK(&XMLNodeList::Pop, this);
    VOR_FAIL_COND_V(m_count == 0, nullptr, "the list is empty");
    const std::uintptr_t item = m_items[--m_count];
    XMLNode* node = NodeOf(item);
    if (node != nullptr && !(item & kOwned)) {
        node->m_arena->AddRef(); // the caller now owns a node of the document
    }
    return std::unique_ptr<XMLNode>(node);
}

XMLNode* XMLNodeList::operator[](int index) const {
    return index >= 0 && static_cast<std::uint32_t>(index) < m_count ? NodeOf(m_items[index]) : nullptr;
}

// ---- nodes

namespace {
constexpr char kTextKey[] = "_text";
constexpr char kNameKey[] = "_name";
constexpr std::size_t kMaxDocument = std::size_t{1} << 30; // text sizes are kept in 30 bits
} // namespace

XMLNode::~XMLNode() {
    if (m_arena != nullptr && !m_arena->Touched()) {
        return; // nothing but the document's own memory, which goes with it
    }
    std::uint32_t left = m_size;
    auto drop = [](Entry& e) {
        DropValue(e);
        if (e.ownsKey) {
            delete[] e.key;
        }
    };
    for (std::uint32_t i = 0; i < left && i < kInline; ++i) {
        drop(m_inline[i]);
    }
    left -= std::min(left, kInline);
    for (Chunk* c = m_more; c != nullptr;) {
        const std::uint32_t n = std::min(left, c->capacity);
        for (std::uint32_t i = 0; i < n; ++i) {
            drop(c->Entries()[i]);
        }
        left -= n;
        Chunk* next = c->next;
        if (c->heap) {
            ::operator delete(c);
        }
        c = next;
    }
}

void XMLNode::operator delete(XMLNode* node, std::destroying_delete_t) noexcept {
    if (node == nullptr) {
        return;
    }
    Arena* arena = node->m_arena;
    node->~XMLNode();
    if (arena != nullptr) {
        arena->Release();
    } else {
        ::operator delete(node);
    }
}

void XMLNode::Discard(XMLNode* node, bool owned) noexcept {
    VOR_HOOK(&XMLNode::Discard, node, owned);
    detail::Teardown& t = detail::t_teardown;
    node->m_inline[0].text = reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(t.nodes) | owned);
    t.nodes = node;
    if (t.active) {
        return; // the walk below this one's caller takes it
    }
    t.active = true;
    while (t.nodes != nullptr) {
        XMLNode* next = t.nodes;
        const auto link = reinterpret_cast<std::uintptr_t>(next->m_inline[0].text);
        t.nodes = reinterpret_cast<XMLNode*>(link & ~std::uintptr_t{1});
        if (link & 1) {
            delete next;
        } else {
            next->~XMLNode();
        }
    }
    while (t.arenas != nullptr) {
        Arena* arena = t.arenas;
        t.arenas = arena->m_nextFree;
        arena->Free();
    }
    t.active = false;
}

void XMLNode::Touch() const {
    VOR_HOOK(&XMLNode::Touch, this);
    if (m_arena != nullptr) {
        m_arena->Touch();
    }
}

XMLNode::Entry* XMLNode::FindEntry(std::string_view key) const {
    VOR_HOOK(&XMLNode::FindEntry, this, key);
    auto match = [&key](const Entry& e) { return e.keySize == key.size() && std::string_view(e.key, e.keySize) == key; };
    std::uint32_t left = m_size;
    const std::uint32_t n = std::min(left, kInline);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (match(m_inline[i])) {
            return const_cast<Entry*>(&m_inline[i]);
        }
    }
    left -= n;
    for (Chunk* c = m_more; c != nullptr && left != 0; c = c->next) {
        const std::uint32_t k = std::min(left, c->capacity);
        for (std::uint32_t i = 0; i < k; ++i) {
            if (match(c->Entries()[i])) {
                return &c->Entries()[i];
            }
        }
        left -= k;
    }
    return nullptr;
}

XMLNode::Entry& XMLNode::AppendEntry(Arena* from) {
    VOR_HOOK(&XMLNode::AppendEntry, this, from);
    Entry* e;
    if (m_size < kInline) {
        e = &m_inline[m_size];
    } else {
        std::uint32_t at = m_size - kInline;
        Chunk** link = &m_more;
        while (*link != nullptr && at >= (*link)->capacity) {
            at -= (*link)->capacity;
            link = &(*link)->next;
        }
        if (*link == nullptr) {
            // The first overflow holds a typical element's attributes; later ones double.
            const std::uint32_t capacity = std::max<std::uint32_t>(5, m_size);
            const std::size_t bytes = sizeof(Chunk) + capacity * sizeof(Entry);
            void* raw = from != nullptr ? from->Carve(bytes) : ::operator new(bytes);
            *link = new (raw) Chunk{nullptr, capacity, from == nullptr};
            at = 0;
        }
        e = new ((*link)->Entries() + at) Entry;
    }
    e->key = nullptr;
    e->text = nullptr;
    e->value.store(nullptr, std::memory_order_relaxed);
    e->keySize = 0;
    e->ownsKey = 0;
    e->textSize = 0;
    e->kind = kText;
    ++m_size;
    return *e;
}

void XMLNode::DropValue(Entry& e) noexcept {
    VOR_HOOK(&XMLNode::DropValue, e);
    Value* v = e.value.load(std::memory_order_relaxed);
    if (v == nullptr) {
        return;
    }
    e.value.store(nullptr, std::memory_order_relaxed);
    if (auto* held = std::get_if<std::unique_ptr<XMLNode>>(v); held != nullptr && *held) {
        Discard(held->release(), true);
    }
    if (e.kind == kHeapValue) {
        delete v;
    } else {
        v->~Value(); // in the document's memory
    }
}

const XMLNode::Value* XMLNode::Materialize(const Entry& e) const {
    VOR_HOOK(&XMLNode::Materialize, this, e);
    Value* v = e.value.load(std::memory_order_acquire);
    if (v != nullptr || (e.kind != kText && e.kind != kFlag)) {
        return v;
    }
    // Built once, in the document's memory, on the first lookup that needs it (only read nodes
    // hold text and flags); readers on other threads may race to it.
    void* raw = m_arena->CarveShared(sizeof(Value));
    Value* fresh = e.kind == kText ? new (raw) Value(std::in_place_index<0>, e.text, e.textSize) : new (raw) Value(true);
    Touch();
    if (e.value.compare_exchange_strong(v, fresh, std::memory_order_acq_rel, std::memory_order_acquire)) {
        return fresh;
    }
    fresh->~Value();
    return v;
}

void XMLNode::Set(std::string key, Value value) {
    VOR_HOOK(&XMLNode::Set, this, std::move(key), std::move(value));
    auto fresh = std::make_unique<Value>(std::move(value));
    Touch();
    Entry* e = FindEntry(key);
    if (e != nullptr) {
        DropValue(*e);
    } else {
        VOR_FAIL_COND(key.size() >= (std::size_t{1} << 31), "the key is too long");
        std::unique_ptr<char[]> copy(key.empty() ? nullptr : new char[key.size()]);
        if (copy) {
            std::memcpy(copy.get(), key.data(), key.size());
        }
        e = &AppendEntry(nullptr);
        e->keySize = static_cast<std::uint32_t>(key.size());
        e->ownsKey = copy != nullptr;
        e->key = copy.release();
    }
    e->kind = kHeapValue;
    e->text = nullptr;
    e->textSize = 0;
    e->value.store(fresh.release(), std::memory_order_release);
}

const XMLNode::Value* XMLNode::GetObject(std::string_view key) const {
    VOR_HOOK(&XMLNode::GetObject, this, key);
    const Entry* e = FindEntry(key);
    return e != nullptr ? Materialize(*e) : nullptr;
}

XMLNodeList* XMLNode::GetNodeList(std::string_view key) const {
    VOR_HOOK(&XMLNode::GetNodeList, this, key);
    const Entry* e = FindEntry(key);
    if (e == nullptr || e->kind == kText || e->kind == kFlag) {
        return nullptr;
    }
    return std::get_if<XMLNodeList>(e->value.load(std::memory_order_acquire));
}

XMLNode* XMLNode::GetNode(std::string_view key) const {
    VOR_HOOK(&XMLNode::GetNode, this, key);
    const Entry* e = FindEntry(key);
    if (e == nullptr || e->kind == kText || e->kind == kFlag) {
        return nullptr;
    }
    auto* node = std::get_if<std::unique_ptr<XMLNode>>(e->value.load(std::memory_order_acquire));
    return node != nullptr ? node->get() : nullptr;
}

const std::string* XMLNode::GetValue(std::string_view key) const {
    VOR_HOOK(&XMLNode::GetValue, this, key);
    const Entry* e = FindEntry(key);
    if (e == nullptr || e->kind == kFlag) {
        return nullptr; // a value-less attribute reads as null text, and needs no value built
    }
    return std::get_if<std::string>(Materialize(*e));
}

namespace {

// The characters that end a run of name, attribute or CDATA characters.
struct Stops {
    bool hit[256] = {};
    constexpr explicit Stops(std::string_view chars) {
        for (char c : chars) {
            hit[static_cast<unsigned char>(c)] = true;
        }
    }
};
constexpr Stops kNameStops(" ><");
constexpr Stops kAttributeNameStops(" =>/<");
constexpr Stops kQuotedStops("\"'");
constexpr Stops kCDataStops("]<");

// Characters collected for a name, a value or a text: a view into the document's copy while they
// are one stretch of it, which is nearly always; a built string once a comment or an instruction
// splits them.
class Run {
public:
    void Append(const char* p, std::size_t n) {
        if (!m_spilled) {
            if (m_size == 0) {
                m_data = p;
                m_size = n;
                return;
            }
            if (m_data + m_size == p) {
                m_size += n;
                return;
            }
            m_buffer.assign(m_data, m_size);
            m_spilled = true;
        }
        m_buffer.append(p, n);
    }
    bool Empty() const { return m_spilled ? m_buffer.empty() : m_size == 0; }
    char First() const { return m_spilled ? m_buffer[0] : m_data[0]; }
    void Clear() {
        m_size = 0;
        if (m_spilled) {
            m_spilled = false;
            m_buffer.clear();
        }
    }
    // Characters that stay as long as the document does.
    std::string_view Keep(Arena& arena) const {
        if (!m_spilled) {
            return {m_data, m_size};
        }
        char* copy = static_cast<char*>(arena.Carve(m_buffer.size()));
        std::memcpy(copy, m_buffer.data(), m_buffer.size());
        return {copy, m_buffer.size()};
    }

private:
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_spilled = false;
    std::string m_buffer;
};

// Appends content[i] and the characters after it up to (not including) the next stop, and
// returns the index of the last appended. The stops are every character that may change the
// state where the run is collected; the loop looks at each of them anew.
std::size_t AppendRun(std::string_view content, std::size_t i, Run& out, const Stops& stops) {
    std::size_t end = i + 1;
    while (end < content.size() && !stops.hit[static_cast<unsigned char>(content[end])]) {
        ++end;
    }
    out.Append(content.data() + i, end - i);
    return end - 1;
}

} // namespace

std::unique_ptr<XMLNode> XMLParser::Parse(std::string_view source) {
    VOR_HOOK(&XMLParser::Parse, this, source);
    VOR_FAIL_COND_V(source.size() >= kMaxDocument, nullptr, "the document is too large");
    Arena& arena = *Arena::Create();
    auto newNode = [&arena] {
        auto* node = new (arena.Carve(sizeof(XMLNode))) XMLNode;
        node->m_arena = &arena;
        return node;
    };
    // The root holds the document: if anything below throws, it takes the document with it.
    std::unique_ptr<XMLNode> root(newNode());
    auto setEntry = [](XMLNode::Entry& e, XMLNode::Kind kind, std::string_view text) {
        XMLNode::DropValue(e);
        e.kind = kind;
        e.text = text.data();
        e.textSize = static_cast<std::uint32_t>(text.size());
    };
    detail::KeyIndex keys;
    auto appendEntry = [&arena, &keys](XMLNode* node, std::string_view key) -> XMLNode::Entry& {
        XMLNode::Entry& e = node->AppendEntry(&arena);
        e.key = key.data();
        e.keySize = static_cast<std::uint32_t>(key.size());
        keys.Added(node, &e);
        return e;
    };
    // Every node read here has "_text" first, and entries never move or change key.
    auto setText = [&](XMLNode* node, std::string_view text) { setEntry(node->m_inline[0], XMLNode::kText, text); };
    appendEntry(root.get(), kTextKey).text = "";

    // The reading works on the document's own copy, so that names and texts can point into it.
    char* copy = static_cast<char*>(arena.Carve(source.size()));
    if (!source.empty()) {
        std::memcpy(copy, source.data(), source.size());
    }
    const std::string_view content(copy, source.size());

    bool inMeta = false, inComment = false, inCDATA = false, inElement = false;
    bool collectName = false, collectAttName = false, collectAttValue = false, quoted = false;
    Run nodeName, attName, attValue, text;
    std::size_t commentEnd = 0, nextMeta = 0;
    bool commentEndKnown = false, metaKnown = false;
    XMLNode* current = root.get();
    // The chain of ancestors of `current`: nodes live in the document and only the current
    // node's own table is ever changed, so none of these can go away while listed.
    std::vector<XMLNode*> parents;

    auto storeAttribute = [&](bool flag) {
        const std::string_view key = attName.Keep(arena);
        const std::string_view value = flag ? std::string_view() : attValue.Keep(arena);
        XMLNode::Entry* e = keys.Find(current, key);
        if (e == nullptr) {
            e = &appendEntry(current, key);
        }
        setEntry(*e, flag ? XMLNode::kFlag : XMLNode::kText, value.data() != nullptr ? value : std::string_view(""));
    };
    auto leaveElement = [&] {
        inElement = collectName = collectAttName = collectAttValue = quoted = false;
        attName.Clear();
        attValue.Clear();
    };
    auto popParent = [&](std::size_t at) -> bool {
        if (parents.empty()) {
            VOR_ERROR("closing tag with no open element at offset " + std::to_string(at));
            return false;
        }
        current = parents.back();
        parents.pop_back();
        return true;
    };
    auto openElement = [&] {
        const std::string_view name = nodeName.Keep(arena);
        XMLNode* node = newNode();
        appendEntry(node, kTextKey).text = "";
        XMLNode::Entry& nameEntry = appendEntry(node, kNameKey);
        nameEntry.text = name.data();
        nameEntry.textSize = static_cast<std::uint32_t>(name.size());

        XMLNode::Entry* slot = keys.Find(current, name);
        XMLNodeList* list = nullptr;
        if (slot != nullptr && (slot->kind == XMLNode::kArenaValue || slot->kind == XMLNode::kHeapValue)) {
            list = std::get_if<XMLNodeList>(slot->value.load(std::memory_order_relaxed));
        }
        if (list == nullptr) {
            if (slot == nullptr) {
                slot = &appendEntry(current, name);
            }
            auto* value = new (arena.Carve(sizeof(XMLNode::Value))) XMLNode::Value(std::in_place_type<XMLNodeList>);
            list = &std::get<XMLNodeList>(*value);
            list->m_arena = &arena;
            setEntry(*slot, XMLNode::kArenaValue, {});
            slot->value.store(value, std::memory_order_relaxed);
        }
        if (list->m_count == list->m_capacity) {
            list->Grow(&arena);
        }
        list->m_items[list->m_count++] = reinterpret_cast<std::uintptr_t>(node);
        parents.push_back(current);
        current = node;
    };
    const std::size_t n = content.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = content[i];
        const char next = i + 1 < n ? content[i + 1] : '~';
        const char next2 = i + 2 < n ? content[i + 2] : '~';

        if (inMeta) {
            if (c == QMARK && next == GT) {
                inMeta = false;
                ++i;
            }
            continue;
        }
        if (!quoted && c == LT && next == QMARK) {
            inMeta = true;
            continue;
        }
        if (inComment) {
            // The comment ends at the first "-->" whose first dash is at or after the previous
            // character, unless a "<?" before it opens an instruction first (that rule comes first).
            // Both places are remembered until the reading passes them, so many comments or many
            // instructions in one comment do not search the rest of the text again each time.
            if (!commentEndKnown || commentEnd < i - 1) {
                commentEnd = content.find("-->", i - 1);
                commentEndKnown = true;
            }
            if (!metaKnown || nextMeta < i) {
                nextMeta = content.find("<?", i);
                metaKnown = true;
            }
            const std::size_t end = commentEnd;
            const std::size_t meta = nextMeta;
            if (meta < end) {
                i = meta - 1;
                continue;
            }
            if (end == std::string_view::npos) {
                break;
            }
            inComment = false;
            i = end + 2;
            continue;
        }
        if (!quoted && c == LT && next == EXCLAMATION) {
            if (n - i > 9 && content.compare(i, 9, "<![CDATA[") == 0) {
                inCDATA = true;
                i += 8;
            } else {
                inComment = true;
            }
            continue;
        }
        if (inCDATA) {
            if (c == SQR && next == SQR && next2 == GT) {
                inCDATA = false;
                i += 2;
            } else {
                i = AppendRun(content, i, text, kCDataStops);
            }
            continue;
        }
        if (!inElement) {
            if (c == LT) {
                inElement = true;
                collectName = true;
            } else {
                // Plain text runs up to the next "<", the only character that changes state here.
                std::size_t end = content.find(LT, i);
                if (end == std::string_view::npos) {
                    end = n;
                }
                text.Append(content.data() + i, end - i);
                i = end - 1;
            }
            continue;
        }
        if (collectName) {
            if (c != SPACE && c != GT) {
                i = AppendRun(content, i, nodeName, kNameStops);
                continue;
            }
            collectName = false;
            if (c == GT) {
                inElement = false;
            }
            if (nodeName.Empty()) {
                nodeName.Append(content.data() + i, 1);
                continue;
            }
            if (nodeName.First() == SLASH) {
                if (!text.Empty()) {
                    setText(current, text.Keep(arena));
                }
                text.Clear();
                nodeName.Clear();
                if (!popParent(i)) {
                    return nullptr;
                }
            } else {
                if (!text.Empty()) {
                    setText(current, text.Keep(arena));
                    text.Clear();
                }
                openElement();
                nodeName.Clear();
            }
            if (!inElement) {
                leaveElement();
            }
            continue;
        }
        // After the element's name: attributes and the end of the tag.
        if (!quoted && c == SLASH && next == GT) {
            if (!attName.Empty()) {
                storeAttribute(attValue.Empty());
            }
            ++i;
            leaveElement();
            if (!popParent(i)) {
                return nullptr;
            }
            continue;
        }
        if (!quoted && c == GT) {
            if (!attName.Empty()) {
                storeAttribute(false);
            }
            leaveElement();
            continue;
        }
        if (collectAttName) {
            if (c == SPACE || c == EQUALS) {
                collectAttName = false;
                collectAttValue = true;
            } else {
                i = AppendRun(content, i, attName, kAttributeNameStops);
            }
        } else if (collectAttValue) {
            if (c == QUOTE || c == QUOTE2) {
                if (quoted) {
                    storeAttribute(false);
                    collectAttValue = quoted = false;
                    attName.Clear();
                    attValue.Clear();
                } else {
                    quoted = true;
                }
            } else if (quoted) {
                i = AppendRun(content, i, attValue, kQuotedStops);
            } else if (c == SPACE) {
                storeAttribute(false);
                collectAttValue = false;
                attName.Clear();
                attValue.Clear();
            }
        } else if (c != SPACE) {
            collectAttName = true;
            attName.Clear();
            attName.Append(content.data() + i, 1);
            attValue.Clear();
            quoted = false;
        }
    }
    VOR_FAIL_COND_V(inElement, nullptr, "input ends inside a tag");
    return root;
}

} // namespace vor::XmlParser
