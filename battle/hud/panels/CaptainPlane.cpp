/*
 * Shows a ship's captain button in one of two looks, for automatic control on or off. SetContent
 * binds the ship, hides the button if there is no captain and otherwise starts the portrait load;
 * OnClick passes the toggle to the GameManager, and RefreshLook picks up changes made elsewhere by
 * comparing the AI with m_selfDiscipline. m_headToken ties each portrait load to the SetContent
 * call that began it.
 */
#include "battle/hud/panels/CaptainPlane.h"

#include "battle/core/GameManager.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

engine::GameObject* At(engine::GameObject* go, std::string_view path) {
    engine::Transform* t = go->transform()->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}

} // namespace

void CaptainPlane::LookUp() {
    VOR_HOOK(&CaptainPlane::LookUp, this);
    if (m_inited) {
        return;
    }
    // The children are searched for once; later SetContent calls reuse the references.
    m_inited = true;
    engine::GameObject* go = gameObject();
    m_openGo = At(go, "UI_open");
    m_closeGo = At(go, "UI_close");
    if (engine::GameObject* head = At(go, "head/Texture")) {
        m_headTex = head->GetComponent<ui::UITexture>();
    }
    m_spriteMask = At(go, "Sprite_Mask");
}

// The state shown is stored with the look, so the five-frame check compares against what is
// on screen, also after a press.
void CaptainPlane::ShowLook(Core* core) {
    VOR_HOOK(&CaptainPlane::ShowLook, this, core);
    const bool on = core->AI() != nullptr && core->AI()->SelfDiscipline();
    hud::ShowIf(m_openGo.get(), !on);
    hud::ShowIf(m_closeGo.get(), on);
    m_selfDiscipline = on;
}

void CaptainPlane::SetContent(Core* core) {
    VOR_HOOK(&CaptainPlane::SetContent, this, core);
    Note("SetContent", core);
    LookUp();
    m_core = core;
    // Raised before the early return, so a portrait still loading for the previous ship is turned
    // down even if the new one has no captain: a load begun under token 1 finds 2 here.
    ++m_headToken;
    if (core == nullptr || !core->ExistCaptain()) {
        hud::ShowIf(gameObject(), false);
        return;
    }
    hud::ShowIf(gameObject(), true);
    ShowLook(core);
    const CaptainData* captain = core->Data() != nullptr ? core->Data()->captain.get() : nullptr;
    if (captain != nullptr && !captain->icon.empty() && m_headTex) {
        const std::uint64_t token = m_headToken;
        engine::Ref<CaptainPlane> self(this);
        hud::LoadTexture(
            hud::FormatFirst(HeadFormat, captain->icon), m_headTex.get(),
            [self, token] { return self && self->m_headToken == token; },
            [self] {
                if (self) {
                    self->m_isSettingIcon = true;
                }
            });
    }
}

void CaptainPlane::OnClick() {
    VOR_HOOK(&CaptainPlane::OnClick, this);
    Core* core = m_core.get();
    if (core == nullptr || !core->CanControl() || core->AI() == nullptr || core->AI()->Type() == AiType::OffLine) {
        return;
    }
    if (GameManager* gm = core->GM()) {
        gm->SwtichSelfDiscipline(core);
    }
    // Draws what the AI reports after the request instead of assuming a flip, so a toggle that did
    // not take effect leaves the look unchanged.
    ShowLook(core);
}

void CaptainPlane::RefreshLook(Core* core, bool controllable) {
    VOR_HOOK(&CaptainPlane::RefreshLook, this, core, controllable);
    if (!controllable) {
        return;
    }
    if (core->IsDead()) {
        // In this class a button hidden here comes back through SetContent, with a ship that has a
        // captain.
        hud::ShowIf(gameObject(), false);
        return;
    }
    const bool on = core->AI() != nullptr && core->AI()->SelfDiscipline();
    if (on != m_selfDiscipline) {
        ShowLook(core);
        Line("CaptainPlane", core, on);
    }
}

void CaptainPlane::OnDestroy() {
    VOR_HOOK(&CaptainPlane::OnDestroy, this);
    // Invalidates a load still under way, so its callback cannot claim a texture after the release
    // below.
    ++m_headToken;
    if (m_isSettingIcon) {
        hud::ReleaseTexture(m_headTex.get());
        m_isSettingIcon = false;
    }
}

} // namespace vor
