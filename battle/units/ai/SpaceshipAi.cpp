/*
 * Builds the nodes into a local AITree and hands it to the object once the root exists, so a
 * failed load drops the partial tree and leaves both members unset.
 */
#include "battle/units/ai/SpaceshipAi.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::AINamespace {

AINode* SpaceshipAi::LoadAI() {
    VOR_HOOK(&SpaceshipAi::LoadAI, this);
    if (m_AiNode != nullptr) {
        return m_AiNode;
    }
    if (m_Id <= 0) {
        return nullptr;
    }
    auto tree = std::make_unique<AITree>();
    std::vector<std::int32_t> chain{m_Id};
    std::string error;
    AINode* root = AITreeFile::Load(m_Id, *tree, chain, error);
    if (root == nullptr) {
        VOR_ERROR(error);
        return nullptr;
    }
    // The root reports its tree id after its other actions.
    auto* report = tree->Create<ImpAction>();
    report->id = m_Id;
    root->AddAction(report);
    // Moving the unique_ptr leaves the nodes where they are, so root stays valid.
    m_tree = std::move(tree);
    m_AiNode = root;
    return m_AiNode;
}

} // namespace vor::AINamespace
