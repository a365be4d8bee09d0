#pragma once
// The panel of the selected ship: name, class, energy bar with the preview of a held skill's
// cost, up to five buff icons with tooltips, and the ship's highlight picture whose damaged
// parts light up. It refreshes itself each frame and hides when its ship dies.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/hud/panels/BuffPlane.h"
#include "battle/hud/widgets/HintPlane.h"
#include "battle/hud/widgets/PanelRecord.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class BufferTrigger;
class SpaceshipData;
class previewData;

class SpaceshipPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    static constexpr float MinSlider = 0.0f;
    static constexpr float SurplusSlider = 1.0f;
    static constexpr std::string_view KeyFormat = "{0}_Highlight";
    static constexpr std::string_view NameFormat = "Prefabs/ShipHighlight/{0}_Highlight";

    // The icon slots, in slot order, and the icons placed in them.
    class buffSet {
    public:
        void AddGrid(engine::Transform* tr);
        // Places the icon in the next free slot; a duplicate name or a full set destroys it.
        void Push(BuffPlane* plane);
        void Clear();
        void Reposition();
        int Count() const { return m_count; }
        bool IsFull() const { return m_count >= static_cast<int>(m_buffPivots.size()); }
        bool Contains(std::string_view name) const { return Get(name) != nullptr; }
        BuffPlane* Get(std::string_view name) const;
        BuffPlane* Get(int i) const;
        void Pop(BuffPlane* plane);

    private:
        std::vector<engine::Ref<engine::Transform>> m_buffPivots;
        std::vector<engine::Ref<BuffPlane>> m_contents;
        int m_count = 0;
    };

    // The highlight pictures, one per ship model, kept for the panel's lifetime.
    class previewSet {
    public:
        previewSet();
        ~previewSet();
        void Create(const std::string& key, const std::string& path, engine::Transform* parent);
        void Active(bool state);
        void Update(const SpaceshipData* data);
        void Dispose();
        std::size_t Count() const { return m_previews.size(); }

    private:
        std::map<std::string, std::unique_ptr<previewData>, std::less<>> m_previews;
        previewData* m_curPreview = nullptr;
        std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    };

    SpaceshipPlane();
    ~SpaceshipPlane() override;

    void SetContent(Core* core); // none clears
    void SetPreview(bool preview, float costValue);

    const buffSet& buffs() const { return m_buffSet; }
    const previewSet& previews() const { return m_previewSet; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void LookUp();
    void RebuildBuffs();

    engine::Ref<ui::UILabel> m_uiEnergyLabel;
    engine::Ref<ui::UILabel> m_uiNameLabel;
    engine::Ref<ui::UILabel> m_uiTypeLabel;
    engine::Ref<ui::UISlider> m_uiEnergySlider;
    engine::Ref<ui::UISlider> m_uiEnergyEnoughSlider;
    engine::Ref<ui::UISlider> m_uiEnergyNoEnoughSlider;
    engine::Ref<HintPlane> m_hintPlane;
    engine::Ref<Core> m_currentCore;
    engine::Ref<BufferTrigger> m_currentTrigger; // the shown ship's; none while no live ship is shown
    engine::Ref<engine::GameObject> m_template;
    std::vector<std::string> m_shownBuffs; // the icons' names before a rebuild
    bool m_showEnergyPreview = false;
    bool m_energyEnough = false;
    float m_costValue = 0.0f;
    previewSet m_previewSet;
    engine::Ref<engine::Transform> m_hightlightTgt;
    buffSet m_buffSet;
    bool m_inited = false;
    bool m_active = false;
    int m_energyShown = -1; // the whole percent on the label
};

} // namespace vor
