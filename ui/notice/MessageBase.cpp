/*
 * Holds the content, timing and scene references of tip lines and fly texts. A cell is first bound
 * to a scene object with initTransform; showMessage then fills its label and starts its clock, and
 * isShowEnd reports when the time is up. A cell's dispose only drops its references, so its owner
 * destroys the object, whereas a fly text's dispose destroys the object too.
 */
#include "ui/notice/MessageBase.h"

#include <cmath>

#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UITweener.h"

namespace vor {

float MessageBase::showRemainTime() const {
    VOR_HOOK(&MessageBase::showRemainTime, this);
    // A line of 3 s shown at time 10 has 1 s left at 12 and 0 at 14. The clamp to 0 is what lets
    // isShowEnd test for a value near zero.
    const float left = showTime - (engine::Time::time() - showBaseTime);
    return left > 0.0f ? left : 0.0f;
}

void MessageBase::doAfterShow() {
    VOR_HOOK(&MessageBase::doAfterShow, this);
    showBaseTime = engine::Time::time();
}

bool MessageCell::isShowEnd() const {
    VOR_HOOK(&MessageCell::isShowEnd, this);
    return std::fabs(message.showRemainTime()) < 1e-6f;
}

void MessageCell::initTransform(engine::GameObject* go) {
    VOR_HOOK(&MessageCell::initTransform, this, go);
    gameObject = go;
    transform = go ? go->transform() : nullptr;
    // Cleared first, so a new object without a "Text" child does not leave the cell writing to the
    // former label.
    label = nullptr;
    if (go != nullptr) {
        if (engine::Transform* text = go->transform()->Find("Text")) {
            label = text->gameObject()->GetComponent<ui::UILabel>();
        }
    }
}

void MessageCell::showMessage(MessageBase base) {
    VOR_HOOK(&MessageCell::showMessage, this, base);
    message = std::move(base);
    if (label) {
        label->SetText(message.text);
        label->color = message.color;
    }
    message.doAfterShow();
}

void MessageCell::move(engine::Vector3 worldPosition) {
    VOR_HOOK(&MessageCell::move, this, worldPosition);
    engine::GameObject* go = gameObject.get();
    if (go == nullptr) {
        return;
    }
    auto* tween = go->GetComponent<ui::TweenPosition>();
    if (tween == nullptr) {
        tween = go->AddComponent<ui::TweenPosition>();
        tween->worldSpace = true;
        tween->duration = kMoveTime;
    }
    // Starts from where the line is now, so a line redirected in the middle of a move goes on
    // without a jump.
    tween->from = go->transform()->position();
    tween->to = worldPosition;
    tween->ResetToBeginning();
    tween->PlayForward();
}

void MessageCell::dispose() {
    VOR_HOOK(&MessageCell::dispose, this);
    gameObject = nullptr;
    transform = nullptr;
    label = nullptr;
    message.dispose();
}

FlyText::FlyText(engine::GameObject* go, std::string_view text, engine::Color color)
    : gameObject(go), transform(go ? go->transform() : nullptr), label(go ? go->GetComponent<ui::UILabel>() : nullptr) {
    if (label) {
        label->SetText(text);
        label->color = color;
    }
}

void FlyText::dispose() {
    VOR_HOOK(&FlyText::dispose, this);
    // A second call finds no object and destroys nothing.
    if (gameObject) {
        engine::Object::Destroy(gameObject.get());
    }
    gameObject = nullptr;
    transform = nullptr;
    label = nullptr;
}

} // namespace vor
