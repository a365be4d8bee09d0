/*
 * Builds ships from short specs and lets a test set what talents read from outside. Friend and Foe
 * go through Add, which fills a record with devices and, if given, a talent, then makes the ship
 * and puts it in an army. SetUp ties the clock, buff look-ups, random draws and trigger requests
 * to the fixture's own fields. A test sets clock, buffs or randoms, lets a talent act, then reads
 * talentRequests, traitRequests and refreshed. A derived fixture with its own SetUp or TearDown
 * must still call these.
 */
#pragma once
// Shared pieces of the talent, trait and rage tests: two armies on a scene root, ships with
// tactic and common devices, buff definitions by id, a game clock the test drives, scripted
// engine draws and a journal of the requests that reach the façade. Offline requests are
// confirmed at once, inside the local half, as the offline modes do.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/Talent.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "platform/engine/core/Random.h"
#include "tests/battle/units/effects/EffectsTestSupport.h"

namespace vor::test {

// The target and part lists are copies, so an entry keeps what was asked even if the caller reuses
// its vectors. The ship pointers are borrowed.
struct TalentRequest {
    std::int32_t triggerIndex;
    std::int32_t actionIndex;
    Core* core;
    std::vector<Core*> targets;
    std::vector<std::int32_t> parts;
};

// Fields follow the argument order of the trigger call, which the hook relies on when it fills an
// entry by position.
struct TraitRequest {
    std::int32_t characterId;
    std::int32_t index;
    std::int32_t triggerType;
    Core* core;
    std::string param;
    std::string param2;
};

// An empty spec gives a tactic of template 1. Add wraps each spec in its own SkillData and
// DeviceData, so ships share no device state through a spec.
struct DeviceSpec {
    DeviceType type = DeviceType::Tactical;
    std::int32_t templateId = 1;
    std::int32_t skillNumb = 5;
    float coolDown = 10.0f;
    const char* feature = "";
};

class TalentTest : public EffectsTest {
public:
    static std::shared_ptr<TAData> Row(std::int32_t occasion, std::string occasionParam, std::int32_t trigger,
                                       std::string triggerParam, std::string action, std::string actionParam,
                                       std::string targetType, std::string targetNum, float rate = 1.0f,
                                       std::int32_t max = 0, std::int32_t show = 0) {
        auto row = std::make_shared<TAData>();
        row->occasion = occasion;
        row->occasionParam = std::move(occasionParam);
        row->trigger = trigger;
        row->triggerParam = std::move(triggerParam);
        row->action = std::move(action);
        row->actionParam = std::move(actionParam);
        row->targetType = std::move(targetType);
        row->targetNum = std::move(targetNum);
        row->rate = rate;
        row->max = max;
        row->show = show;
        return row;
    }

protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // Reads the field at every call, so assigning clock moves time at once; time stands still
        // otherwise.
        hook::Set<&GameProxy::GetGamTime>([this](GameProxy*) { return clock; });
        hook::Set<&LuaFighterCreator::GetBuffData>(
            [this](LuaFighterCreator*, std::int32_t id) -> std::shared_ptr<BufferData> {
                // A find rather than operator[], so asking for an undefined id answers null and
                // leaves no empty entry in the map.
                auto it = buffs.find(id);
                return it != buffs.end() ? it->second : nullptr;
            });
        hook::Set<&GameProxy::NoticeTriggerTalent>([this](GameProxy*, std::int32_t t, std::int32_t a, Core* core,
                                                          const std::vector<Core*>& targets,
                                                          const std::vector<std::int32_t>& parts) {
            // Recorded before the confirmation, so a request raised from inside Callback lands
            // after the one that caused it.
            talentRequests.push_back({t, a, core, targets, parts});
            if (confirmAtOnce) {
                // Passes on the caller's lists, not the journal's copies: a nested request may
                // grow talentRequests and move its entries.
                core->Talent()->Callback(t, a, true, targets, parts);
            }
        });
        hook::Set<&GameProxy::NoticeTriggerCharacter>([this](GameProxy*, std::int32_t id, std::int32_t index,
                                                             std::int32_t trigger, Core* core,
                                                             const std::string& param, const std::string& param2) {
            // Traits are recorded without an answer, whatever confirmAtOnce says.
            traitRequests.push_back({id, index, trigger, core, param, param2});
        });
        // Draws come out in the order queued: with randoms {7, 3} the engine gets 7, 3, 0, 0 and
        // so on.
        engine::Random::SetSource([this]() -> std::uint32_t {
            if (randoms.empty()) {
                return 0;
            }
            const std::uint32_t v = randoms.front();
            randoms.pop_front();
            return v;
        });
        GameProxy::Instance().RegisterListener(IProcesser::SKILL_SPECAIL_EFFECT, refreshListener);
    }
    void TearDown() override {
        GameProxy::Instance().UnRegisterListener(IProcesser::SKILL_SPECAIL_EFFECT, refreshListener);
        // The source captures this fixture, so it is taken away before the fixture dies.
        engine::Random::SetSource(nullptr);
        EffectsTest::TearDown();
    }

