/*
 * Chooses which of three behaviour trees drives a ship, remembers the choice in the player prefs
 * and runs the loaded tree. Initialize builds the trees and the pref keys, reads the stored mode
 * and ends in ChangeAI, which selects a tree and schedules its loading. Check then has the loaded
 * node calculate and act. An empty key means that setting is neither read nor stored. Hosting
 * switches to the OffLine mode for a time and then returns to the recorded one.
 */
#include "battle/units/ships/AIController.h"

#include <charconv>

#include "battle/rules/CharacterData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ai/SpaceshipAi.h"
#include "battle/units/ships/Core.h"
#include "core/files/ZtPlayerPrefs.h"
#include "platform/engine/core/Random.h"
#include "platform/hook/Hook.h"
#include "platform/tween/DOVirtual.h"

namespace vor {

namespace {

constexpr std::int32_t MONSTER_MINOR = 4;

std::string Format(const char* format, std::int64_t value) {
    std::string out(format);
    // The format must contain {0}: without it find returns npos and replace throws
    // std::out_of_range. Only the first placeholder is filled, so "a{0}b" with 7 gives "a7b".
    out.replace(out.find("{0}"), 3, std::to_string(value));
    return out;
}

// A whole number without throwing; nothing for anything else.
std::optional<std::int64_t> ParseInt(std::string_view text) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Comparing end with the end of the text rejects trailing characters such as "1x"; overflow is
    // reported through ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return v;
}

} // namespace

// The shared pointer serves as a sign of life: it goes away with the controller, so a delayed call
// holding a weak copy can tell that its controller is gone.
AIController::AIController() : m_self(std::make_shared<AIController*>(this)) {}

AIController::~AIController() = default;

void AIController::Initialize(Core* core, bool isRead) {
    VOR_HOOK(&AIController::Initialize, this, core, isRead);
    m_core = core;
    const SpaceshipData* data = core != nullptr ? core->Data() : nullptr;
    const std::int32_t moving = data != nullptr ? data->movingModeAiId : 0;
    const std::int32_t caution = data != nullptr ? data->cautionModeAiId : 0;
    const std::int32_t offLine = data != nullptr ? data->offLineAiId : 0;
    m_shipAI = std::make_shared<AINamespace::SpaceshipAi>(moving, "AI 1");
    m_curShipAI = m_shipAI;
    // Modes with the same id as the moving mode share its tree. Ids 12, 12 and 15 for moving,
    // caution and offline give two trees, not three.
    m_shipAI2 = caution == moving ? m_shipAI : std::make_shared<AINamespace::SpaceshipAi>(caution, "AI 2");
    m_shipAI3 = offLine == moving ? m_shipAI : std::make_shared<AINamespace::SpaceshipAi>(offLine, "AI 3");

    const bool keep = data != nullptr && data->uniqueId > 0 && data->playerCamp != MONSTER_MINOR && isRead;
    if (keep) {
        m_aiKey = Format(AISAVEFORMAT, data->uniqueId);
        if (data->captain != nullptr) {
            m_zilvKey = Format(CSAVEFORMAT, data->captain->id);
        }
    }
    const std::int32_t mode = data != nullptr ? data->defaultAiMode : 1;
    AiType type = mode == 3 ? AiType::OffLine : (mode == 2 ? AiType::Caution : AiType::Moving);
    if (!m_aiKey.empty()) {
        // An absent value keeps the record's default, as the hosting switch reads it.
        const int stored = ZtPlayerPrefs::GetInt(m_aiKey, -1, false);
        // The default of -1 fails this range test just as a damaged value does, so the cast sees
        // only 0 to 2.
        if (stored >= 0 && stored <= 2) {
            type = static_cast<AiType>(stored);
        }
    }
    // The key belongs to the captain but the value names the ship, so the setting counts only for
    // the ship it was saved with. For ship 57, "57_1" switches it on, "57_0" and "58_1" do not,
    // and "57_1_2" is refused for its second underscore.
    if (keep && !m_zilvKey.empty()) {
        const std::string text = ZtPlayerPrefs::GetString(m_zilvKey, "", false);
        const auto split = text.find('_');
        if (split != std::string::npos && text.find('_', split + 1) == std::string::npos &&
            text.substr(0, split) == std::to_string(data->uniqueId)) {
            // A second part that is not a whole number is ignored.
            if (ParseInt(std::string_view(text).substr(split + 1)) == 1) {
                ChangeSelfDiscipline(true);
            }
        }
    }
    // Comes last because ChangeAI picks from the trees and writes through the key prepared above.
    ChangeAI(type);
}

