#include "core/files/XMLParser.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <atomic>
#include <new>

namespace vor::XmlParser {

namespace {

// A block of node memory, carved in order by one reading. It counts the nodes in it plus one
// for the reading that carves it, and goes when the count falls to zero, so nodes may outlive
// their document and be freed on any thread.
struct Block {
    static constexpr std::size_t kBytes = 60 * 1024; // stays below the C library's mmap threshold
    std::atomic<std::size_t> refs{1};
    std::size_t used = 0;
    alignas(std::max_align_t) unsigned char data[kBytes];

    void Release() {
        if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            this->~Block();
            ::operator delete(this);
        }
    }
};

// Each piece starts with the block it came from (null: the ordinary heap).
struct alignas(std::max_align_t) Header {
    Block* block;
};

// The blocks of the reading running on this thread, if any.
class Arena {
public:
    Arena() : m_outer(t_current) { t_current = this; }
    ~Arena() {
        t_current = m_outer;
        if (m_block != nullptr) {
            m_block->Release();
        }
    }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    static Arena* Current() { return t_current; }

    // Null when the piece does not fit a block, or there is no memory for one.
    void* Carve(std::size_t size) {
        const std::size_t need = (sizeof(Header) + size + alignof(std::max_align_t) - 1) &
                                 ~(alignof(std::max_align_t) - 1);
        if (need > Block::kBytes) {
            return nullptr;
        }
        if (m_block == nullptr || m_block->used + need > Block::kBytes) {
            void* raw = ::operator new(sizeof(Block), std::nothrow);
            if (raw == nullptr) {
                return nullptr;
            }
            if (m_block != nullptr) {
                m_block->Release();
            }
            m_block = new (raw) Block; // not value-initialised: the data stays unwritten until carved
        }
        auto* header = reinterpret_cast<Header*>(m_block->data + m_block->used);
        m_block->used += need;
        m_block->refs.fetch_add(1, std::memory_order_relaxed);
        header->block = m_block;
        return header + 1;
    }

private:
    static thread_local Arena* t_current;
    Arena* m_outer;
    Block* m_block = nullptr;
};

thread_local Arena* Arena::t_current = nullptr;

} // namespace

void* XMLNode::operator new(std::size_t size) {
    if (Arena* arena = Arena::Current()) {
        if (void* p = arena->Carve(size)) {
            return p;
        }
    }
    auto* header = static_cast<Header*>(::operator new(sizeof(Header) + size));
    header->block = nullptr;
    return header + 1;
}

void XMLNode::operator delete(void* p) noexcept {
    if (p == nullptr) {
        return;
    }
    Header* header = static_cast<Header*>(p) - 1;
    if (header->block != nullptr) {
        header->block->Release();
    } else {
        ::operator delete(header);
    }
}

XMLNodeList::XMLNodeList() = default;
XMLNodeList::~XMLNodeList() = default;
XMLNodeList::XMLNodeList(XMLNodeList&&) noexcept = default;
XMLNodeList& XMLNodeList::operator=(XMLNodeList&&) noexcept = default;

int XMLNodeList::Push(std::unique_ptr<XMLNode> node) {
    VOR_HOOK(&XMLNodeList::Push, this, std::move(node));
    if (m_nodes.capacity() == 0) {
        m_nodes.reserve(2); // most lists hold one or two nodes: room for two at once
    }
    m_nodes.push_back(std::move(node));
    return Count();
}

std::unique_ptr<XMLNode> XMLNodeList::Pop() {
    VOR_HOOK(&XMLNodeList::Pop, this);
    VOR_FAIL_COND_V(m_nodes.empty(), nullptr, "the list is empty");
    std::unique_ptr<XMLNode> last = std::move(m_nodes.back());
    m_nodes.pop_back();
    return last;
}

XMLNode* XMLNodeList::operator[](int index) const {
    return index >= 0 && index < Count() ? m_nodes[static_cast<std::size_t>(index)].get() : nullptr;
}

void XMLNode::Set(std::string key, Value value) {
    VOR_HOOK(&XMLNode::Set, this, std::move(key), std::move(value));
    Assign(key, std::move(value));
}

XMLNode::Value* XMLNode::Find(std::string_view key) {
    std::size_t left = m_size;
    for (Chunk* chunk = &m_first; chunk != nullptr && left != 0; chunk = chunk->next.get()) {
        const std::size_t n = left < Chunk::kEntries ? left : Chunk::kEntries;
        for (std::size_t i = 0; i < n; ++i) {
            if (chunk->entries[i].key == key) {
                return &chunk->entries[i].value;
            }
        }
        left -= n;
    }
    return nullptr;
}

XMLNode::Value& XMLNode::Append(std::string_view key, Value value) {
    Chunk* chunk = &m_first;
    std::size_t at = m_size;
    while (at >= Chunk::kEntries) {
        if (!chunk->next) {
            chunk->next = std::make_unique<Chunk>();
        }
        chunk = chunk->next.get();
        at -= Chunk::kEntries;
    }
    Entry& e = chunk->entries[at];
    e.key.assign(key);
    e.value = std::move(value);
    ++m_size;
    return e.value;
}