    // A ship of the player's side (tag "Client") or the rival side ("Rivalry"), in its army.
    Core* Friend(std::int32_t index, std::vector<DeviceSpec> devices = {},
                 std::shared_ptr<TalentData> talent = nullptr, engine::Vector3 at = {}) {
        return Add(index, "Client", std::move(devices), std::move(talent), at, gm->PlayerArmy());
    }
    Core* Foe(std::int32_t index, std::vector<DeviceSpec> devices = {}, std::shared_ptr<TalentData> talent = nullptr,
              engine::Vector3 at = {}) {
        return Add(index, "Rivalry", std::move(devices), std::move(talent), at, gm->EnemyArmy());
    }

    // Rows are added in the order given, and their pointers are moved out of the by-value list. Id
    // 7 is named "talent7".
    static std::shared_ptr<TalentData> TalentOf(std::int32_t id, float cd, std::vector<std::shared_ptr<TAData>> rows,
                                                bool isServer = false) {
        auto t = std::make_shared<TalentData>();
        t->talentId = id;
        t->name = "talent" + std::to_string(id);
        t->cd = cd;
        t->isServer = isServer;
        for (auto& r : rows) {
            t->AddTAD(std::move(r));
        }
        return t;
    }
    // Defining an id again replaces its record for later look-ups. The map and the caller share
    // one record, so changes made through the returned pointer show in the next look-up.
    std::shared_ptr<BufferData> Define(BufferType type, std::int32_t id, std::int32_t value, std::int32_t maxNum = 5,
                                       std::int32_t state = 1) {
        auto b = Buff(type, id, value, 10.0f, maxNum);
        b->state = state;
        buffs[id] = b;
        return b;
    }
    // The pointer is borrowed from the ship's controller, and i must be below its number of tactic
    // devices.
    static DeviceData* Tactic(Core* ship, std::size_t i = 0) { return ship->Device()->TacticDeviceCores()[i].get(); }
    static DeviceData* Common(Core* ship, std::size_t i = 0) { return ship->Device()->CommonDeviceCores()[i].get(); }
    static void Valide(Core* ship) {
        ship->Talent()->Valide();
    }

    std::int32_t clock = 100;
    std::map<std::int32_t, std::shared_ptr<BufferData>> buffs;
    std::vector<TalentRequest> talentRequests;
    std::vector<TraitRequest> traitRequests;
    // When false, a request stops at the journal and the test has to call Callback itself, which
    // lets it look at the state in between.
    bool confirmAtOnce = true;
    std::deque<std::uint32_t> randoms; // engine draws; 0 once they run out
    std::vector<std::int64_t> refreshed;
    // Kept as a member because TearDown must unregister the same delegate that SetUp registered.
    events::Delegate<std::int64_t, Core*> refreshListener = events::Delegate<std::int64_t, Core*>::From(
        this, [this](std::int64_t id, Core*) { refreshed.push_back(id); });

private:
    Core* Add(std::int32_t index, const char* tag, std::vector<DeviceSpec> devices,
              std::shared_ptr<TalentData> talent, engine::Vector3 at, CoreList& army) {
        auto record = Record(index);
        record->objectTag = tag;
        // Tells the sides apart by the army's address, so the list must arrive by reference: a
        // copy would put every ship in camp 3.
        record->playerCamp = &army == &gm->PlayerArmy() ? 1 : 3;
        for (const DeviceSpec& spec : devices) {
            auto skill = std::make_shared<SkillData>();
            skill->SetDeviceType(spec.type);
            skill->templateId = spec.templateId;
            // Template 3 gets unique id 30; two specs with the same template on one ship therefore
            // share a unique id.
            skill->uniqueId = spec.templateId * 10;
            skill->skillNumb = spec.skillNumb;
            skill->coolDown = spec.coolDown;
            skill->maxShootRange = 100;
            auto device = std::make_shared<DeviceData>(skill);
            device->feature = spec.feature;
            record->AddDeviceData(device);
        }
        // Without a talent no captain is set here, so a test that needs a bare captain must add
        // one itself.
        if (talent != nullptr) {
            record->captain = std::make_shared<CaptainData>();
            record->captain->talent = std::move(talent);
        }
        // Devices and captain are in the record by now, so the ship is built from a complete one.
        Core* ship = Ship(at, record, gm);
        army.push_back(engine::Ref<Core>(ship));
        return ship;
    }
};

} // namespace vor::test
