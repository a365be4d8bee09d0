#pragma once
// ScrollviewItemFit: on a list item with a box collider. When the item is clicked while partly
// outside the view, the list glides until the item is fully visible (with extra margins at
// the left and right edges). A drag stops the glide where it is.

#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIScrollView.h"

namespace vor {

class ScrollviewItemFit : public engine::MonoBehaviour, public ui::MessageTarget {
public:
    engine::Ref<ui::UIScrollView> ScrollView;
    float leftSpace = 0.0f;
    float rightSpace = 0.0f;
    float delta = 0.0f;
    float mMoveTime = 0.5f;
    float itemW = 0.0f, itemH = 0.0f;
    float leftX = 0.0f, rightX = 0.0f, topY = 0.0f, bottomY = 0.0f;
    bool isCanLearpMove = false;
    float timeTemp = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    engine::Ref<engine::Transform> panelTrans;
    engine::Vector3 targetPos{};
    engine::Vector2 tartgetOffset{};

    // The toolkit's click on the item.
    void OnClick();
    void SetCanLearpMoveFalse() { isCanLearpMove = false; }
    bool OnMessage(std::string_view method) override;

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace vor
