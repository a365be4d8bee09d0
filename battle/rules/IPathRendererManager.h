#pragma once
// What the battle asks of the path display: the planned paths and target lines of ships.
// The view's PathRendererManager fills it (registered by that name); without the view the
// root carries this neutral form, which shows nothing.

#include <cstdint>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

namespace vor {

class Core;

class IPathRendererManager : public engine::MonoBehaviour {
public:
    enum class AssistType : std::int32_t { Target = 0, Track = 1 };

    // The target-line (Target) or ribbon (Track) template; other values are ignored.
    virtual void InitAssist(AssistType type, engine::GameObject* go) { (void)type, (void)go; }
    virtual void Show(Core* core) { (void)core; }
    virtual void ShowOnly(Core* core) { (void)core; }
    // A target line that grows out from the ship.
    virtual void ShowSpecial(Core* core) { (void)core; }
    // A display that blinks five times and goes.
    virtual void ShowFlicker(Core* core) { (void)core; }
    virtual void Hide(Core* core) { (void)core; }
    virtual void HideAll() {}
    virtual void SetAlpha(Core* core, float alpha) { (void)core, (void)alpha; }
    virtual void SetColor(Core* core) { (void)core; }
};

} // namespace vor
