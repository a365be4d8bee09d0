#pragma once
// A node that stands for a whole other tree file, read when the template is read.

#include "battle/units/ai/AINode.h"

namespace vor::AINamespace {

class AITemplate : public AINode {
public:
    AITemplate() { _nodeName = "AI模板"; }
    const char* TypeName() const override { return "AINamespace.AITemplate"; }
    // Its own record form: "TemplateID", "X", "Y" and the optional "Priority".
    void Fields(FieldVisitor& v) override;
    AIObject OnCalculate(Core* core) override;
    void OnAction(Core* core, const AIObject& cdtObject) override;

    std::int32_t TemplateID = 0;
    AINode* mynode = nullptr; // the loaded tree, in the same AITree; none when not found
};

} // namespace vor::AINamespace
