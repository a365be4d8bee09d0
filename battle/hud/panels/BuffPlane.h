#pragma once
// One buff icon of the selected ship's panel: the effect's icon and stack count, a tooltip on
// a tap or while held, and a blink while a single stack runs out.

#include <cstdint>
#include <string>

#include "battle/hud/widgets/HintPlane.h"
#include "battle/units/effects/EffectRef.h"
#include "platform/engine/core/Component.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class BaseEffect;

class BuffPlane final : public engine::MonoBehaviour {
public:
    std::string BuffIconFormat = "Textures/Icon/BuffIcon/";
    int index = 0;
    engine::Ref<ui::UITexture> normailTex;
    engine::Ref<HintPlane> hintPlane;
    EffectRef baseEffect; // absent once its holder no longer lists it; the panel rebuilds then
    bool animationing = false;
    engine::Ref<ui::TweenAlpha> alpha;
    engine::Ref<ui::UILabel> additionLabel;

    void SetContent(BaseEffect* ef, HintPlane* hint);
    bool Equail(const BaseEffect* ef) const { return ef != nullptr && ef == baseEffect.get(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Find();
    bool m_iconSet = false;
};

} // namespace vor
