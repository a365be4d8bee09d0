#include "core/files/XMLParser.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::XmlParser {

XMLNodeList::XMLNodeList() = default;
XMLNodeList::~XMLNodeList() = default;
XMLNodeList::XMLNodeList(XMLNodeList&&) noexcept = default;
XMLNodeList& XMLNodeList::operator=(XMLNodeList&&) noexcept = default;

int XMLNodeList::Push(std::unique_ptr<XMLNode> node) {
    VOR_HOOK(&XMLNodeList::Push, this, std::move(node));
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
    m_table.insert_or_assign(std::move(key), std::move(value));
}

XMLNode::Value* XMLNode::Find(std::string_view key) {
    // Heterogeneous lookup needs a transparent hash; the keys are short, a temporary is cheap.
    auto it = m_table.find(std::string(key));
    return it == m_table.end() ? nullptr : &it->second;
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

std::unique_ptr<XMLNode> XMLParser::Parse(std::string_view content) {
    VOR_HOOK(&XMLParser::Parse, this, content);
    auto root = std::make_unique<XMLNode>();
    root->m_table.insert_or_assign("_text", std::string());

    bool inMeta = false, inComment = false, inCDATA = false, inElement = false;
    bool collectName = false, collectAttName = false, collectAttValue = false, quoted = false;
    std::string nodeName, attName, attValue, text;
    XMLNode* current = root.get();
    // The chain of ancestors of `current`: nodes are owned by their parents' lists, and only the
    // current node's own table is ever changed, so none of these can go away while listed.
    std::vector<XMLNode*> parents;

    auto setText = [&](XMLNode* node) { node->m_table.insert_or_assign("_text", text); };
    auto storeAttribute = [&](XMLNode::Value value) { current->m_table.insert_or_assign(attName, std::move(value)); };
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
                text.push_back(c);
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
                nodeName.push_back(c);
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
                node->m_table.insert_or_assign("_text", std::string());
                node->m_table.insert_or_assign("_name", nodeName);
                XMLNode* opened = node.get();
                XMLNode::Value* slot = current->Find(nodeName);
                if (!slot || !std::holds_alternative<XMLNodeList>(*slot)) {
                    slot = &current->m_table.insert_or_assign(nodeName, XMLNodeList()).first->second;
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
                attName.push_back(c);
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
                attValue.push_back(c);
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
