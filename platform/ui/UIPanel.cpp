/*
 * Gathers the geometry of a panel's widgets into one draw call each frame, and works out the
 * region the panel shows. LateUpdate runs Refill, which updates the widgets and counts their
 * vertices in a first pass, then copies them in a second. The enabled panels are kept in a shared
 * list, and when OnDisable empties it, all draw calls are released.
 */
#include "platform/ui/UIPanel.h"

#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UIDrawCall.h"
#include "platform/ui/UIWidget.h"

namespace vor::ui {
namespace {

// The enabled panels; a panel destroyed without being disabled (an engine reset) reads absent.
std::vector<engine::Ref<UIPanel>>& Enabled() {
    static std::vector<engine::Ref<UIPanel>> panels;
    // Purged on each access, so enabledCount and the empty test in OnDisable do not count
    // destroyed panels.
    std::erase_if(panels, [](const engine::Ref<UIPanel>& p) { return !p; });
    return panels;
}

} // namespace

void UIPanel::SetClipOffset(engine::Vector2 value) {
    // Stored before the callback, which can therefore read the new offset from the panel. The
    // callback runs even when the value is unchanged.
    m_clipOffset = value;
    if (onClipMove) {
        onClipMove(this);
    }
}

engine::Vector4 UIPanel::finalClipRegion() const {
    const engine::Vector2 size = GetViewSize();
    const engine::Vector2 centre =
        hasClipping() ? engine::Vector2{baseClipRegion.x, baseClipRegion.y} : engine::Vector2{0.0f, 0.0f};
    return {centre.x + m_clipOffset.x, centre.y + m_clipOffset.y, size.x, size.y};
}

engine::Vector2 UIPanel::GetViewSize() const {
    // Tests against None and not hasClipping(), so ConstrainButDontClip also takes its size from
    // the region.
    if (clipping != Clipping::None) {
        return {baseClipRegion.z, baseClipRegion.w};
    }
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

std::array<engine::Vector3, 4> UIPanel::worldCorners() const {
    const engine::Vector4 r = finalClipRegion();
    // A region centred on (10, 0) and sized 100 by 50 gives x from -40 to 60 and y from -25 to 25,
    // before the transform.
    const float x0 = r.x - r.z * 0.5f;
    const float y0 = r.y - r.w * 0.5f;
    const float x1 = x0 + r.z;
    const float y1 = y0 + r.w;
    const engine::Transform* t = transform();
    return {t->TransformPoint({x0, y0, 0.0f}), t->TransformPoint({x0, y1, 0.0f}), t->TransformPoint({x1, y1, 0.0f}),
            t->TransformPoint({x1, y0, 0.0f})};
}

void UIPanel::UpdateAnchors() {
    if (onAnchorUpdated) {
        onAnchorUpdated();
    }
}

UIDrawCall* UIPanel::drawCall() const {
    return m_drawCall.get();
}

namespace {
// The widgets of active objects below `go`, depth first, as GetComponentsInChildren gives
// them, into a list the refill keeps, so a frame allocates nothing (main thread only).
std::vector<UIWidget*>& RefillList() {
    static std::vector<UIWidget*> list;
    return list;
}
void CollectWidgets(const engine::GameObject* go, std::vector<UIWidget*>& out) {
    // An inactive object ends the descent, so nothing below it is visited.
    if (!go->activeInHierarchy()) {
        return;
    }
    for (int i = 0; i < go->componentCount(); ++i) {
        if (auto* w = dynamic_cast<UIWidget*>(go->GetComponentAtIndex(i))) {
            out.push_back(w);
        }
    }
    const engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        CollectWidgets(t->GetChild(i)->gameObject(), out);
    }
}
} // namespace

void UIPanel::Refill() {
    int vertices = 0;
    // One list serves all panels, so a Refill must not start inside another's loops: it would
    // clear the list being walked.
    std::vector<UIWidget*>& widgets = RefillList();
    widgets.clear();
    CollectWidgets(gameObject(), widgets);
    for (UIWidget* w : widgets) {
        // The walk also enters nested panels; their widgets belong to the nearer panel and are
        // left to its own Refill.
        if (w->GetComponentInParent<UIPanel>() != this) {
            continue;
        }
        // Anchors come before UpdateGeometry, so the geometry is built from the widget's updated
        // placement.
        if (w->updateAnchors == UIWidget::AnchorUpdate::OnUpdate && w->isAnchored()) {
            w->ResetAndUpdateAnchors();
        }
        w->UpdateGeometry();
        if (w->geometry.hasTransformed()) {
            vertices += w->geometry.mRtpVerts->size;
        }
    }
    if (vertices == 0) {
        return;
    }
    if (!m_drawCall) {
        m_drawCall = engine::Ref<UIDrawCall>(UIDrawCall::Create(this, nullptr, nullptr, nullptr));
    }
    UIDrawCall* dc = m_drawCall.get();
    dc->renderQueue = renderQueue;
    dc->sortingOrder = sortingOrder;
    dc->UpdateGeometry(vertices);
    dc->verts->Clear();
    dc->uvs->Clear();
    dc->cols->Clear();
    for (UIWidget* w : widgets) {
        // The same conditions as in the counting pass, so the number of vertices added equals the
        // total given to the draw call.
        if (w->GetComponentInParent<UIPanel>() != this || !w->geometry.hasTransformed()) {
            continue;
        }
        const UIGeometry& g = w->geometry;
        for (int i = 0; i < g.mRtpVerts->size; ++i) {
            dc->verts->Add((*g.mRtpVerts)[i]);
            // uvs and cols must hold at least as many entries as mRtpVerts, since its size alone
            // bounds the loop.
            dc->uvs->Add((*g.uvs)[i]);
            dc->cols->Add((*g.cols)[i]);
        }
    }
    // Each quad has 4 vertices and 6 indices (two triangles): 8 vertices need 12 indices. Dividing
    // first drops an incomplete quad.
    UIDrawCall::GenerateCachedIndexBuffer(vertices, vertices / 4 * 6);
}

int UIPanel::enabledCount() {
    return static_cast<int>(Enabled().size());
}

void UIPanel::OnEnable() {
    Enabled().emplace_back(this);
}

void UIPanel::OnDisable() {
    // The panel's own draw call goes first, then its entry in the list; only then can the list
    // tell whether this was the last panel.
    if (m_drawCall) {
        UIDrawCall::Destroy(m_drawCall.get());
        m_drawCall = {};
    }
    auto& enabled = Enabled();
    std::erase_if(enabled, [this](const engine::Ref<UIPanel>& p) { return p.get() == this; });
    if (enabled.empty()) {
        UIDrawCall::ReleaseAll();
    }
}

void UIPanel::LateUpdate() {
    Refill();
}

} // namespace vor::ui
