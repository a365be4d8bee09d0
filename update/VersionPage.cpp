/*
 * Clones the page and dot templates and keeps references to the parts that later calls fill in.
 * InitPanel has to come first: the content, picture and dot calls skip a part that was not found,
 * so before it they show nothing. Destroy removes the clone.
 */
#include "update/VersionPage.h"

#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UIWidget.h"
#include "ui/notice/Notice.h"
#include "update/GameUpdatePanel.h"

namespace vor {

namespace {
engine::GameObject* CloneUnder(engine::GameObject* go, engine::Transform* parent) {
    engine::GameObject* clone = engine::InstantiateClone(go, parent);
    if (clone == nullptr) {
        return nullptr;
    }
    clone->transform()->SetLocalPosition(engine::Vector3{});
    clone->transform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    // Switched on explicitly, so the copy shows even if the template is kept inactive.
    clone->SetActive(true);
    return clone;
}

// Gives nullptr for a missing child and for a child without the component alike. The root itself
// must not be null.
template <class T> T* Part(engine::GameObject* root, const char* path) {
    engine::Transform* t = root->transform()->Find(path);
    return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
}
} // namespace

engine::GameObject* VersionPage::InitPanel(engine::GameObject* go, engine::Transform* parent, GameUpdatePanel* panel) {
    VOR_HOOK(&VersionPage::InitPanel, this, go, parent, panel);
    VOR_FAIL_NULL_V(go, nullptr);
    engine::GameObject* clone = CloneUnder(go, parent);
    VOR_FAIL_NULL_V(clone, nullptr);
    // Stored before the parts are looked up, so Destroy can remove the clone even if parts are
    // missing. A second InitPanel replaces this reference without destroying the earlier clone, so
    // Destroy goes first.
    root = clone;
    basePanel = panel;
    if (engine::Transform* page = clone->transform()->Find("UI_Page")) {
        pageNode = page->gameObject();
    }
    svPage = Part<ui::UIScrollView>(clone, "UI_Page/ScrollView");
    labContent = Part<ui::UILabel>(clone, "UI_Page/ScrollView/Label_Content");
    texNode = Part<ui::UITexture>(clone, "Texture");
    scrollBar = Part<ui::UIScrollBar>(clone, "UI_Page/UI_ScrollBar");
    if (ui::UIScrollBar* bar = scrollBar.get()) {
        // Starts the scroll bar at 0 whatever value the template carries.
        bar->value = 0.0f;
    }
    return clone;
}

void VersionPage::InitContent(const std::string& content) {
    VOR_HOOK(&VersionPage::InitContent, this, content);
    isContent = true;
    if (ui::UILabel* label = labContent.get()) {
        // The line break in front puts the text one line lower: "News" is set as "\r\nNews".
        label->SetText("\r\n" + content);
    }
    // Text and picture exclude each other. InitContent and InitPic both set both nodes, so a page
    // can change from one kind to the other.
    if (engine::GameObject* node = pageNode.get()) {
        node->SetActive(true);
    }
    if (ui::UITexture* tex = texNode.get()) {
        tex->gameObject()->SetActive(false);
    }
}

void VersionPage::InitPic(const PicLink& picLink) {
    VOR_HOOK(&VersionPage::InitPic, this, picLink);
    isContent = false;
    if (engine::GameObject* node = pageNode.get()) {
        node->SetActive(false);
    }
    if (ui::UITexture* tex = texNode.get()) {
        tex->gameObject()->SetActive(true);
    }
    (void)picLink; // the panel loads the picture into the texture (SetTexture)
}

void VersionPage::Destroy() {
    VOR_HOOK(&VersionPage::Destroy, this);
    if (engine::GameObject* go = root.get()) {
        engine::Object::Destroy(go);
    }
    // Reset so that a second Destroy finds no object and does nothing.
    root.reset();
}

engine::GameObject* VersionPagePoint::InitPanel(engine::GameObject* go, engine::Transform* parent) {
    VOR_HOOK(&VersionPagePoint::InitPanel, this, go, parent);
    VOR_FAIL_NULL_V(go, nullptr);
    engine::GameObject* clone = CloneUnder(go, parent);
    VOR_FAIL_NULL_V(clone, nullptr);
    root = clone;
    sprPoint = clone->GetComponent<ui::UISprite>();
    return clone;
}

// A dot keeps its last colour, so when the shown page changes this is needed for the old dot as
// well as the new one.
void VersionPagePoint::InitData(bool isSelect) {
    VOR_HOOK(&VersionPagePoint::InitData, this, isSelect);
    if (ui::UISprite* sprite = sprPoint.get()) {
        sprite->color =
            isSelect ? engine::Color::white() : engine::Color{kUnselected[0], kUnselected[1], kUnselected[2], 1.0f};
    }
}

void VersionPagePoint::Destroy() {
    VOR_HOOK(&VersionPagePoint::Destroy, this);
    if (engine::GameObject* go = root.get()) {
        engine::Object::Destroy(go);
    }
    root.reset();
}

} // namespace vor
