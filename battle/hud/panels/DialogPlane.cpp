/*
 * Fills the dialogue box with a speaker's portrait, name and line, and turns taps into either
 * finishing the typing or asking GameProxy for the next step. Init looks up the widgets and hooks
 * the tap; it has to run before the labels are written, which m_init ensures. The tap handler
 * resolves its engine::Ref on each call, so a tap after the box is gone does nothing.
 */
#include "battle/hud/panels/DialogPlane.h"

#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/ScreenCopy.h"
#include "battle/hud/widgets/ScreenText.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/TypewriterEffect.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIWidget.h"
#include "resources/facade/ResourcesManager.h"

namespace vor {

void DialogPlane::Awake() {
    VOR_HOOK(&DialogPlane::Awake, this);
    Init();
}

void DialogPlane::Init() {
    VOR_HOOK(&DialogPlane::Init, this);
    engine::GameObject* root = gameObject();
    m_contentLabel = hud::ComponentAt<ui::UILabel>(root, "Dialog_Player/Label_Comment");
    m_writerEffect = hud::ComponentAt<ui::TypewriterEffect>(root, "Dialog_Player/Label_Comment");
    m_nameLabel = hud::ComponentAt<ui::UILabel>(root, "Dialog_Player/Texture_Head/Label_Name");
    m_headObject = hud::At(root, "Dialog_Player/Texture_Head");
    m_colliderObject = hud::At(root, "UI_Collider");
    if (engine::GameObject* collider = m_colliderObject.get()) {
        const engine::Ref<DialogPlane> self(this);
        // The handler is assigned, not added, so a second Init replaces it and one tap still
        // counts once.
        ui::UIEventListener::Get(collider)->onClick = [self](engine::GameObject*) {
            if (DialogPlane* plane = self.get()) {
                plane->OnColliderClick();
            }
        };
    }
    m_init = true;
}

void DialogPlane::SetContent(const std::string& icon, const std::string& name, const std::string& content) {
    VOR_HOOK(&DialogPlane::SetContent, this, icon, name, content);
    // Content can be set before Awake has run; Init is then done here, and Awake simply repeats
    // it.
    if (!m_init) {
        Init();
    }
    if (!icon.empty()) {
        ResourcesManager::Instance().SetUITexture(icon, m_headObject.get());
    }
    const std::string shownName = hud::PeerText(name);
    const std::string shownContent = hud::PeerText(content);
    if (ui::UILabel* label = m_nameLabel.get()) {
        label->SetText(shownName);
    }
    if (ui::UILabel* label = m_contentLabel.get()) {
        label->SetText(shownContent);
    }
    if (ui::TypewriterEffect* writer = m_writerEffect.get()) {
        // Switching the effect off and on restarts the typing, so this has to follow the label's
        // new text.
        writer->SetEnabled(false);
        writer->SetEnabled(true);
    }
    if (!content.empty()) {
        ui::ScreenLog::Write("DialogPlane: " + shownName + ": " + shownContent);
    }
}

void DialogPlane::OnColliderClick() {
    VOR_HOOK(&DialogPlane::OnColliderClick, this);
    ui::TypewriterEffect* writer = m_writerEffect.get();
    if (writer != nullptr && writer->isActive()) {
        // This tap is used up by completing the line; moving on takes another one.
        writer->Finish();
        return;
    }
    GameProxy::Instance().UIRequestBoostDrama();
}

} // namespace vor
