#pragma once
// Cloning a live scene object that was built from a template (a layout's hint or line
// template): the object keeps the node it came from, and a clone instantiates that node
// again. Component state changed after creation is not copied, which is what a template
// that is only ever cloned needs.
//
//     MakeClonable(layout.children[0]);              // while building the layout template
//     GameObject* copy = InstantiateClone(templateGo, parent);

#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Template.h"

namespace vor::engine {

class TemplateSource final : public Component {
public:
    explicit TemplateSource(std::shared_ptr<const TemplateNode> node) : m_node(std::move(node)) {}
    const TemplateNode& node() const { return *m_node; }

private:
    std::shared_ptr<const TemplateNode> m_node;
};

// Marks the node's object as clonable (its clones are not clonable themselves).
void MakeClonable(TemplateNode& node);
// A clone of `original` under `parent` (or as a root), named "<name>(Clone)", with the
// template's local values; nullptr with an error line when the object has no template source.
GameObject* InstantiateClone(const GameObject* original, Transform* parent);

} // namespace vor::engine
