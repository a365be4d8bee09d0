#pragma once
// A clipping panel with a scroll view (`view` units along the scroll axis, centred on the
// panel's origin) holding one list object placed so that its first item, at 0, sits half an
// item inside the view's top (or left) edge; its `items` children are named "0", "1", ...
// The pools are installed and the real clock is under the test's control.

#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "tests/ui/support/PoolFixture.h"

namespace vor::test {

class GridFixture : public PoolFixture {
protected:
    engine::GameObject* MakeList(int items, ui::UIScrollView::Movement movement, float view = 600.0f) {
        scrollObject = engine::GameObject::Create("Scroll View");
        panel = scrollObject->AddComponent<ui::UIPanel>();
        panel->clipping = ui::UIPanel::Clipping::SoftClip;
        const bool vertical = movement == ui::UIScrollView::Movement::Vertical;
        panel->baseClipRegion =
            vertical ? engine::Vector4{0.0f, 0.0f, 400.0f, view} : engine::Vector4{0.0f, 0.0f, view, 400.0f};
        scroll = scrollObject->AddComponent<ui::UIScrollView>();
        scroll->movement = movement;
        list = engine::GameObject::Create("List", scrollObject->transform());
        const float inset = view * 0.5f - 50.0f;
        list->transform()->SetLocalPosition(vertical ? engine::Vector3{0.0f, inset, 0.0f}
                                                     : engine::Vector3{-inset, 0.0f, 0.0f});
        for (int i = 0; i < items; ++i) {
            engine::GameObject::Create(std::to_string(i), list->transform());
        }
        return list;
    }
    engine::GameObject* Item(int i) const { return list->transform()->GetChild(i)->gameObject(); }
    float ItemY(int i) const { return list->transform()->GetChild(i)->localPosition().y; }
    float ItemX(int i) const { return list->transform()->GetChild(i)->localPosition().x; }

    engine::GameObject* scrollObject = nullptr;
    engine::GameObject* list = nullptr;
    ui::UIPanel* panel = nullptr;
    ui::UIScrollView* scroll = nullptr;
};

} // namespace vor::test
