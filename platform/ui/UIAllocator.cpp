/*
 * Supplies element lists and materials through Current, which answers with the installed allocator
 * or else one static plain instance. The plain Pull creates a missing list and enlarges a short
 * one, while Push and CollectMaterial destroy what they are given.
 */
#include "platform/ui/UIAllocator.h"

#include <bit>

namespace vor::ui {
namespace {

template <class T> void PlainPull(int vertexCount, ElementListPtr<T>& target) {
    if (!target) {
        target = std::make_unique<ElementList<T>>();
    }
    if (vertexCount > 0 && target->bufferLength() < vertexCount) {
        // Grows to a power of two of at least 32: 20 vertices allocate 32, 100 allocate 128. A
        // list that is already long enough keeps its buffer.
        target->Allocate(std::max(32, static_cast<int>(std::bit_ceil(static_cast<unsigned>(vertexCount)))));
    }
}

template <class T> bool PlainPush(ElementListPtr<T>& target) {
    if (!target) {
        return false;
    }
    target.reset();
    return true;
}

UIAllocator& Plain() {
    static UIAllocator plain;
    return plain;
}

// Borrowed, so an installed allocator must outlive its use here.
UIAllocator* g_current = nullptr;

} // namespace

// Virtual functions cannot be templates, hence one overload per element type.
void UIAllocator::Pull(int n, ElementListPtr<engine::Vector3>& t) {
    PlainPull(n, t);
}
void UIAllocator::Pull(int n, ElementListPtr<engine::Vector2>& t) {
    PlainPull(n, t);
}
void UIAllocator::Pull(int n, ElementListPtr<engine::Color32>& t) {
    PlainPull(n, t);
}
bool UIAllocator::Push(ElementListPtr<engine::Vector3>& t) {
    return PlainPush(t);
}
bool UIAllocator::Push(ElementListPtr<engine::Vector2>& t) {
    return PlainPush(t);
}
bool UIAllocator::Push(ElementListPtr<engine::Color32>& t) {
    return PlainPush(t);
}

std::unique_ptr<engine::Material> UIAllocator::RequireMaterial(const engine::Shader* shader) {
    return shader ? std::make_unique<engine::Material>(shader) : nullptr;
}

bool UIAllocator::CollectMaterial(std::unique_ptr<engine::Material>& material) {
    if (!material) {
        return false;
    }
    material.reset();
    return true;
}

UIAllocator& UIAllocator::Current() {
    return g_current ? *g_current : Plain();
}
void UIAllocator::Install(UIAllocator* allocator) {
    g_current = allocator;
}

} // namespace vor::ui
