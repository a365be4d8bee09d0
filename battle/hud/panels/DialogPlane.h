#pragma once
// The drama's dialogue box: portrait, name and a line typed out letter by letter. A tap
// finishes the typing, or, once the line shows whole, asks the battle for the next line.

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/ui/TypewriterEffect.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class DialogPlane final : public engine::MonoBehaviour {
public:
    // An empty icon keeps the portrait shown; the icon is a resource name.
    void SetContent(const std::string& icon, const std::string& name, const std::string& content);
    // The tap on "UI_Collider".
    void OnColliderClick();

    ui::UILabel* contentLabel() const { return m_contentLabel.get(); }
    ui::UILabel* nameLabel() const { return m_nameLabel.get(); }
    ui::TypewriterEffect* writer() const { return m_writerEffect.get(); }

protected:
    void Awake() override;

private:
    void Init();
    engine::Ref<ui::UILabel> m_contentLabel;
    engine::Ref<ui::TypewriterEffect> m_writerEffect;
    engine::Ref<ui::UILabel> m_nameLabel;
    engine::Ref<engine::GameObject> m_headObject;
    engine::Ref<engine::GameObject> m_colliderObject;
    bool m_init = false;
};

} // namespace vor
