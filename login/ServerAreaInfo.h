#pragma once
// ServerAreaInfo: one row of the login panel's server lists (a copy of the panel's row
// template with "UI_Select", "Label_Server" and "Label_State").

#include "messages/login.rec.h"
#include "platform/engine/core/Object.h"

namespace vor::engine {
class GameObject;
class Transform;
}
namespace vor::ui {
class UILabel;
}

namespace vor::Login {

class ServerAreaInfo {
public:
    // A copy of `templ` under `grid` at local position zero and scale one.
    engine::GameObject* InitPanel(const engine::GameObject* templ, engine::Transform* grid);
    void InitData(const MArea& area, int index);
    void SetSelect(bool select);
    void Disable();
    void Destroy();

    engine::GameObject* rootObject() const { return root.get(); }
    const MArea& area() const { return theServerArea; }
    bool selected() const;
    std::string stateText() const;
    std::string serverText() const;

private:
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> goSelect;
    engine::Ref<ui::UILabel> labServer;
    engine::Ref<ui::UILabel> labState;
    MArea theServerArea;
};

} // namespace vor::Login
