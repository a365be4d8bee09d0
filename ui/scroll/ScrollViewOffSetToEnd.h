#pragma once
// ScrollViewOffSetToEnd: on a scroll view. After its grid or table has laid its children out it
// moves the view to the end of the content, once per enabling: after a delay by the content's
// bounds (Auto), or by a count of fixed-size rows (ByData). Disabling restores the start.

#include "core/time/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITable.h"

namespace vor {

class ScrollViewOffSetToEnd : public engine::MonoBehaviour {
public:
    enum class OffSetToEnd { Auto = 0, ByData = 1 };

    engine::Ref<ui::UIScrollView> scrollView;
    OffSetToEnd OpeType = OffSetToEnd::Auto;
    engine::Ref<ui::UIGrid> grid;
    engine::Ref<ui::UITable> table;
    float offset = 0.0f;
    float delay = 0.0f;
    int defaultCount = 4;
    float WidthOrHeight = 0.0f;
    bool isReposition = false;
    engine::Vector2 scrollOrigin{};
    engine::Vector2 scrollPosi{};

    void Reposition();
    void RepositionByData();

protected:
    void Start() override;
    void OnDisable() override;

private:
    Routine DelayedMove();
};

} // namespace vor
