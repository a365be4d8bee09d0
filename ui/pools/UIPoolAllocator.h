#pragma once
// The toolkit's drawing takes its element lists and materials from CachedGeometries and
// CachedMaterial through this allocator, which the interface's install step puts in place.

#include "platform/ui/UIAllocator.h"

namespace vor {

class UIPoolAllocator : public ui::UIAllocator {
public:
    void Pull(int vertexCount, ui::ElementListPtr<engine::Vector3>& target) override;
    void Pull(int vertexCount, ui::ElementListPtr<engine::Vector2>& target) override;
    void Pull(int vertexCount, ui::ElementListPtr<engine::Color32>& target) override;
    bool Push(ui::ElementListPtr<engine::Vector3>& target) override;
    bool Push(ui::ElementListPtr<engine::Vector2>& target) override;
    bool Push(ui::ElementListPtr<engine::Color32>& target) override;
    std::unique_ptr<engine::Material> RequireMaterial(const engine::Shader* shader) override;
    bool CollectMaterial(std::unique_ptr<engine::Material>& material) override;
    void DestroyAllPoolMaterial() override;
    void CheckGarbageCollect() override;

    // Installs the one allocator into the toolkit.
    static void Install();
};

} // namespace vor
