#pragma once
// One loadable tree of one ship: reads, parses and builds its own copy of the tree on the
// first request and answers the same root afterwards. A failure keeps no root, so the next
// request tries again.

#include <cstdint>
#include <memory>
#include <string>

#include "battle/units/ai/AITreeFile.h"

namespace vor::AINamespace {

class SpaceshipAi {
public:
    SpaceshipAi(std::int32_t id, std::string name) : m_Id(id), m_Name(std::move(name)) {}

    std::int32_t Id() const { return m_Id; }
    const std::string& Name() const { return m_Name; }
    AINode* LoadAI();

private:
    std::int32_t m_Id;
    std::string m_Name;
    std::unique_ptr<AITree> m_tree;
    AINode* m_AiNode = nullptr;
};

} // namespace vor::AINamespace
