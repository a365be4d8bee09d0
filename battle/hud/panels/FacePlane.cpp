/*
 * Runs the two face slots and the emoji menu. Awake builds both slots and hooks the menu's
 * buttons; onFaceClick shows the local face and sends its name through GameProxy, while PlayEmoji
 * shows the opponent's. Both go through SetFace to choose the frames and then start two delayed
 * fades on the slot. The fades outlive the call, so they hold engine::Refs to the widgets and
 * check them at each step.
 */
#include "battle/hud/panels/FacePlane.h"

#include <array>
#include <functional>

#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/ScreenCopy.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/tween/DOVirtual.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISpriteAnimation.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

namespace {

constexpr float kFadeInAt = 0.2f;
constexpr float kFadeOutAt = 3.0f;
constexpr float kFade = 0.5f;

// The slot's alpha to `to` over kFade seconds after `delay`, from wherever it is then.
void Fade(const engine::Ref<ui::UIWidget>& widget, float delay, float to, std::function<void()> done) {
    tween::Tween fade = tween::To(
        [widget] {
            const ui::UIWidget* w = widget.get();
            return w != nullptr ? w->alpha() : 0.0f;
        },
        [widget](float a) {
            if (ui::UIWidget* w = widget.get()) {
                w->SetAlpha(a);
            }
        },
        to, kFade);
    // The delay comes first in the sequence and `done` runs after the fade: a fade-out with a
    // delay of 3.0 completes at 3.5 seconds.
    tween::DOTween::MakeSequence().AppendInterval(delay).Append(fade).OnComplete(std::move(done));
}

} // namespace

FaceItem FacePlane::MakeItem(engine::GameObject* face) {
    VOR_HOOK(&FacePlane::MakeItem, face);
    FaceItem item;
    // A face object that was not found yields an item with empty references, which the other
    // methods check before use.
    if (face == nullptr) {
        return item;
    }
    item.faceRoot = face->GetComponent<ui::UIWidget>();
    item.faceSprite = face->GetComponentInChildren<ui::UISprite>(true);
    item.faceSpriteAnimation = face->GetComponentInChildren<ui::UISpriteAnimation>(true);
    if (ui::UIWidget* w = item.faceRoot.get()) {
        // The slot stays active but transparent; from here on its visibility is changed through
        // Fade.
        w->SetAlpha(0.0f);
    }
    // Still until an emoji shows.
    if (ui::UISpriteAnimation* anim = item.faceSpriteAnimation.get()) {
        anim->Pause();
    }
    return item;
}

void FacePlane::Awake() {
    VOR_HOOK(&FacePlane::Awake, this);
    engine::GameObject* root = gameObject();
    m_myFaceItem = MakeItem(hud::At(root, "UI_MeFacePos/Face"));
    m_otherFaceItem = MakeItem(hud::At(root, "UI_OtherFacePos/Face"));
    m_toggle = hud::ComponentAt<ui::UIToggle>(root, "UI_MenuPos/UI_Menu/Btn_Toggle");
    if (engine::GameObject* content = hud::At(root, "UI_MenuPos/UI_Menu/UI_Content")) {
        const engine::Ref<FacePlane> self(this);
        engine::Transform* t = content->transform();
        // Each child of the content object acts as an emoji button, and its object name is the
        // emoji name that onFaceClick shows and sends. Renaming a button in the layout therefore
        // changes what is sent.
        for (int i = 0; i < t->childCount(); ++i) {
            ui::UIEventListener::Get(t->GetChild(i)->gameObject())->onClick = [self](engine::GameObject* button) {
                if (FacePlane* plane = self.get()) {
                    plane->onFaceClick(button);
                }
            };
        }
    }
}

void FacePlane::SetActive(bool result) {
    VOR_HOOK(&FacePlane::SetActive, this, result);
    hud::Switch(gameObject(), result);
}

void FacePlane::SetFace(FaceItem& item, const std::string& name) {
    VOR_HOOK(&FacePlane::SetFace, this, item, name);
    item.face = name;
    if (ui::UISpriteAnimation* anim = item.faceSpriteAnimation.get()) {
        // The prefix has to be set before the rebuild, which collects the frames by it.
        anim->namePrefix = name;
        anim->RebuildSpriteList();
    }
    if (ui::UISprite* sprite = item.faceSprite.get()) {
        const std::array<std::string, 2> parts{name, "1"};
        // With the default format, the name "smile" gives the sprite "smile_1".
        sprite->spriteName = Network::FormatPositional(m_Format, parts);
    }
}

void FacePlane::onFaceClick(engine::GameObject* button) {
    VOR_HOOK(&FacePlane::onFaceClick, this, button);
    if (button == nullptr) {
        return;
    }
    const std::string name = button->name();
    ui::UIToggle* toggle = m_toggle.get();
    if (toggle != nullptr) {
        toggle->Set(!toggle->value());
        // Locks the toggle until the fade-out below completes and enables it again.
        toggle->SetEnabled(false);
    }
    SetFace(m_myFaceItem, name);
    const engine::Ref<ui::UISpriteAnimation> anim = m_myFaceItem.faceSpriteAnimation;
    if (ui::UISpriteAnimation* a = anim.get()) {
        a->Play();
    }
    ui::ScreenLog::Show("FacePlane", "self", name);
    GameProxy::Instance().LogicRequestPlayEmoji(name);
    const engine::Ref<ui::UIToggle> toggleRef(toggle);
    // Both fades start now and are kept apart by their delays: in from 0.2 to 0.7 seconds, out
    // from 3.0 to 3.5.
    Fade(m_myFaceItem.faceRoot, kFadeInAt, 1.0f, nullptr);
    // Captures the widgets and not the plane, so stopping the animation and unlocking the toggle
    // do not depend on the plane still existing.
    Fade(m_myFaceItem.faceRoot, kFadeOutAt, 0.0f, [anim, toggleRef] {
        if (ui::UISpriteAnimation* a = anim.get()) {
            a->Pause();
        }
        if (ui::UIToggle* t = toggleRef.get()) {
            t->SetEnabled(true);
        }
    });
}

void FacePlane::PlayEmoji(const std::string& emojiName) {
    VOR_HOOK(&FacePlane::PlayEmoji, this, emojiName);
    if (!m_otherFaceItem.faceRoot || emojiName.empty()) {
        return;
    }
    SetFace(m_otherFaceItem, emojiName);
    ui::ScreenLog::Show("FacePlane", "opponent", emojiName);
    const engine::Ref<ui::UISpriteAnimation> anim = m_otherFaceItem.faceSpriteAnimation;
    // Here the frames start once the face is fully visible, at 0.7 seconds, whereas the local face
    // plays from the click.
    Fade(m_otherFaceItem.faceRoot, kFadeInAt, 1.0f, [anim] {
        if (ui::UISpriteAnimation* a = anim.get()) {
            a->Play();
        }
    });
    Fade(m_otherFaceItem.faceRoot, kFadeOutAt, 0.0f, [anim] {
        if (ui::UISpriteAnimation* a = anim.get()) {
            a->Pause();
        }
    });
}

} // namespace vor::Logic::Fight