XMLNode::Value& XMLNode::Assign(std::string_view key, Value value) {
    if (Value* v = Find(key)) {
        *v = std::move(value);
        return *v;
    }
    return Append(key, std::move(value));
}

const XMLNode::Value* XMLNode::GetObject(std::string_view key) const {
    VOR_HOOK(&XMLNode::GetObject, this, key);
    return const_cast<XMLNode*>(this)->Find(key);
}

XMLNodeList* XMLNode::GetNodeList(std::string_view key) const {
    VOR_HOOK(&XMLNode::GetNodeList, this, key);
    Value* v = const_cast<XMLNode*>(this)->Find(key);
    return v ? std::get_if<XMLNodeList>(v) : nullptr;
}

XMLNode* XMLNode::GetNode(std::string_view key) const {
    VOR_HOOK(&XMLNode::GetNode, this, key);
    Value* v = const_cast<XMLNode*>(this)->Find(key);
    auto* node = v ? std::get_if<std::unique_ptr<XMLNode>>(v) : nullptr;
    return node ? node->get() : nullptr;
}

const std::string* XMLNode::GetValue(std::string_view key) const {
    VOR_HOOK(&XMLNode::GetValue, this, key);
    const Value* v = GetObject(key);
    return v ? std::get_if<std::string>(v) : nullptr;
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

// Appends content[i] and the characters after it up to (not including) the next stop, and
// returns the index of the last appended. The stops are every character that may change the
// state where the run is collected; the loop looks at each of them anew.
std::size_t AppendRun(std::string_view content, std::size_t i, std::string& out, const Stops& stops) {
    std::size_t end = i + 1;
    while (end < content.size() && !stops.hit[static_cast<unsigned char>(content[end])]) {
        ++end;
    }
    out.append(content.data() + i, end - i);
    return end - 1;
}

} // namespace

std::unique_ptr<XMLNode> XMLParser::Parse(std::string_view content) {
    VOR_HOOK(&XMLParser::Parse, this, content);
    Arena arena;
    auto root = std::make_unique<XMLNode>();
    root->Append("_text", std::string());

    bool inMeta = false, inComment = false, inCDATA = false, inElement = false;
    bool collectName = false, collectAttName = false, collectAttValue = false, quoted = false;
    std::string nodeName, attName, attValue, text;
    XMLNode* current = root.get();
    // The chain of ancestors of `current`: nodes are owned by their parents' lists, and only the
    // current node's own table is ever changed, so none of these can go away while listed.
    std::vector<XMLNode*> parents;

    // The text goes into the table whole; `text` is cleared after each use anyway.
    auto setText = [&](XMLNode* node) { node->Assign("_text", std::move(text)); };
    auto storeAttribute = [&](XMLNode::Value value) { current->Assign(attName, std::move(value)); };
    auto leaveElement = [&] {
        inElement = collectName = collectAttName = collectAttValue = quoted = false;
        attName.clear();
        attValue.clear();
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
            std::size_t end = content.find("-->", i - 1);
            std::size_t meta = content.find("<?", i);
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
                text.append(content.substr(i, end - i));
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
            if (nodeName.empty()) {
                nodeName.push_back(c);
                continue;
            }
            if (nodeName[0] == SLASH) {
                if (!text.empty()) {
                    setText(current);
                }
                text.clear();
                nodeName.clear();
                if (!popParent(i)) {
                    return nullptr;
                }
            } else {
                if (!text.empty()) {
                    setText(current);
                    text.clear();
                }
                auto node = std::make_unique<XMLNode>();
                node->Append("_text", std::string());
                node->Append("_name", nodeName);
                XMLNode* opened = node.get();
                XMLNode::Value* slot = current->Find(nodeName);
                if (!slot || !std::holds_alternative<XMLNodeList>(*slot)) {
                    slot = &current->Assign(nodeName, XMLNodeList());
                }
                std::get<XMLNodeList>(*slot).Push(std::move(node));
                parents.push_back(current);
                current = opened;
                nodeName.clear();
            }
            if (!inElement) {
                leaveElement();
            }
            continue;
        }
        // After the element's name: attributes and the end of the tag.
        if (!quoted && c == SLASH && next == GT) {
            if (!attName.empty()) {
                if (attValue.empty()) {
                    storeAttribute(true);
                } else {
                    storeAttribute(attValue);
                }
            }
            ++i;
            leaveElement();
            if (!popParent(i)) {
                return nullptr;
            }
            continue;
        }
        if (!quoted && c == GT) {
            if (!attName.empty()) {
                storeAttribute(attValue);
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
                    storeAttribute(attValue);
                    collectAttValue = quoted = false;
                    attName.clear();
                    attValue.clear();
                } else {
                    quoted = true;
                }
            } else if (quoted) {
                i = AppendRun(content, i, attValue, kQuotedStops);
            } else if (c == SPACE) {
                storeAttribute(attValue);
                collectAttValue = false;
                attName.clear();
                attValue.clear();
            }
        } else if (c != SPACE) {
            collectAttName = true;
            attName.assign(1, c);
            attValue.clear();
            quoted = false;
        }
    }
    VOR_FAIL_COND_V(inElement, nullptr, "input ends inside a tag");
    return root;
}

} // namespace vor::XmlParser