void AIController::ChangeAI(AiType type) {
    VOR_HOOK(&AIController::ChangeAI, this, type);
    m_aiType = type;
    // OffLine is not stored, so hosting leaves the player's own choice intact for
    // GetAiTypeFromRecord to find later.
    if (!m_aiKey.empty() && type != AiType::OffLine) {
        ZtPlayerPrefs::SetInt(m_aiKey, static_cast<int>(type), false);
    }
    const SpaceshipData* data = m_core != nullptr ? m_core->Data() : nullptr;
    std::shared_ptr<AINamespace::SpaceshipAi> tree;
    std::int32_t id = 0;
    if (data != nullptr) {
        switch (type) {
        case AiType::OffLine:
            id = data->offLineAiId;
            tree = m_shipAI3;
            break;
        case AiType::Caution:
            id = data->cautionModeAiId;
            tree = m_shipAI2;
            break;
        case AiType::Moving:
            id = data->movingModeAiId;
            tree = m_shipAI;
            break;
        }
    }
    // The id test is needed beside the null test, because Initialize builds a tree object even for
    // id 0. Clearing the node here turns Check into a no-op.
    if (id < 1 || tree == nullptr) {
        m_curShipAI = nullptr;
        m_AiId = 0;
        m_AiNode = nullptr;
        return;
    }
    m_AiId = id;
    m_curShipAI = tree;
    // Loading is spread over frames; the draw is not one of the battle's seeded streams.
    const std::weak_ptr<AIController*> self = m_self;
    // Until the call fires, Check goes on with the previous node, or does nothing if there is
    // none.
    tween::DOVirtual::DelayedCall(
        engine::Random::Range(0.0f, LoadDelayMax),
        [self] {
            if (const auto alive = self.lock()) {
                AIController& controller = **alive;
                // Reads the current tree when the call fires, not when it was scheduled. After two
                // quick switches both pending calls load the latest choice.
                if (controller.m_curShipAI != nullptr) {
                    controller.m_AiNode = controller.m_curShipAI->LoadAI();
                }
            }
        },
        true);
}

void AIController::Check() {
    VOR_HOOK(&AIController::Check, this);
    if (m_AiNode == nullptr) {
        return;
    }
    m_AiResult = m_AiNode->OnCalculate(m_core);
    m_AiNode->OnAction(m_core, m_AiResult);
}

void AIController::ChangeAIByIsHosting(bool isHosting) {
    VOR_HOOK(&AIController::ChangeAIByIsHosting, this, isHosting);
    if (isHosting) {
        ChangeAI(AiType::OffLine);
        return;
    }
    const AiType type = GetAiTypeFromRecord();
    if (m_core != nullptr) {
        m_core->SwtichAIType(type); // the battle mode hears of the switch back
    }
    ChangeAI(type);
}

AiType AIController::GetAiTypeFromRecord() const {
    VOR_HOOK(&AIController::GetAiTypeFromRecord, this);
    const SpaceshipData* data = m_core != nullptr ? m_core->Data() : nullptr;
    // Never OffLine, since the result is used to leave hosting: a default mode of 3 gives Caution,
    // as does a missing record.
    const AiType fallback = data != nullptr && data->defaultAiMode == 1 ? AiType::Moving : AiType::Caution;
    if (m_aiKey.empty()) {
        return fallback;
    }
    const int stored = ZtPlayerPrefs::GetInt(m_aiKey, -1, false);
    return stored >= 0 && stored <= 2 ? static_cast<AiType>(stored) : fallback;
}

void AIController::ChangeSelfDiscipline(bool on) {
    VOR_HOOK(&AIController::ChangeSelfDiscipline, this, on);
    m_selfDiscipline = on;
    // The flag is already set at this point, so the node is reset under the new setting.
    if (m_AiNode != nullptr) {
        m_AiNode->OnReset();
    }
    const SpaceshipData* data = m_core != nullptr ? m_core->Data() : nullptr;
    if (!m_zilvKey.empty() && data != nullptr) {
        // Writes the form that Initialize parses, for example "57_1" for on and "57_0" for off.
        ZtPlayerPrefs::SetString(m_zilvKey, std::to_string(data->uniqueId) + (on ? "_1" : "_0"), false);
    }
}

// The controller keeps ownership. The result is null before Initialize and after Dispose, and two
// modes may return the same tree.
AINamespace::SpaceshipAi* AIController::Tree(AiType type) const {
    VOR_HOOK(&AIController::Tree, this, type);
    switch (type) {
    case AiType::Moving:
        return m_shipAI.get();
    case AiType::Caution:
        return m_shipAI2.get();
    case AiType::OffLine:
        return m_shipAI3.get();
    }
    return nullptr;
}

void AIController::Dispose() {
    VOR_HOOK(&AIController::Dispose, this);
    m_AiNode = nullptr;
    m_shipAI = nullptr;
    m_shipAI2 = nullptr;
    m_shipAI3 = nullptr;
    // A pending load can still fire while the controller lives; finding this pointer null is what
    // stops it from bringing a node back.
    m_curShipAI = nullptr;
}

} // namespace vor
