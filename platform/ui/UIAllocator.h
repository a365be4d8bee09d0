#pragma once
// UIAllocator: where the toolkit's drawing takes its element lists and draw-call materials
// from, and gives them back. The default allocates plainly and drops what is returned; the
// interface layer installs its pools here. Main thread only.

#include <memory>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Material.h"
#include "platform/ui/ElementList.h"

namespace vor::ui {

class UIAllocator {
public:
    virtual ~UIAllocator() = default;

    // Makes `target` able to hold `vertexCount` elements (made to exist for a count of 0).
    virtual void Pull(int vertexCount, ElementListPtr<engine::Vector3>& target);
    virtual void Pull(int vertexCount, ElementListPtr<engine::Vector2>& target);
    virtual void Pull(int vertexCount, ElementListPtr<engine::Color32>& target);
    // Takes the list back; `target` is empty afterwards. False for an absent list.
    virtual bool Push(ElementListPtr<engine::Vector3>& target);
    virtual bool Push(ElementListPtr<engine::Vector2>& target);
    virtual bool Push(ElementListPtr<engine::Color32>& target);

    // A material drawing with `shader`; none for no shader.
    virtual std::unique_ptr<engine::Material> RequireMaterial(const engine::Shader* shader);
    // Takes a material back; `material` is empty afterwards. False for an absent one.
    virtual bool CollectMaterial(std::unique_ptr<engine::Material>& material);
    // Destroys every material kept for reuse.
    virtual void DestroyAllPoolMaterial() {}
    // The per-frame collection check of the interface roots.
    virtual void CheckGarbageCollect() {}

    // The allocator in use (the plain one until another is installed); never null.
    static UIAllocator& Current();
    // Not owned; nullptr restores the plain one.
    static void Install(UIAllocator* allocator);
};

} // namespace vor::ui
