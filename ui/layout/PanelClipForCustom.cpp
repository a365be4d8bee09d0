/*
 * Clips the effects below a widget to a panel's rectangle by writing that rectangle into their
 * materials. Awake finds the panel and the interface root, and InitUIRoot works out `temp`, the
 * world size of one interface unit. Clip and ClipWithoutRenderQueue share ClipRenderers, which
 * computes the area anew and visits the renderers; they differ only in whether the queue is
 * written. Nothing repeats this by itself, so a caller has to clip again after the panel moves.
 */
#include "ui/layout/PanelClipForCustom.h"

#include <algorithm>
#include <exception>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "resources/common/ResourceSettings.h"

namespace vor {

void PanelClipForCustom::Awake() {
    VOR_HOOK(&PanelClipForCustom::Awake, this);
    if (!clipPanel) {
        clipPanel = GetComponentInParent<ui::UIPanel>(); // this object first, then its parents
    }
    if (!clipPanel) {
        // Only logged: the root is still set up, and clipping does nothing until clipPanel is
        // assigned.
        ResourceSettings::LogErrorForce("找不到panel");
    }
    InitUIRoot();
}

void PanelClipForCustom::InitUIRoot() {
    VOR_HOOK(&PanelClipForCustom::InitUIRoot, this);
    // Once a root is held, `temp` is not computed again, so it reflects the screen size at that
    // moment. Without a root, the next clip tries again.
    if (uiRoot) {
        return;
    }
    uiRoot = GetComponentInParent<ui::UIRoot>();
    const ui::UIRoot* root = uiRoot.get();
    if (root == nullptr || root->manualWidth <= 0 || root->manualHeight <= 0 || engine::Screen::height() <= 0) {
        return;
    }
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // The visible height counts as 2 world units. On a 2400 x 1080 screen with a manual size of
    // 1280 x 720, fitting the width gives a = 1.875 * 2 / 1080, about 0.00347, and fitting the
    // height gives b = 2 / 720, about 0.00278. A landscape screen takes the smaller, here b;
    // otherwise the larger is taken.
    const float a = (w / static_cast<float>(root->manualWidth)) * (2.0f / h);
    const float b = 2.0f / static_cast<float>(root->manualHeight);
    temp = w > h ? std::min(a, b) : std::max(a, b);
}

engine::Vector4 PanelClipForCustom::ClipAreaOf(const ui::UIPanel& panel) const {
    VOR_HOOK(&PanelClipForCustom::ClipAreaOf, this, panel);
    const engine::Vector4 region = panel.finalClipRegion();
    const engine::Vector3 rootAt = uiRoot ? uiRoot->transform()->position() : engine::Vector3{};
    const engine::Vector3 o = panel.transform()->position() - rootAt;
    const float hw = region.z / 2.0f;
    const float hh = region.w / 2.0f;
    // The panel offset is already in world units, so only the region is scaled. With temp 0.0025,
    // a panel 1 to the right of the root and a region of 400 x 200 centred on 0, x runs from 1 -
    // 0.5 = 0.5 to 1.5 and y from -0.25 to 0.25.
    return {o.x + (region.x - hw) * temp, o.y + (region.y - hh) * temp, o.x + (region.x + hw) * temp,
            o.y + (region.y + hh) * temp};
}

void PanelClipForCustom::Clip() {
    VOR_HOOK(&PanelClipForCustom::Clip, this);
    ClipRenderers(true);
}

void PanelClipForCustom::ClipWithoutRenderQueue() {
    VOR_HOOK(&PanelClipForCustom::ClipWithoutRenderQueue, this);
    ClipRenderers(false);
}

void PanelClipForCustom::ClipRenderers(bool withRenderQueue) {
    VOR_HOOK(&PanelClipForCustom::ClipRenderers, this, withRenderQueue);
    const ui::UIPanel* panel = clipPanel.get();
    if (panel == nullptr) {
        return;
    }
    const char* operation = withRenderQueue ? "Clip" : "ClipWithoutRenderQueue";
    try {
        InitUIRoot();
        clipArea = ClipAreaOf(*panel);
        const int queue = panel->renderQueue + depth;
        const auto apply = [&](engine::Renderer* r) {
            engine::Material* m = r->sharedMaterial();
            if (m == nullptr) {
                // The throw ends the whole pass: renderers visited earlier keep the new area,
                // later ones keep their old one, and the catch below logs the name.
                throw std::runtime_error("renderer " + r->gameObject()->name() + " has no shared material");
            }
            m->SetVector(clipAreaPropertyId, clipArea);
            if (withRenderQueue) {
                m->renderQueue = queue;
            }
        };
        // Inactive children are left out, so an effect switched on later needs another clip.
        for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(false)) {
            apply(r);
        }
        for (engine::ParticleSystemRenderer* r : GetComponentsInChildren<engine::ParticleSystemRenderer>(false)) {
            apply(r);
        }
    } catch (const std::exception& e) {
        // The operation and the reason, not a stack trace.
        ResourceSettings::LogErrorForce(std::string("effect clip failure, the error msg is ") + operation + " : " +
                                        e.what());
    }
}

// The smallest rectangle around both, with x and y as the minimum and z and w as the maximum.
engine::Vector4 PanelClipForCustom::CalcUnionArea(engine::Vector4 a, engine::Vector4 b) {
    VOR_HOOK(&PanelClipForCustom::CalcUnionArea, a, b);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

engine::Vector4 PanelClipForCustom::CalcOverlapArea(engine::Vector4 a, engine::Vector4 b) {
    VOR_HOOK(&PanelClipForCustom::CalcOverlapArea, a, b);
    // On each side, the value that is not on the union's edge is the inner one. For (0, 0, 2, 2)
    // and (1, 1, 3, 3) the union is (0, 0, 3, 3) and the result (1, 1, 2, 2). Rectangles that do
    // not meet give a minimum above the maximum: (0, 0, 1, 1) and (2, 2, 3, 3) yield (2, 2, 1, 1),
    // which a caller has to check for.
    const engine::Vector4 u = CalcUnionArea(a, b);
    return {a.x == u.x ? b.x : a.x, a.y == u.y ? b.y : a.y, a.z == u.z ? b.z : a.z, a.w == u.w ? b.w : a.w};
}

} // namespace vor
