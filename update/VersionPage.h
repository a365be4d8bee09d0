#pragma once
// The version notice's page objects: one page (a clone of the page template, showing the
// notice's text or one of its pictures) and one page dot (a clone of the dot template, drawn
// white when its page is the one shown).

#include "platform/engine/core/Object.h"

#include <string>

namespace vor {

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace ui {
class UILabel;
class UIScrollBar;
class UIScrollView;
class UISprite;
class UITexture;
} // namespace ui
struct PicLink;
class GameUpdatePanel;

class VersionPage {
public:
    // Clones `go` (the page template) under `parent` at local position zero and scale one;
    // the clone, or nullptr without a template.
    engine::GameObject* InitPanel(engine::GameObject* go, engine::Transform* parent, GameUpdatePanel* panel);
    void InitContent(const std::string& content);
    void InitPic(const PicLink& picLink);
    void Destroy();

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> pageNode; // "UI_Page"
    engine::Ref<ui::UIScrollView> svPage;     // "UI_Page/ScrollView"
    engine::Ref<ui::UILabel> labContent;      // "UI_Page/ScrollView/Label_Content"
    engine::Ref<ui::UITexture> texNode;       // "Texture"
    engine::Ref<ui::UIScrollBar> scrollBar;   // "UI_Page/UI_ScrollBar"
    engine::Ref<GameUpdatePanel> basePanel;
    bool isContent = false;
};

class VersionPagePoint {
public:
    // The dot's colour when its page is not the one shown (RGB 55, 125, 170).
    static constexpr float kUnselected[3] = {0.21568628f, 0.49019608f, 0.6666667f};

    engine::GameObject* InitPanel(engine::GameObject* go, engine::Transform* parent);
    void InitData(bool isSelect);
    void Destroy();

    engine::Ref<engine::GameObject> root;
    engine::Ref<ui::UISprite> sprPoint;
};

} // namespace vor
