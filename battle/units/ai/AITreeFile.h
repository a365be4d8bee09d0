#pragma once
// AI tree files: "ai/<id>.bin", one MS-NRBF object graph whose root is a node. Type names map
// to node classes through a closed table; any other type rejects the file. Each file is
// parsed once per id and built into a fresh AITree for every ship that loads it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/ai/AINode.h"
#include "core/files/Nrbf.h"

namespace vor::AINamespace {

// The nodes of one ship's copy of one tree (its templates' trees included).
class AITree {
public:
    template <class T> T* Create() {
        auto node = std::make_unique<T>();
        T* raw = node.get();
        m_nodes.push_back(std::move(node));
        return raw;
    }
    void Adopt(std::unique_ptr<AINode> node) { m_nodes.push_back(std::move(node)); }
    std::size_t size() const { return m_nodes.size(); }

private:
    std::vector<std::unique_ptr<AINode>> m_nodes;
};

struct AITreeSettings {
    int maxDepth = 64;         // nesting of records and of nodes
    int maxTemplateDepth = 16; // templates inside templates
};

class AITreeFile {
public:
    static AITreeSettings& Settings();

    // "ai/<id>.bin" through the AI path rule.
    static std::string PathOf(std::int32_t id);
    // The parsed graph of a tree id, from the cache or the file (deciphered when the
    // encryption switch is on). Nothing with `error` set; `missing` tells a file not found.
    static std::shared_ptr<const nrbf::Graph> Graph(std::int32_t id, std::string& error, bool* missing = nullptr);
    // Builds the tree of an id into `tree`; `chain` holds the ids being loaded around it.
    static AINode* Load(std::int32_t id, AITree& tree, std::vector<std::int32_t>& chain, std::string& error);
    // Builds a parsed graph into `tree`.
    static AINode* Build(const nrbf::Graph& graph, AITree& tree, std::vector<std::int32_t>& chain, std::string& error);
    static void ClearCache();

    // The graph of a tree, as the editor stores it (shared nodes written once).
    static nrbf::Graph ToGraph(AINode* root);
    static std::vector<uint8_t> Write(AINode* root) { return nrbf::Write(ToGraph(root)); }

    // The node type names the table knows.
    static bool IsNodeType(const std::string& typeName);
};

} // namespace vor::AINamespace
