/*
 * Shows the selected ship's name, type, energy, buff icons and model preview. SetContent rebinds
 * the panel to a ship, and LateUpdate then polls that ship, rebuilding the icons when its
 * BufferTrigger asks for it and moving the energy bars. SetPreview only stores a cost, which
 * LateUpdate turns into the bars' look. buffSet keeps the icons packed into a fixed row of slots
 * and destroys the ones it drops, while previewSet caches one preview per model and loads missing
 * ones asynchronously.
 */
#include "battle/hud/panels/SpaceshipPlane.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/ships/Core.h"
#include "battle/units/skills/PreviewManager.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

// --- buffSet ---

void SpaceshipPlane::buffSet::AddGrid(engine::Transform* tr) {
    VOR_HOOK(&SpaceshipPlane::buffSet::AddGrid, this, tr);
    if (tr != nullptr) {
        // The order of these calls is the order of the slots: the first transform added receives
        // the icon with index 0.
        m_buffPivots.emplace_back(tr);
    }
}

BuffPlane* SpaceshipPlane::buffSet::Get(std::string_view name) const {
    VOR_HOOK_AS(BuffPlane * (SpaceshipPlane::buffSet::*)(std::string_view) const, &SpaceshipPlane::buffSet::Get, this,
                name);
    for (const auto& plane : m_contents) {
        // Icons are identified by their object's name, which RebuildBuffs sets to the key; entries
        // whose object is gone are passed over.
        if (BuffPlane* p = plane.get(); p != nullptr && p->gameObject()->name() == name) {
            return p;
        }
    }
    return nullptr;
}

BuffPlane* SpaceshipPlane::buffSet::Get(int i) const {
    VOR_HOOK_AS(BuffPlane * (SpaceshipPlane::buffSet::*)(int) const, &SpaceshipPlane::buffSet::Get, this, i);
    // An index outside the list gives null, so callers may loop without checking the range
    // themselves.
    return i >= 0 && i < static_cast<int>(m_contents.size()) ? m_contents[static_cast<std::size_t>(i)].get() : nullptr;
}

void SpaceshipPlane::buffSet::Push(BuffPlane* plane) {
    VOR_HOOK(&SpaceshipPlane::buffSet::Push, this, plane);
    if (plane == nullptr) {
        return;
    }
    // The set takes the icon over in either case: a duplicate name or a full row destroys it, so
    // the caller must not use the pointer after Push.
    if (Contains(plane->gameObject()->name()) || IsFull()) {
        engine::Object::Destroy(plane->gameObject());
        return;
    }
    // The count doubles as the next free slot. With two icons up, the new one gets index 2 and the
    // third pivot, and the count becomes 3.
    plane->index = m_count;
    engine::Transform* t = plane->transform();
    t->SetParent(m_buffPivots[static_cast<std::size_t>(m_count)].get(), false);
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalScale(engine::Vector3::one());
    m_contents.emplace_back(plane);
    ++m_count;
}

void SpaceshipPlane::buffSet::Clear() {
    VOR_HOOK(&SpaceshipPlane::buffSet::Clear, this);
    while (!m_contents.empty()) {
        --m_count;
        if (BuffPlane* p = m_contents.back().get()) {
            engine::Object::Destroy(p->gameObject());
        }
        m_contents.pop_back();
    }
    // The loop runs over the list, not the count, so the count is set outright to agree with the
    // empty list.
    m_count = 0;
}

// Closes gaps so that list position, index and pivot agree again. If the icon at index 1 was
// removed, the list holds indexes 0 and 2, and the second one is given index 1 and moved to the
// second pivot.
void SpaceshipPlane::buffSet::Reposition() {
    VOR_HOOK(&SpaceshipPlane::buffSet::Reposition, this);
    for (std::size_t i = 0; i < m_contents.size();) {
        BuffPlane* p = m_contents[i].get();
        if (p == nullptr) {
            log::ErrorAt("SpaceshipPlane.Reposition", "an icon left its slot");
            m_contents.erase(m_contents.begin() + static_cast<std::ptrdiff_t>(i));
            --m_count;
            // The position is not advanced, because the erase has moved the next icon into it.
            continue;
        }
        if (p->index != static_cast<int>(i) && i < m_buffPivots.size()) {
            p->index = static_cast<int>(i);
            p->transform()->SetParent(m_buffPivots[i].get(), false);
            p->transform()->SetLocalPosition(engine::Vector3::zero());
        }
        ++i;
    }
}

