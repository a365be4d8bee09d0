/*
 * Builds and fills one row of a server list. InitPanel clones the template and looks up its marker
 * and two labels; InitData then writes a server area into them and shows the row. The row can be
 * hidden with Disable and filled again, or removed with Destroy, after which InitPanel can build a
 * new one. The parts are held as engine references that are tested before use, so calls on a row
 * without them change nothing on screen.
 */
#include "login/ServerAreaInfo.h"

#include "login/GameLoginPanel.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIWidget.h"

namespace vor::Login {

engine::GameObject* ServerAreaInfo::InitPanel(const engine::GameObject* templ, engine::Transform* grid) {
    VOR_HOOK(&ServerAreaInfo::InitPanel, this, templ, grid);
    // Null means that no row was built. Call Destroy before building again: root is overwritten,
    // and the earlier copy could no longer be reached from here.
    if (templ == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy = engine::InstantiateClone(templ, grid);
    if (copy == nullptr) {
        return nullptr; // a row that is not a template's copy: the clone has said why
    }
    root = engine::Ref<engine::GameObject>(copy);
    engine::Transform* t = copy->transform();
    // Each child is optional; if one is not found, its reference is left as it was and the rest of
    // the row still works.
    if (engine::Transform* select = t->Find("UI_Select")) {
        goSelect = engine::Ref<engine::GameObject>(select->gameObject());
    }
    if (engine::Transform* label = t->Find("Label_Server")) {
        labServer = engine::Ref<ui::UILabel>(label->gameObject()->GetComponent<ui::UILabel>());
    }
    if (engine::Transform* label = t->Find("Label_State")) {
        labState = engine::Ref<ui::UILabel>(label->gameObject()->GetComponent<ui::UILabel>());
    }
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    return copy;
}

void ServerAreaInfo::InitData(const MArea& area, int index) {
    VOR_HOOK(&ServerAreaInfo::InitData, this, area, index);
    theServerArea = area;
    // Even indexes show the marker and odd ones hide it, so rows 0, 1, 2 alternate on, off, on. A
    // later SetSelect call overrides this.
    SetSelect(index % 2 == 0);
    if (ui::UILabel* label = labServer.get()) {
        label->SetText(area.name.value());
    }
    if (ui::UILabel* label = labState.get()) {
        label->SetText(GameLoginPanel::ShowServerInfo(area));
    }
    if (engine::GameObject* go = root.get()) {
        // The object's name becomes the area id in decimal. SetActive also brings back a row that
        // was hidden by Disable.
        go->SetName(std::to_string(area.id));
        go->SetActive(true);
    }
}

void ServerAreaInfo::SetSelect(bool select) {
    VOR_HOOK(&ServerAreaInfo::SetSelect, this, select);
    if (engine::GameObject* go = goSelect.get()) {
        go->SetActive(select);
    }
}

bool ServerAreaInfo::selected() const {
    VOR_HOOK(&ServerAreaInfo::selected, this);
    const engine::GameObject* go = goSelect.get();
    // Reads the marker object itself, as no separate flag is kept; a row without a marker counts
    // as not selected.
    return go != nullptr && go->activeSelf();
}

std::string ServerAreaInfo::stateText() const {
    VOR_HOOK(&ServerAreaInfo::stateText, this);
    const ui::UILabel* label = labState.get();
    return label ? label->text() : std::string();
}

std::string ServerAreaInfo::serverText() const {
    VOR_HOOK(&ServerAreaInfo::serverText, this);
    const ui::UILabel* label = labServer.get();
    return label ? label->text() : std::string();
}

void ServerAreaInfo::Disable() {
    VOR_HOOK(&ServerAreaInfo::Disable, this);
    if (engine::GameObject* go = root.get()) {
        go->SetActive(false);
    }
}

void ServerAreaInfo::Destroy() {
    VOR_HOOK(&ServerAreaInfo::Destroy, this);
    if (engine::GameObject* go = root.get()) {
        engine::Object::DestroyImmediate(go);
    }
    // All references are dropped together, because the marker and labels belonged to the destroyed
    // copy. theServerArea keeps its last value.
    root = {};
    goSelect = {};
    labServer = {};
    labState = {};
}

} // namespace vor::Login
