/*
 * Lets an object carry the template node it was built from, as a component added by its last
 * factory, so that a clone can be instantiated from that node instead of from the live object.
 */
#include "platform/engine/assets/TemplateSource.h"

#include "platform/engine/core/GameObject.h"
#include "platform/log/Log.h"

namespace vor::engine {

void MakeClonable(TemplateNode& node) {
    // Copied before the push, so the stored node lacks the source component. Clones share it
    // through the pointer.
    auto copy = std::make_shared<const TemplateNode>(node);
    node.components.push_back([copy](GameObject& go) { go.AddComponent<TemplateSource>(copy); });
}

GameObject* InstantiateClone(const GameObject* original, Transform* parent) {
    if (original == nullptr) {
        log::ErrorAt("Object.Instantiate", "the original is null");
        return nullptr;
    }
    const auto* source = original->GetComponent<TemplateSource>();
    if (source == nullptr) {
        log::ErrorAt("Object.Instantiate", "'" + original->name() + "' was not built from a template");
        return nullptr;
    }
    return Object::Instantiate(Template(source->node()), parent);
}

} // namespace vor::engine