void SpaceshipPlane::buffSet::Pop(BuffPlane* plane) {
    VOR_HOOK(&SpaceshipPlane::buffSet::Pop, this, plane);
    --m_count;
    if (plane == nullptr) {
        return;
    }
    // Removes the entry before its object is destroyed. The icons behind it keep their old index
    // and pivot until Reposition runs.
    std::erase_if(m_contents, [plane](const engine::Ref<BuffPlane>& p) { return p.get() == plane; });
    engine::Object::Destroy(plane->gameObject());
}

// --- previewSet ---

SpaceshipPlane::previewSet::previewSet() = default;

// Pending loads hold a weak pointer to m_alive, which expires when the members are destroyed;
// their callbacks then leave this set alone.
SpaceshipPlane::previewSet::~previewSet() {
    *m_alive = false;
}

void SpaceshipPlane::previewSet::Create(const std::string& key, const std::string& path, engine::Transform* parent) {
    VOR_HOOK(&SpaceshipPlane::previewSet::Create, this, key, path, parent);
    // A model that was loaded before is only made current. The caller has to switch the old
    // preview off first and the new one on afterwards, as SetContent does.
    if (auto it = m_previews.find(key); it != m_previews.end()) {
        m_curPreview = it->second.get();
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    engine::Ref<engine::Transform> under(parent);
    FightResourceFactory::LoadResourceAsync(
        path,
        [this, alive, key, path, under](engine::GameObject* go) {
            if (go == nullptr) {
                return; // the previous picture stays current
            }
            // Two loads of one model can overlap, for example when ships are chosen in the order
            // A, B, A before the first load ends. The first result is stored, and the later one is
            // handed back here. The test of alive comes first because m_previews must not be
            // touched once the set is gone.
            if (alive.expired() || m_previews.contains(key)) {
                FightResourceFactory::UnLoadResource(path, go, FightResourceType::None, eResourceType::Global, 0.0f);
                return;
            }
            auto data = std::make_unique<previewData>();
            data->Build(go, under.get());
            // The old preview is hidden before the pointer moves on, or both models would be
            // visible together.
            if (m_curPreview != nullptr) {
                m_curPreview->Active(false);
            }
            // A plain pointer into the map's unique_ptr; moving the owner into the map does not
            // move the object, so it stays valid until Dispose.
            m_curPreview = data.get();
            m_previews.emplace(key, std::move(data));
        },
        FightResourceType::None, eResourceType::Global);
}

void SpaceshipPlane::previewSet::Active(bool state) {
    VOR_HOOK(&SpaceshipPlane::previewSet::Active, this, state);
    if (m_curPreview != nullptr) {
        m_curPreview->Active(state);
    }
}

void SpaceshipPlane::previewSet::Update(const SpaceshipData* data) {
    VOR_HOOK(&SpaceshipPlane::previewSet::Update, this, data);
    if (m_curPreview != nullptr) {
        m_curPreview->Update(data);
    }
}

void SpaceshipPlane::previewSet::Dispose() {
    VOR_HOOK(&SpaceshipPlane::previewSet::Dispose, this);
    for (auto& [key, preview] : m_previews) {
        preview->Dispose();
    }
    m_previews.clear();
    // The pointer would otherwise refer to an object the clear has just destroyed, and Active and
    // Update would use it.
    m_curPreview = nullptr;
}

// --- SpaceshipPlane ---

SpaceshipPlane::SpaceshipPlane() = default;
SpaceshipPlane::~SpaceshipPlane() = default;

void SpaceshipPlane::LookUp() {
    VOR_HOOK(&SpaceshipPlane::LookUp, this);
    m_inited = true;
    engine::GameObject* go = gameObject();
    m_uiNameLabel = hud::ChildOf<ui::UILabel>(go, "Label_Name");
    m_uiTypeLabel = hud::ChildOf<ui::UILabel>(go, "Label_ShipType");
    engine::GameObject* energy = hud::Child(go, "UI_Bg_Energy");
    m_uiEnergyLabel = hud::ChildOf<ui::UILabel>(energy, "Label_Amount");
    // The two preview bars are children of the main bar's object, so that object is kept for the
    // next lookups and tested before its slider is read.
    engine::GameObject* fg = hud::Child(energy, "UI_Fg");
    m_uiEnergySlider = fg != nullptr ? fg->GetComponent<ui::UISlider>() : nullptr;
    m_uiEnergyEnoughSlider = hud::ChildOf<ui::UISlider>(fg, "UI_Fg_Enough");
    m_uiEnergyNoEnoughSlider = hud::ChildOf<ui::UISlider>(fg, "UI_Fg_NotEnough");
    // Both start switched off, which matches the state without a cost preview.
    hud::SwitchOf(m_uiEnergyEnoughSlider.get(), false);
    hud::SwitchOf(m_uiEnergyNoEnoughSlider.get(), false);
    engine::GameObject* state = hud::Child(go, "UI_State");
    if (engine::GameObject* tip = hud::Child(state, "UI_Tooltip")) {
        m_hintPlane = hud::AddIfAbsent<HintPlane>(tip);
        tip->SetActive(true);
        m_hintPlane->SetFadeOut();
    }
    // A slot missing from the layout is skipped, so the row simply holds fewer icons.
    for (std::string_view slot : {"Buff_1", "Buff_2", "Buff_3", "Buff_4", "Buff_5"}) {
        if (engine::GameObject* s = hud::Child(state, slot)) {
            m_buffSet.AddGrid(s->transform());
        }
    }
    m_template = hud::Child(state, "Btn_State");
    if (engine::GameObject* target = hud::Child(go, "Target_Highlight")) {
        m_hightlightTgt = target->transform();
    }
}

void SpaceshipPlane::SetContent(Core* core) {
    VOR_HOOK(&SpaceshipPlane::SetContent, this, core);
    Note("SetContent", core);
    // Choosing the ship that is already shown does nothing, which spares its icons and preview a
    // rebuild.
    if (core == m_currentCore.get() && (core != nullptr || !m_currentCore)) {
        return;
    }
    m_currentCore = core;
    if (!m_inited) {
        LookUp();
    }
    hud::ShowIf(gameObject(), core != nullptr);
    if (HintPlane* hint = m_hintPlane.get()) {
        hint->SetFadeOut();
    }
    // Done before Create changes the current preview; afterwards the old one could no longer be
    // reached to hide it.
    m_previewSet.Active(false);
    if (core == nullptr || core->IsDead() || core->Data() == nullptr) {
        // The previous ship's holder must not be polled for this one.
        m_currentTrigger.reset();
        m_active = false;
        return;
    }
    const std::string& model = core->Data()->model;
    m_previewSet.Create(hud::FormatFirst(KeyFormat, model), hud::FormatFirst(NameFormat, model), m_hightlightTgt.get());
    m_previewSet.Active(true);
    m_currentTrigger = BufferTrigger::Get(core->gameObject());
    // Emptied before the rebuild so that the previous ship's icons are not counted as already
    // shown.
    m_buffSet.Clear();
    RebuildBuffs();
    const std::string name = hud::ShownName(core->AliasName());
    std::string shown = "[ " + name + " ]";
    hud::SetTextIf(m_uiNameLabel.get(), shown);
    hud::SetTextIf(m_uiTypeLabel.get(), core->ShipType());
    m_energyShown = -1;
    // Cut off, not rounded: 0.756 shows 75%. LateUpdate computes it the same way, so the label
    // does not jump on its first pass.
    const int percent = static_cast<int>(core->EnergyPercent() * 100.0f);
    hud::SetTextIf(m_uiEnergyLabel.get(), std::to_string(percent) + "%");
    m_energyShown = percent;
    // Matches the visibility set above; LateUpdate acts only when this flag changes.
    m_active = true;
    hud::ScreenLine("SpaceshipPlane", core->ShipType() + " " + shown);
}

void SpaceshipPlane::SetPreview(bool preview, float costValue) {
    VOR_HOOK(&SpaceshipPlane::SetPreview, this, preview, costValue);
    Note("SetPreview", preview, costValue);
    m_showEnergyPreview = preview;
    // An infinite or NaN cost becomes 0, since it would spoil the comparison and the clamped bar
    // value in LateUpdate.
    m_costValue = std::isfinite(costValue) ? costValue : 0.0f;
}

void SpaceshipPlane::RebuildBuffs() {
    VOR_HOOK(&SpaceshipPlane::RebuildBuffs, this);
    BufferTrigger* trigger = m_currentTrigger.get();
    Core* core = m_currentCore.get();
    if (trigger == nullptr || core == nullptr) {
        return;
    }
    trigger->ClearUpdateCount();
    // A buff applied again rebuilds every icon; only an icon that was not up before is news.
    m_shownBuffs.clear();
    for (int i = 0; i < m_buffSet.Count(); ++i) {
        if (const BuffPlane* p = m_buffSet.Get(i)) {
            // The names are copied before Clear destroys the objects that carry them.
            m_shownBuffs.push_back(p->gameObject()->name());
        }
    }
    m_buffSet.Clear();
    engine::GameObject* templ = m_template.get();
    for (const auto& effect : trigger->Effects()) {
        // Effects are taken in the trigger's order, so once the slots are used up the remaining
        // ones get no icon.
        if (m_buffSet.IsFull() || templ == nullptr) {
            break;
        }
        const std::string& icon = effect->icon();
        // An empty icon name or "0" marks an effect without a picture; it takes no slot, and
        // neither does a disabled effect.
        if (icon.empty() || icon == "0" || !effect->IsEnable()) {
            continue;
        }
        // Ship index and effect id together form the key: ship 3 with effect 17 gives "3__17". A
        // second effect with the same id is skipped before a copy is made for it.
        const std::string key = std::to_string(core->Index()) + "__" + std::to_string(effect->id());
        if (m_buffSet.Contains(key)) {
            continue;
        }
        engine::GameObject* copy = engine::InstantiateClone(templ, nullptr);
        if (copy == nullptr) {
            break;
        }
        copy->SetActive(true);
        copy->SetName(key);
        BuffPlane* plane = hud::AddIfAbsent<BuffPlane>(copy);
        plane->SetContent(effect.get(), m_hintPlane.get());
        if (std::find(m_shownBuffs.begin(), m_shownBuffs.end(), key) == m_shownBuffs.end()) {
            hud::ScreenLine("BuffPlane", key + " " + std::to_string(effect->AddtionCount()));
        }
        // Comes last because Push may destroy the copy.
        m_buffSet.Push(plane);
    }
    m_buffSet.Reposition();
}

void SpaceshipPlane::LateUpdate() {
    VOR_HOOK(&SpaceshipPlane::LateUpdate, this);
    Core* core = m_currentCore.get();
    bool active = false;
    if (core != nullptr && !core->IsDead()) {
        if (BufferTrigger* trigger = m_currentTrigger.get(); trigger != nullptr && trigger->IsNeedUpdate()) {
            RebuildBuffs();
        }
        const float e = core->EnergyPercent();
        const float c = m_costValue;
        if (m_showEnergyPreview) {
            // Judged anew each frame while a preview is on, because the ship's energy may change
            // while the cost stays fixed.
            m_energyEnough = e - c >= 0.0f;
        }
        if (!m_showEnergyPreview) {
            hud::SwitchOf(m_uiEnergyEnoughSlider.get(), false);
            hud::SwitchOf(m_uiEnergyNoEnoughSlider.get(), false);
            hud::SetValueIf(m_uiEnergySlider.get(), e);
        } else if (m_energyEnough) {
            hud::SwitchOf(m_uiEnergyEnoughSlider.get(), true);
            hud::SetValueIf(m_uiEnergyEnoughSlider.get(), e);
            hud::SwitchOf(m_uiEnergyNoEnoughSlider.get(), false);
            // With energy 0.8 and cost 0.3 the "enough" bar shows 0.8 and the main bar the 0.5
            // that would remain, held between MinSlider and SurplusSlider. The visible difference
            // is the cost.
            hud::SetValueIf(m_uiEnergySlider.get(), std::clamp(e - c, MinSlider, SurplusSlider));
        } else {
            hud::SwitchOf(m_uiEnergyEnoughSlider.get(), false);
            hud::SwitchOf(m_uiEnergyNoEnoughSlider.get(), true);
            hud::SetValueIf(m_uiEnergyNoEnoughSlider.get(), e);
            // With energy 0.2 and cost 0.3 nothing would remain, so the main bar drops to its
            // minimum and the "not enough" bar shows the 0.2 in hand.
            hud::SetValueIf(m_uiEnergySlider.get(), MinSlider);
        }
        if (Optimize::per5Frame()) {
            m_previewSet.Update(core->Data());
            const int percent = static_cast<int>(e * 100.0f);
            // The label is rewritten only when the whole percent changes, which avoids formatting
            // and setting the same text again.
            if (percent != m_energyShown) {
                m_energyShown = percent;
                // The longest int takes 11 characters, so with the percent sign and the closing
                // zero 13 of the 16 are used and n stays within the buffer.
                std::array<char, 16> buf{};
                const int n = std::snprintf(buf.data(), buf.size(), "%d%%", percent);
                hud::SetTextIf(m_uiEnergyLabel.get(), std::string_view(buf.data(), static_cast<std::size_t>(n)));
            }
        }
        active = true;
    }
    // Panel and preview are switched only on a change, for instance once when the ship dies, and
    // not on each frame.
    if (active != m_active) {
        m_active = active;
        hud::ShowIf(gameObject(), active);
        m_previewSet.Active(active);
    }
}

void SpaceshipPlane::OnDestroy() {
    VOR_HOOK(&SpaceshipPlane::OnDestroy, this);
    // Releases the cached previews of every model shown so far, not just the current one.
    m_previewSet.Dispose();
}

} // namespace vor
