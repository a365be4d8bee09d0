/*
 * Sums the hull and damage of the listed bosses into one bar and three number labels, and floats
 * short damage lines over the panel. SetContent adds a boss and refreshes at once; after that
 * Update repeats the sums on the battle clock. The widgets are looked up once in onInit, which
 * runs from Start or from the first SetContent or SetMessage, whichever comes first, and m_inited
 * keeps these from running it again.
 */
#include "battle/hud/modes/BossPlane.h"

#include <algorithm>

#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenCopy.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

namespace {

constexpr float kRefreshSeconds = 0.5f;
constexpr float kLineSeconds = 3.5f;

} // namespace

void BossPlane::Start() {
    VOR_HOOK(&BossPlane::Start, this);
    // SetContent may have run first. onInit empties the boss list, so a second run would lose the
    // bosses already added.
    if (!m_inited) {
        onInit();
    }
}

void BossPlane::onInit() {
    VOR_HOOK(&BossPlane::onInit, this);
    engine::GameObject* root = gameObject();
    m_curTrans = transform();
    m_curObject = root;
    m_hpSlider = hud::ChildOf<ui::UISlider>(root, "UI_Hp");
    m_messagePanel = hud::Child(root, "UI_Message");
    m_damageLabel = hud::ChildOf<ui::UILabel>(m_messagePanel.get(), "Label");
    // This label is the template that SetMessage copies, so it is switched off itself.
    hud::SwitchOf(m_damageLabel.get(), false);
    m_curHpLabel = hud::ChildOf<ui::UILabel>(root, "Label_CurHp");
    m_maxHpLabel = hud::ChildOf<ui::UILabel>(root, "Label_MapHp");
    m_curDamageLabel = hud::ChildOf<ui::UILabel>(root, "Label_Damage");
    m_damageRoot = hud::Child(root, "UI_Damage");
    m_bossCoreList.clear();
    m_inited = true;
}

void BossPlane::SetActive(bool state) {
    VOR_HOOK(&BossPlane::SetActive, this, state);
    hud::Switch(gameObject(), state);
}

void BossPlane::SetDamageActive(bool state) {
    VOR_HOOK(&BossPlane::SetDamageActive, this, state);
    // Before onInit m_damageRoot is still empty, so the node is looked up by name and can be
    // switched without building the rest.
    hud::Switch(m_inited ? m_damageRoot.get() : hud::Child(gameObject(), "UI_Damage"), state);
}

void BossPlane::SetContent(Core* core) {
    VOR_HOOK(&BossPlane::SetContent, this, core);
    if (!m_inited) {
        onInit();
    }
    // A boss listed twice would count twice in the sums. A null core adds nothing and only causes
    // a refresh.
    if (core != nullptr &&
        std::none_of(m_bossCoreList.begin(), m_bossCoreList.end(), [core](const auto& c) { return c.get() == core; })) {
        m_bossCoreList.emplace_back(core);
    }
    onRefresh();
}

void BossPlane::onRefresh() {
    VOR_HOOK(&BossPlane::onRefresh, this);
    std::int64_t hp = 0;
    std::int64_t maxHp = 0;
    std::int64_t damage = 0;
    m_length = static_cast<std::int32_t>(m_bossCoreList.size());
    for (std::int32_t i = 0; i < m_length; ++i) {
        const Core* core = m_bossCoreList[static_cast<std::size_t>(i)].get();
        // An entry without a core or data is left out of both hull sums, so the maximum falls with
        // it. Bosses at 300 of 1000 and 500 of 1000 give 800 / 2000, a bar value of 0.4.
        const SpaceshipData* d = core != nullptr ? core->Data() : nullptr;
        if (d != nullptr) {
            hp += d->curHp();
            maxHp += d->maxHp;
            damage += d->affordDamage;
        }
    }
    // No boss listed, or none left: an empty bar.
    hud::SetValueIf(m_hpSlider.get(), maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f);
    hud::SetNumberIf(m_curHpLabel.get(), hp);
    hud::SetNumberIf(m_maxHpLabel.get(), maxHp);
    hud::SetNumberIf(m_curDamageLabel.get(), damage);
    // Sums that change while the panel is hidden are not stored, so the first refresh after it
    // shows logs them. The start values of -1 make even 0/0 count as a change.
    if ((hp != m_shownHp || maxHp != m_shownMaxHp) && gameObject()->activeInHierarchy()) {
        m_shownHp = hp;
        m_shownMaxHp = maxHp;
        ui::ScreenLog::Write("BossPlane: " + std::to_string(hp) + "/" + std::to_string(maxHp));
    }
}

void BossPlane::Update() {
    VOR_HOOK(&BossPlane::Update, this);
    m_timer += FightTime::deltaTime();
    if (m_timer > kRefreshSeconds && m_inited) {
        m_timer = 0.0f;
        onRefresh();
    }
}

void BossPlane::SetMessage(const std::vector<std::string>& messages) {
    VOR_HOOK(&BossPlane::SetMessage, this, messages);
    if (!m_inited) {
        onInit();
    }
    // The lines come escaped from the battle; they show as they are.
    const std::size_t count = std::min(messages.size(), maxMessageLines);
    // Empty lines use up the cap too: of 25 messages with a cap of 20, two empty ones among the
    // first 20 leave 18 shown.
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = messages[i];
        ui::UILabel* templ = m_damageLabel.get();
        engine::GameObject* panel = m_messagePanel.get();
        if (templ == nullptr || panel == nullptr) {
            return;
        }
        if (line.empty()) {
            continue;
        }
        engine::GameObject* copy = hud::CopyRow(templ->gameObject(), panel->transform());
        if (copy == nullptr) {
            return; // a template not built for copies
        }
        if (ui::UILabel* label = copy->GetComponent<ui::UILabel>()) {
            label->SetText(line);
        }
        const int x = engine::Random::Range(-80, 80);
        const int y = engine::Random::Range(-45, -8);
        copy->transform()->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 1.0f});
        // Each copy is given its own end after 3.5 seconds, so no list of live lines is kept.
        engine::Object::Destroy(copy, kLineSeconds);
        ui::ScreenLog::Write("BossPlane: " + line);
    }
}

} // namespace vor::Logic::Fight
