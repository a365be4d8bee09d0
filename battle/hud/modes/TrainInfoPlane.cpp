/*
 * Turns the selected ship's data into eleven label texts. SetContent stores the ship and the
 * localized captions and writes the labels at once; after that LateUpdate repeats updateContent on
 * the frames that Optimize::per5Frame lets through. Both paths build a fresh table with Rows and
 * format it with TextOf, so label, caption and value are paired in one place. The labels are found
 * in Awake, and rows without a label are skipped.
 */
#include "battle/hud/modes/TrainInfoPlane.h"

#include <cmath>

#include "battle/hud/widgets/HudFormat.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

namespace {

// The colon belongs to the stored caption, so the formats need no separator: the caption "Speed:"
// with the value 12 gives "Speed:12".
std::string Caption(std::string_view key) {
    return ui::Localization::Get(key) + ":";
}

} // namespace

void TrainInfoPlane::Awake() {
    VOR_HOOK(&TrainInfoPlane::Awake, this);
    engine::GameObject* speed = hud::Child(gameObject(), "UI_SpeedData");
    engine::GameObject* damage = hud::Child(gameObject(), "UI_DamageData");
    moveSpeedLabel = hud::ChildOf<ui::UILabel>(speed, "Label_MoveSpeed");
    turnSpeedLabel = hud::ChildOf<ui::UILabel>(speed, "Label_TurnSpeed");
    perDamageLabel = hud::ChildOf<ui::UILabel>(damage, "Label_PerDamage");
    maxDamageLabel = hud::ChildOf<ui::UILabel>(damage, "Label_MaxDamage");
    totalDamageLabel = hud::ChildOf<ui::UILabel>(damage, "Label_TotalDamage");
    hotDamageLabel = hud::ChildOf<ui::UILabel>(damage, "Label_HotDamage");
    electDamageLabel = hud::ChildOf<ui::UILabel>(damage, "Label_ElectDamage");
    kinectDamageLabel = hud::ChildOf<ui::UILabel>(damage, "Label_KinectDamage");
    trueDamageLabel = hud::ChildOf<ui::UILabel>(damage, "Label_RealDamage");
    critDamageLabel = hud::ChildOf<ui::UILabel>(damage, "Label_CritDamage");
    perEnergyConsumeLabel = hud::ChildOf<ui::UILabel>(damage, "Label_Cost");
}

void TrainInfoPlane::LateUpdate() {
    VOR_HOOK(&TrainInfoPlane::LateUpdate, this);
    if (Optimize::per5Frame()) {
        updateContent();
    }
}

void TrainInfoPlane::SetContent(Core* ship) {
    VOR_HOOK(&TrainInfoPlane::SetContent, this, ship);
    // A null ship changes nothing: the former ship and its captions stay and keep being refreshed.
    if (ship == nullptr) {
        return;
    }
    core = ship;
    moveSpeedText = Caption("移速");
    turnSpeedText = Caption("转速");
    perDamageText = Caption("每秒伤害");
    maxDamageText = Caption("最大伤害");
    totalDamageText = Caption("累计伤害");
    hotDamageText = Caption("热能伤害");
    electDamageText = Caption("电磁伤害");
    kinectDamageText = Caption("动能伤害");
    trueDamageText = Caption("真实伤害");
    critDamageText = Caption("暴击伤害");
    perEnergyConsumeText = Caption("能量消耗");
    perSecondText = ui::Localization::Get("/秒");
    // Comes after the ship and all captions are set, because the rows read both.
    updateContent();
    if (!gameObject()->activeInHierarchy()) {
        return; // other battles select ships too: a hidden panel shows nothing
    }
    const std::array<Row, 11> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].label != nullptr) {
            // The log line puts a space between caption and value, so TextOf is asked for the
            // value text alone.
            ui::ScreenLog::Write("TrainInfoPlane: " + *rows[i].caption + " " +
                                 TextOf(rows[i], i + 1 == rows.size(), false));
        }
    }
}

// The rows hold raw label pointers and the addresses of the caption members, so a table is for
// immediate use and is built again for the next pass. Without a ship or its data the values are 0.
std::array<TrainInfoPlane::Row, 11> TrainInfoPlane::Rows() const {
    VOR_HOOK(&TrainInfoPlane::Rows, this);
    const Core* ship = core.get();
    const SpaceshipData* d = ship != nullptr ? ship->Data() : nullptr;
    // One speed feeds two rows, the turn figure being 0.8 of it, and both are floored: 12.6 shows
    // as 12 and, from 10.08, as 10.
    const float speed = ship != nullptr && ship->Engine() != nullptr ? ship->Engine()->currSpeed() : 0.0f;
    // Taking a pointer to member keeps the null check on the data in one place for all the integer
    // figures.
    const auto whole = [d](std::int32_t SpaceshipData::*field) { return d != nullptr ? double(d->*field) : 0.0; };
    return {{
        {moveSpeedLabel.get(), &moveSpeedText, std::floor(double(speed))},
        {turnSpeedLabel.get(), &turnSpeedText, std::floor(double(speed * 0.8f))},
        {perDamageLabel.get(), &perDamageText, whole(&SpaceshipData::perDamage)},
        {maxDamageLabel.get(), &maxDamageText, whole(&SpaceshipData::maxDamage)},
        {totalDamageLabel.get(), &totalDamageText, whole(&SpaceshipData::totalDamage)},
        {hotDamageLabel.get(), &hotDamageText, whole(&SpaceshipData::hotDamage)},
        {electDamageLabel.get(), &electDamageText, whole(&SpaceshipData::electricDamage)},
        {kinectDamageLabel.get(), &kinectDamageText, whole(&SpaceshipData::kineticDamage)},
        {trueDamageLabel.get(), &trueDamageText, whole(&SpaceshipData::realDamage)},
        {critDamageLabel.get(), &critDamageText, whole(&SpaceshipData::critDamage)},
        {perEnergyConsumeLabel.get(), &perEnergyConsumeText, d != nullptr ? double(d->perEnergyConsume) : 0.0},
    }};
}

std::string TrainInfoPlane::TextOf(const Row& row, bool isCost, bool full) const {
    VOR_HOOK(&TrainInfoPlane::TextOf, this, row, isCost, full);
    const std::string_view caption = full ? std::string_view(*row.caption) : std::string_view();
    // The cost row uses the F number format and gets the per-second suffix. Placeholder {0} is the
    // caption and {1} the value, so the short formats still name {1} although the caption they are
    // given is empty.
    if (isCost) {
        return hud::FormatValue(full ? MSGFORMAT2 : "{1:F}", caption, row.value) + perSecondText;
    }
    return hud::FormatValue(full ? MSGFORMAT : "{1}", caption, row.value);
}

void TrainInfoPlane::updateContent() {
    VOR_HOOK(&TrainInfoPlane::updateContent, this);
    if (!core) {
        return; // none shown yet, or the ship is gone: the labels stay
    }
    const std::array<Row, 11> rows = Rows();
    // The cost row is known by its position: i + 1 == rows.size() holds for index 10 alone, so a
    // row added after it would take over its format and suffix.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].label != nullptr) {
            hud::SetTextIf(rows[i].label, TextOf(rows[i], i + 1 == rows.size(), true));
        }
    }
}

} // namespace vor::Logic::Fight
