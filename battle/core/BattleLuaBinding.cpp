/*
 * Registers the battle's records, fight setup, clock scale and device preview as types and
 * functions that Lua scripts can use; InstallBattleLua runs the binders in turn. Scripts create
 * records, fill their fields, link them through Add methods and lists, and hand them to the
 * LuaFighterCreator singleton. Records cross over as shared pointers, so script and battle can own
 * the same object, while list properties point into the owning record. Shared insists on a record
 * with a shared owner; Held turns a null or unowned one into null. Several creator calls turn a
 * false result into an exception, whereas the preview's argument checks log an error.
 */
#include "battle/core/BattleLuaBinding.h"

#include "battle/rules/FightTime.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "battle/rules/CharacterData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/PreviewManager.h"
#include "battle/units/skills/SkillDataBinding.h"
#include "platform/engine/math/Vector.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// Records travel to the scripts as shared pointers, so a record a script made with New
// can join the lists the battle shares.
template <class E> std::shared_ptr<E> Shared(E& item, const char* where) {
    // Passes on the object's own shared owner, so the battle keeps the very record the script
    // holds, not a copy. `where` names the script operation, such as List.Add, for the message
    // when there is no shared owner. Use this for arguments that must be a real record; Held is
    // for those that may be empty.
    return lua::SharedOrRaise(item, where, "the record was not made with New");
}

// Turns a raw pointer back into shared ownership through weak_from_this, without a second control
// block, which would delete the object twice. The result is null both for a null pointer and for
// an object no shared pointer owns. Setters that use it therefore clear their field in either
// case, where Shared would raise.
template <class E> std::shared_ptr<E> Held(E* item) {
    return item != nullptr ? item->weak_from_this().lock() : nullptr;
}

// Registers a vector of shared records under a script name. Where a property returns a pointer to
// such a vector, Add, Remove and Clear act on the battle's own list at once. Add stores one more
// owner of the same record and does not look for duplicates, so adding a record twice gives two
// entries.
template <class E> void BindRecordList(lua::State& lua, std::string_view name) {
    using List = std::vector<std::shared_ptr<E>>;
    lua.Bind<List>(name)
        .Method("Add", [](List& list, E& item) { list.push_back(Shared(item, "List.Add")); })
        .Method("Remove",
                [](List& list, E* item) {
                    // Matches by address, not by content: two records with equal fields stay
                    // distinct. The loop ends at the first match, so a record added twice remains
                    // once. Returning straight after erase matters, because erase invalidates the
                    // iterator and the loop must not step it again.
                    for (auto it = list.begin(); it != list.end(); ++it) {
                        if (it->get() == item) {
                            list.erase(it);
                            return true;
                        }
                    }
                    return false;
                })
        .Method("Clear", [](List& list) { list.clear(); })
        .Method("Get",
                [](List& list, std::int32_t index) -> std::shared_ptr<E> {
                    // Indexes start at 0 here, unlike in Lua's own arrays: with Count 3, the
                    // indexes 0, 1 and 2 are valid and 3 raises. The sign is tested first, so the
                    // cast to size_t sees only non-negative numbers.
                    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
                        throw std::out_of_range("List.Get : index out of range");
                    }
                    return list[static_cast<std::size_t>(index)];
                })
        .Property("Count", [](const List& list) { return static_cast<std::int32_t>(list.size()); });
}

// The list for plain values, used below for int32 and float. Elements are copied in and out, so
// changing a number obtained from Get does not change the list. There is no Remove: to drop one
// value, a script has to Clear the list and Add the others again.
template <class E> void BindValueList(lua::State& lua, std::string_view name) {
    using List = std::vector<E>;
    lua.Bind<List>(name)
        .Method("Add", [](List& list, E value) { list.push_back(value); })
        .Method("Clear", [](List& list) { list.clear(); })
        .Method("Get",
                [](List& list, std::int32_t index) {
                    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
                        throw std::out_of_range("List.Get : index out of range");
                    }
                    return list[static_cast<std::size_t>(index)];
                })
        .Property("Count", [](const List& list) { return static_cast<std::int32_t>(list.size()); });
}

// Maps an int32 key to a shared record. Add on a key already present replaces its record. The
// right-hand side is evaluated before map[key] creates an entry, so a record that Shared refuses
// leaves no empty slot behind. Remove goes by key and reports whether an entry was there.
template <class E> void BindRecordMap(lua::State& lua, std::string_view name) {
    using Map = std::map<std::int32_t, std::shared_ptr<E>>;
    lua.Bind<Map>(name)
        .Method("Add", [](Map& map, std::int32_t key, E& item) { map[key] = Shared(item, "Dictionary.Add"); })
        .Method("ContainsKey", [](const Map& map, std::int32_t key) { return map.contains(key); })
        .Method("Get",
                [](Map& map, std::int32_t key) -> std::shared_ptr<E> {
                    // A missing key gives null, not an error as in the lists. find is used because
                    // operator[] would insert an empty entry for the key asked for, which would
                    // then raise Count and satisfy ContainsKey.
                    auto it = map.find(key);
                    return it != map.end() ? it->second : nullptr;
                })
        .Method("Remove", [](Map& map, std::int32_t key) { return map.erase(key) > 0; })
        .Method("Clear", [](Map& map) { map.clear(); })
        .Property("Count", [](const Map& map) { return static_cast<std::int32_t>(map.size()); });
}

// A list field as the script's handle on the record's own list.
template <class C, class L> auto ListOf(L C::*member) {
    // Captures the pointer to member and yields a getter for the address of that field in the
    // given record. Returning the list by value would let the script edit a copy that the battle
    // never sees. The handle points into the record, so it is good only while that record lives.
    return [member](C& self) { return &(self.*member); };
}

// Registers the vector type, then the data records, and last the lists and maps over them. A
// record that joins another through an Add method must pass Shared, whereas the Remove methods
// take a plain pointer and need no ownership.
void BindRecords(lua::State& lua) {
    lua.Bind<engine::Vector3>("Vector3")
        .Static("New",
                [](float x, float y, float z) {
                    return engine::Vector3{x, y, z};
                })
        .Field("x", &engine::Vector3::x)
        .Field("y", &engine::Vector3::y)
        .Field("z", &engine::Vector3::z);
    // curHp and curEnergy go through setters, while the other numbers are bound to the members
    // themselves. Assigning shield or captain uses Held, so null, or a record without a shared
    // owner, clears the field. devices, uavs and characters have getters only and return the
    // address of the ship's own lists: scripts can change the contents but cannot swap the list
    // for another.
    lua.Bind<SpaceshipData>("SpaceshipData")
        .Static("New", [] { return std::make_shared<SpaceshipData>(); })
        .Field("uniqueId", &SpaceshipData::uniqueId)
        .Field("templateId", &SpaceshipData::templateId)
        .Field("subType", &SpaceshipData::subType)
        .Field("model", &SpaceshipData::model)
        .Field("material", &SpaceshipData::material)
        .Field("name", &SpaceshipData::name)
        .Field("mass", &SpaceshipData::mass)
        .Field("curBowLife", &SpaceshipData::curBowLife)
        .Field("maxBowLife", &SpaceshipData::maxBowLife)
        .Field("curPoopLife", &SpaceshipData::curPoopLife)
        .Field("maxPoopLife", &SpaceshipData::maxPoopLife)
        .Field("curRightWingLife", &SpaceshipData::curRightWingLife)
        .Field("maxRightWingLife", &SpaceshipData::maxRightWingLife)
        .Field("curLeftWingLife", &SpaceshipData::curLeftWingLife)
        .Field("maxLeftWingLife", &SpaceshipData::maxLeftWingLife)
        .Field("bossHp", &SpaceshipData::bossHp)
        .Field("maxHp", &SpaceshipData::maxHp)
        .FiniteField("hpRecover", &SpaceshipData::hpRecover)
        .FiniteField("critResis", &SpaceshipData::critResis)
        .FiniteField("hotResis", &SpaceshipData::hotResis)
        .FiniteField("kineticResis", &SpaceshipData::kineticResis)
        .FiniteField("eleResis", &SpaceshipData::eleResis)
        .FiniteField("evasive", &SpaceshipData::evasive)
        .Field("warmDistance", &SpaceshipData::warmDistance)
        .Field("arroundRadius", &SpaceshipData::arroundRadius)
        .Field("propulsion", &SpaceshipData::propulsion)
        .Field("maxMoveSpeed", &SpaceshipData::maxMoveSpeed)
        .Field("roteSpeed", &SpaceshipData::roteSpeed)
        .Field("movingModeAiId", &SpaceshipData::movingModeAiId)
        .Field("cautionModeAiId", &SpaceshipData::cautionModeAiId)
        .Field("offLineAiId", &SpaceshipData::offLineAiId)
        .Field("defaultAiMode", &SpaceshipData::defaultAiMode)
        .Field("hpCell", &SpaceshipData::hpCell)
        .FiniteField("radarArea", &SpaceshipData::radarArea)
        .FiniteField("bowMuzzleCd", &SpaceshipData::bowMuzzleCd)
        .FiniteField("poopMuzzleCd", &SpaceshipData::poopMuzzleCd)
        .FiniteField("leftMuzzleCd", &SpaceshipData::leftMuzzleCd)
        .FiniteField("rightMuzzleCd", &SpaceshipData::rightMuzzleCd)
        .FiniteField("coreMuzzleCd", &SpaceshipData::coreMuzzleCd)
        .FiniteField("radarRangeCycle", &SpaceshipData::radarRangeCycle)
        .FiniteField("muzzleRadarCycle", &SpaceshipData::muzzleRadarCycle)
        .Field("maxEnergy", &SpaceshipData::maxEnergy)
        .Field("energyRecover", &SpaceshipData::energyRecover)
        .FiniteField("InitialCoreLifePercentage", &SpaceshipData::InitialCoreLifePercentage)
        .FiniteField("InitialEnergyPercentage", &SpaceshipData::InitialEnergyPercentage)
        .FiniteField("accuracy", &SpaceshipData::accuracy)
        .FiniteField("uavPreCooldown", &SpaceshipData::uavPreCooldown)
        .FiniteField("uavCooldown", &SpaceshipData::uavCooldown)
        .FiniteField("uavLifeTime", &SpaceshipData::uavLifeTime)
        .FiniteField("critMax", &SpaceshipData::critMax)
        .FiniteField("critAddMax", &SpaceshipData::critAddMax)
        .FiniteField("critResistAddMax", &SpaceshipData::critResistAddMax)
        .FiniteField("critDamageMax", &SpaceshipData::critDamageMax)
        .FiniteField("evasiveMax", &SpaceshipData::evasiveMax)
        .FiniteField("hotResisMax", &SpaceshipData::hotResisMax)
        .FiniteField("kinecticResisMax", &SpaceshipData::kinecticResisMax)
        .FiniteField("eleResisMax", &SpaceshipData::eleResisMax)
        .FiniteField("partCrit", &SpaceshipData::partCrit)
        .FiniteField("scaleFactor", &SpaceshipData::scaleFactor)
        .FiniteField("allDamagePercentMax", &SpaceshipData::allDamagePercentMax)
        .FiniteField("bowDamageResis", &SpaceshipData::bowDamageResis)
        .FiniteField("wingDamageResis", &SpaceshipData::wingDamageResis)
        .FiniteField("poopDamageResis", &SpaceshipData::poopDamageResis)
        .FiniteField("debuffResist", &SpaceshipData::debuffResist)
        .FiniteField("debuffEnhance", &SpaceshipData::debuffEnhance)
        .FiniteField("debuffProbabilityMax", &SpaceshipData::debuffProbabilityMax)
        .FiniteField("debuffRangeMax", &SpaceshipData::debuffRangeMax)
        .FiniteField("debuffRangeMin", &SpaceshipData::debuffRangeMin)
        .FiniteField("penetrateDamageReducePercent", &SpaceshipData::penetrateDamageReducePercent)
        .FiniteField("position", &SpaceshipData::position)
        .FiniteField("rotation", &SpaceshipData::rotation)
        .Field("index", &SpaceshipData::index)
        .Field("playerId", &SpaceshipData::playerId)
        .Field("playerCamp", &SpaceshipData::playerCamp)
        .Field("objectTag", &SpaceshipData::objectTag)
        .Field("affordDamage", &SpaceshipData::affordDamage)
        .Field("totalDamage", &SpaceshipData::totalDamage)
        .Field("perDamage", &SpaceshipData::perDamage)
        .Field("maxDamage", &SpaceshipData::maxDamage)
        .Field("minDamage", &SpaceshipData::minDamage)
        .Field("hotDamage", &SpaceshipData::hotDamage)
        .Field("electricDamage", &SpaceshipData::electricDamage)
        .Field("kineticDamage", &SpaceshipData::kineticDamage)
        .Field("realDamage", &SpaceshipData::realDamage)
        .Field("critDamage", &SpaceshipData::critDamage)
        .FiniteField("perEnergyConsume", &SpaceshipData::perEnergyConsume)
        .Field("totalEnergyConsume", &SpaceshipData::totalEnergyConsume)
        .Field("cureOutput", &SpaceshipData::cureOutput)
        .Field("destroyNumber", &SpaceshipData::destroyNumber)
        .Field("mark", &SpaceshipData::mark)
        .FiniteField("aroundFactor", &SpaceshipData::aroundFactor)
        .Field("isSystemShip", &SpaceshipData::isSystemShip)
        .Property("curHp", &SpaceshipData::curHp, &SpaceshipData::SetCurHp)
        .Property("curEnergy", &SpaceshipData::curEnergy, &SpaceshipData::SetCurEnergy)
        .Property(
            "shield", [](SpaceshipData& self) { return self.shield; },
            [](SpaceshipData& self, ShieldData* s) { self.shield = Held(s); })
        .Property(
            "captain", [](SpaceshipData& self) { return self.captain; },
            [](SpaceshipData& self, CaptainData* c) { self.captain = Held(c); })
        .Method("AddDeviceData", [](SpaceshipData& self,
                                    DeviceData& d) { self.AddDeviceData(Shared(d, "SpaceshipData.AddDeviceData")); })
        .Method("RemoveDeviceData", [](SpaceshipData& self, DeviceData* d) { self.RemoveDeviceData(d); })
        .Method("AddUavData",
                [](SpaceshipData& self, UavData& d) { self.AddUavData(Shared(d, "SpaceshipData.AddUavData")); })
        .Method("RemoveUavData", [](SpaceshipData& self, UavData* d) { self.RemoveUavData(d); })
        .Method("AddCharacterData",
                [](SpaceshipData& self, CharacterData& d) {
                    self.AddCharacterData(Shared(d, "SpaceshipData.AddCharacterData"));
                })
        .Method("RemoveCharacterData", [](SpaceshipData& self, CharacterData* d) { self.RemoveCharacterData(d); })
        .Property("devices", [](SpaceshipData& self) { return &self.devices(); })
        .Property("uavs", [](SpaceshipData& self) { return &self.uavs(); })
        .Property("characters", [](SpaceshipData& self) { return &self.characters(); })
        // Both forms: (index, uid, cmp, tag) and (uid, cmp, tag).
        .Method("SetRuntimes", [](SpaceshipData& self, std::int64_t first, std::int64_t second, const lua::Value& third,
                                  std::optional<std::string> tag) {
            // The presence of the fourth argument selects the form, and the first three change
            // meaning with it. SetRuntimes(2, 7001, 1, "a") reads index 2, uid 7001, cmp 1, tag a.
            // SetRuntimes(7001, 1, "a") reads uid 7001, cmp 1, tag a. The first two arrive as
            // 64-bit numbers because either may be the uid; the one used as index or cmp is
            // narrowed.
            if (tag) {
                // `third` is taken as an untyped value because it is cmp in one form and the tag
                // in the other, so its type has to be checked by hand before it is read.
                if (!third.IsNumber()) {
                    throw std::invalid_argument("SpaceshipData.SetRuntimes : cmp must be a number");
                }
                self.SetRuntimes(static_cast<std::int32_t>(first), second, static_cast<std::int32_t>(third.AsInteger()),
                                 *tag);
            } else {
                // A script that forgets the tag of the long form lands here with cmp in third
                // place. The check makes that an error; otherwise the index would be taken for the
                // uid and the uid for cmp.
                if (!third.IsString()) {
                    throw std::invalid_argument("SpaceshipData.SetRuntimes : tag must be a string");
                }
                self.SetRuntimes(first, static_cast<std::int32_t>(second), std::string(third.AsString()));
            }
        });
    // curHp and curEnergy are plain fields here, unlike on SpaceshipData, where they go through
    // setters. Devices join through AddDeviceData, which needs a record with a shared owner, and
    // are seen through the getter-only devices list.
    lua.Bind<UavData>("UavData")
        .Static("New", [] { return std::make_shared<UavData>(); })
        .Field("templateId", &UavData::templateId)
        .Field("subType", &UavData::subType)
        .Field("model", &UavData::model)
        .Field("name", &UavData::name)
        .Field("curHp", &UavData::curHp)
        .Field("maxHp", &UavData::maxHp)
        .FiniteField("hotResis", &UavData::hotResis)
        .FiniteField("kineticResis", &UavData::kineticResis)
        .FiniteField("eleResis", &UavData::eleResis)
        .FiniteField("evasive", &UavData::evasive)
        .Field("warmDistance", &UavData::warmDistance)
        .Field("arroundRadius", &UavData::arroundRadius)
        .Field("maxMoveSpeed", &UavData::maxMoveSpeed)
        .FiniteField("radarArea", &UavData::radarArea)
        .Field("maxEnergy", &UavData::maxEnergy)
        .Field("curEnergy", &UavData::curEnergy)
        .Field("energyRecover", &UavData::energyRecover)
        .FiniteField("radarRangeCycle", &UavData::radarRangeCycle)
        .FiniteField("muzzleRadarCycle", &UavData::muzzleRadarCycle)
        .FiniteField("lifeTDistance", &UavData::lifeTDistance)
        .Field("energyCost", &UavData::energyCost)
        .Field("useNum", &UavData::useNum)
        .Field("nextUseTime", &UavData::nextUseTime)
        .Field("useCD", &UavData::useCD)
        .Field("uavCooldown", &UavData::uavCooldown)
        .Field("debuffEnhance", &UavData::debuffEnhance)
        .Field("currentUseNum", &UavData::currentUseNum)
        .FiniteField("accuracy", &UavData::accuracy)
        .Field("index", &UavData::index)
        .Field("playerId", &UavData::playerId)
        .Field("playerCamp", &UavData::playerCamp)
        .Method("AddDeviceData",
                [](UavData& self, DeviceData& d) { self.AddDeviceData(Shared(d, "UavData.AddDeviceData")); })
        .Property("devices", [](UavData& self) { return &self.devices(); })
        .Method("RemoveDeviceData", [](UavData& self, DeviceData* d) { self.RemoveDeviceData(d); })
        .Method("ResetCurrentUseNum", &UavData::ResetCurrentUseNum)
        .Method("UseOnce", &UavData::UseOnce)
        .Method("Clone", &UavData::Clone);
    // Holds fields only, with no methods. A shield joins a ship by being assigned to
    // SpaceshipData's shield property. Since New makes it shared, script and ship then own the
    // same object, and later field writes are seen by both.
    lua.Bind<ShieldData>("ShieldData")
        .Static("New", [] { return std::make_shared<ShieldData>(); })
        .Field("shieldId", &ShieldData::shieldId)
        .Field("maxHp", &ShieldData::maxHp)
        .Field("hpRecover", &ShieldData::hpRecover)
        .FiniteField("kineticResisPercent", &ShieldData::kineticResisPercent)
        .FiniteField("hotResisPercent", &ShieldData::hotResisPercent)
        .FiniteField("eleResisPercent", &ShieldData::eleResisPercent)
        .Field("lifeTime", &ShieldData::lifeTime)
        .Field("coolDown", &ShieldData::coolDown)
        .Field("energyCost", &ShieldData::energyCost)
        .Field("skillNum", &ShieldData::skillNum)
        .Field("energyCostPerSec", &ShieldData::energyCostPerSec)
        .Field("offHpRecover", &ShieldData::offHpRecover)
        .Field("hpLimit", &ShieldData::hpLimit)
        .FiniteField("penetrateDamageReducePercent", &ShieldData::penetrateDamageReducePercent)
        .Field("icon", &ShieldData::icon)
        .Field("effect", &ShieldData::effect);
    lua.Bind<TAData>("TAData")
        .Static("New", [] { return std::make_shared<TAData>(); })
        .Field("occasion", &TAData::occasion)
        .Field("occasionParam", &TAData::occasionParam)
        .Field("trigger", &TAData::trigger)
        .Field("triggerParam", &TAData::triggerParam)
        .Field("action", &TAData::action)
        .Field("actionParam", &TAData::actionParam)
        .Field("targetType", &TAData::targetType)
        .Field("targetNum", &TAData::targetNum)
        .FiniteField("rate", &TAData::rate)
        .Field("max", &TAData::max)
        .Field("show", &TAData::show)
        .Field("strEffect", &TAData::strEffect);
    // Tads returns the address of the talent's own entries, so reading it copies nothing. AddTAD
    // refuses an entry without a shared owner; RemoveTAD takes a plain pointer and passes it on as
    // it is.
    lua.Bind<TalentData>("TalentData")
        .Static("New", [] { return std::make_shared<TalentData>(); })
        .Field("name", &TalentData::name)
        .Field("talentId", &TalentData::talentId)
        .Field("level", &TalentData::level)
        .FiniteField("cd", &TalentData::cd)
        .Field("isServer", &TalentData::isServer)
        .Method("AddTAD", [](TalentData& self, TAData& d) { self.AddTAD(Shared(d, "TalentData.AddTAD")); })
        .Property("Tads", [](TalentData& self) { return &self.Tads(); })
        .Method("RemoveTAD", [](TalentData& self, TAData* d) { self.RemoveTAD(d); });
    // Filled like TAData but joined to a CharacterData through AddRAD. The trigger has two
    // parameters here, where TAData has one, and there are no target fields.
    lua.Bind<RAData>("RAData")
        .Static("New", [] { return std::make_shared<RAData>(); })
        .Field("trigger", &RAData::trigger)
        .Field("triggerPar1", &RAData::triggerPar1)
        .Field("triggerPar2", &RAData::triggerPar2)
        .Field("action", &RAData::action)
        .Field("actionParam", &RAData::actionParam)
        .FiniteField("rate", &RAData::rate)
        .Field("max", &RAData::max)
        .Field("show", &RAData::show);
    lua.Bind<WaveData>("WaveData")
        .Static("New", [] { return std::make_shared<WaveData>(); })
        .Field("waveIndex", &WaveData::waveIndex)
        .FiniteField("playingTime", &WaveData::playingTime)
        .Field("overNumber", &WaveData::overNumber)
        .Field("designatedShip", &WaveData::designatedShip)
        .FiniteField("designatedSpace", &WaveData::designatedSpace)
        .FiniteField("designatedRadius", &WaveData::designatedRadius)
        .Field("bossId", &WaveData::bossId)
        .Field("killId", &WaveData::killId)
        .Field("waveLessCount", &WaveData::waveLessCount)
        .Field("rageModeBuff", &WaveData::rageModeBuff)
        .Property("spDatas", [](WaveData& self) { return &self.spDatas(); })
        .Method("AddSpaceship",
                [](WaveData& self, SpaceshipData& d) { self.AddSpaceship(Shared(d, "WaveData.AddSpaceship")); })
        .Method("RemoveSpaceship", [](WaveData& self, SpaceshipData* d) { self.RemoveSpaceship(d); });
    lua.Bind<SupportData>("SupportData")
        .Static("New", [] { return std::make_shared<SupportData>(); })
        .Property(
            "player", [](SupportData& self) { return self.player; },
            [](SupportData& self, Player* p) {
                // Null clears the player, but a player without a shared owner raises. That differs
                // from the ship's shield and captain setters, where Held turns such a record into
                // null without an error.
                self.player = p != nullptr ? Shared(*p, "SupportData.player") : nullptr;
            });
    // New is all that is bound, so a script can create these records and put them in a list but
    // cannot read or set anything in them through this type.
    lua.Bind<DramaData>("DramaData").Static("New", [] { return std::make_shared<DramaData>(); });
    // SetDevice needs a device with a shared owner. Scripts get devices from the creator's
    // CreateDevice or CreateBornDevice, since DeviceData has no New of its own here.
    lua.Bind<ObstacleData>("ObstacleData")
        .Static("New", [] { return std::make_shared<ObstacleData>(); })
        .FiniteField("position", &ObstacleData::position)
        .FiniteField("rotation", &ObstacleData::rotation)
        .Field("isRandom", &ObstacleData::isRandom)
        .Field("playingTime", &ObstacleData::playingTime)
        .Field("interval", &ObstacleData::interval)
        .Field("randomXZ", &ObstacleData::randomXZ)
        .Field("randomAngleY", &ObstacleData::randomAngleY)
        .FiniteField("probability", &ObstacleData::probability)
        .Method("SetDevice",
                [](ObstacleData& self, DeviceData& d) { self.SetDevice(Shared(d, "ObstacleData.SetDevice")); });
    lua.Bind<TitanAmmunitionData>("TitanAmmunitionData").Static("New", [] {
        return std::make_shared<TitanAmmunitionData>();
    });
    // type is the one member that goes through a setter, SetType; the others are written directly.
    // The shared owner that New provides is what lets a buffer be passed to the creator's
    // SetSpecialAttack and to RageModeBuffDetailData's SetBuffData.
    lua.Bind<BufferData>("BufferData")
        .Static("New", [] { return std::make_shared<BufferData>(); })
        .Property("type", &BufferData::type, &BufferData::SetType)
        .Field("id", &BufferData::id)
        .Field("state", &BufferData::state)
        .Field("value", &BufferData::value)
        .FiniteField("duration", &BufferData::duration)
        .Field("maxNum", &BufferData::maxNum)
        .FiniteField("interval", &BufferData::interval)
        .Field("clearType", &BufferData::clearType)
        .Field("icon", &BufferData::icon)
        .Field("effect", &BufferData::effect)
        .Field("describe", &BufferData::describe)
        .Field("coverBuffGroup", &BufferData::coverBuffGroup)
        .Field("uavEffect", &BufferData::uavEffect)
        .Field("uavEffectColorType", &BufferData::uavEffectColorType)
        .Field("deviceTemplateID", &BufferData::deviceTemplateID)
        .Field("skillTemplateId", &BufferData::skillTemplateId)
        .Field("isTactics", &BufferData::isTactics);
    // Skill records have a binder of their own. DeviceData below returns one, the creator's
    // CreateDevice takes one, and DeviceShowOff stores several.
    BindSkillData(lua);
    // There is no New: a device is made from a skill by the creator's CreateDevice or
    // CreateBornDevice. skill is read-only. Skill() yields a plain pointer, so Held recovers the
    // shared owner first, and the skill can then outlive the device in the script's hands. Null
    // means there is no skill, or none with a shared owner.
    lua.Bind<DeviceData>("DeviceData")
        .Property("skill", [](DeviceData& self) { return Held(self.Skill()); })
        .Field("rare", &DeviceData::rare)
        .Field("priority", &DeviceData::priority)
        .Field("subType", &DeviceData::subType);
    // Entries go in through AddRAD and out through RemoveRAD, and no property lists them, so a
    // script that wants to remove one later must keep its own reference.
    lua.Bind<CharacterData>("CharacterData")
        .Static("New", [] { return std::make_shared<CharacterData>(); })
        .Field("name", &CharacterData::name)
        .Field("characterId", &CharacterData::characterId)
        .Field("characterTypeId", &CharacterData::characterTypeId)
        .Method("AddRAD", [](CharacterData& self, RAData& d) { self.AddRAD(Shared(d, "CharacterData.AddRAD")); })
        .Method("RemoveRAD", [](CharacterData& self, RAData* d) { self.RemoveRAD(d); });
    lua.Bind<CaptainData>("CaptainData")
        .Static("New", [] { return std::make_shared<CaptainData>(); })
        .Field("id", &CaptainData::id)
        .Field("name", &CaptainData::name)
        .Field("rare", &CaptainData::rare)
        .Field("icon", &CaptainData::icon)
        .Property("talent", [](CaptainData& self) { return self.talent; });
    // Carries three values to the creator's SetShipDamageCount, which copies them, so a script may
    // change or reuse the record afterwards.
    lua.Bind<ShipDamageInfoData>("ShipDamageInfoData")
        .Static("New", [] { return std::make_shared<ShipDamageInfoData>(); })
        .Field("playerId", &ShipDamageInfoData::playerId)
        .Field("index", &ShipDamageInfoData::index)
        .Field("damage", &ShipDamageInfoData::damage);
    // New takes no mode, so a script that uses it sets ModeId itself; the creator's
    // CreateRageModeBuffData hands the mode to the constructor.
    lua.Bind<RageModeBuffData>("RageModeBuffData")
        .Static("New", [] { return std::make_shared<RageModeBuffData>(); })
        .Field("ModeId", &RageModeBuffData::ModeId)
        .Method("SetRageModeBuffDetailData", [](RageModeBuffData& self, RageModeBuffDetailData* d) {
            // A null detail is passed on as null, while one without a shared owner raises. The
            // null test has to come first, because Shared takes a reference and a null pointer
            // must not be dereferenced.
            self.SetRageModeBuffDetailData(d != nullptr ? Shared(*d, "RageModeBuffData.SetRageModeBuffDetailData")
                                                        : nullptr);
        });
    // No New is bound: the creator's CreateRageModeBuffDetailData makes these, with mode and stage
    // given at construction. Both stay writable afterwards.
    lua.Bind<RageModeBuffDetailData>("RageModeBuffDetailData")
        .Field("ModeId", &RageModeBuffDetailData::ModeId)
        .Field("Stage", &RageModeBuffDetailData::Stage)
        .Field("StartTime", &RageModeBuffDetailData::StartTime)
        .Field("BuffDescribe", &RageModeBuffDetailData::BuffDescribe)
        .Method("SetBuffData", [](RageModeBuffDetailData& self, BufferData& d, const std::string& targets) {
            self.SetBuffData(Shared(d, "RageModeBuffDetailData.SetBuffData"), targets);
        });
    lua.Bind<MissionDef>("MissionDef").Method("ResetMission", &MissionDef::ResetMission);

    // Each call instantiates a separate vector type with its own script name. A new record type
    // that scripts should handle in lists therefore needs a line of its own here, besides its
    // binding above.
    BindRecordList<Player>(lua, "List_Player");
    BindRecordList<SpaceshipData>(lua, "List_SpaceshipData");
    BindRecordList<WaveData>(lua, "List_WaveData");
    BindRecordList<SupportData>(lua, "List_SupportData");
    BindRecordList<DramaData>(lua, "List_DramaData");
    BindRecordList<ObstacleData>(lua, "List_ObstacleData");
    BindRecordList<DeviceData>(lua, "List_DeviceData");
    BindRecordList<UavData>(lua, "List_UavData");
    BindRecordList<CharacterData>(lua, "List_CharacterData");
    BindRecordList<TAData>(lua, "List_TAData");
    BindValueList<std::int32_t>(lua, "List_int");
    BindValueList<float>(lua, "List_float");
    BindRecordMap<TitanAmmunitionData>(lua, "Dictionary_TitanAmmunitionData");
    BindRecordMap<BufferData>(lua, "Dictionary_BufferData");
}

void BindPlayer(lua::State& lua) {
    using P = Player;
    // isHosting, RFIPlayerId and RFIPlayerName are read and written through methods; the rest,
    // including the totals, are direct fields. Ships go in and out through AddSpaceshipData and
    // RemoveSpaceshipData. No property exposes the player's ships, so a script that wants to
    // change one later keeps its own reference.
    lua.Bind<P>("Player")
        .Static("New", [] { return std::make_shared<P>(); })
        .Field("alignFormation", &P::alignFormation)
        .Field("name", &P::name)
        .Field("groupName", &P::groupName)
        .Field("uniqueId", &P::uniqueId)
        .Field("maxIndex", &P::maxIndex)
        .Field("randomSeed", &P::randomSeed)
        .Field("camp", &P::camp)
        .Field("isMaster", &P::isMaster)
        .Field("side", &P::side)
        .Field("faceIcon", &P::faceIcon)
        .Field("headFrameId", &P::headFrameId)
        .Field("score", &P::score)
        .Field("isRobot", &P::isRobot)
        .Field("totalDamage", &P::totalDamage)
        .Field("totalDefense", &P::totalDefense)
        .Field("totalAssist", &P::totalAssist)
        .Field("totalKill", &P::totalKill)
        .Field("totalRupture", &P::totalRupture)
        .Property("isHosting", &P::isHosting, &P::SetIsHosting)
        .Property("RFIPlayerId", &P::RFIPlayerId, &P::SetRFIPlayerId)
        .Property("RFIPlayerName", &P::RFIPlayerName, &P::SetRFIPlayerName)
        .Method("AddSpaceshipData",
                [](P& self, SpaceshipData& data) { self.AddSpaceshipData(Shared(data, "Player.AddSpaceshipData")); })
        .Method("RemoveSpaceshipData", [](P& self, SpaceshipData* data) { self.RemoveSpaceshipData(data); });
}

// Binds the record that describes a whole fight: sides, geometry, clocks, statistics and special
// rules. The participant lists are getter-only properties built by ListOf, so scripts edit them in
// place and cannot assign new ones. bulletLimitGradeNums and bulletLimitGradeFactors return null
// while unset, so a script has to test them before use.
void BindFightData(lua::State& lua) {
    using F = FightData;
    auto c = lua.Bind<F>("FightData");
    // New gives a script a FightData of its own; the creator's is reached through
    // LuaFighterCreator's fightData property. GetPlayer and GetRivalryPlayerExistRandomSeed yield
    // plain pointers in C++, so Held wraps their results, and the script receives either a shared
    // record or null.
    c.Static("New", [] { return std::make_shared<F>(); })
        // Identity, sides, seeds and mode.
        .Field("clientId", &F::clientId)
        .Field("delegateId", &F::delegateId)
        .Field("clientCamp", &F::clientCamp)
        .Field("clientSeed", &F::clientSeed)
        .Field("clientBlue", &F::clientBlue)
        .Field("fightType", &F::fightType)
        .Field("attackId", &F::attackId)
        .Field("isOpenGVGBattleSpeedUp", &F::isOpenGVGBattleSpeedUp)
        .Field("isClientUseTitan", &F::isClientUseTitan)
        .Field("isEnemyUseTitan", &F::isEnemyUseTitan)
        .Property("titanAmmunitionDatas", ListOf(&F::titanAmmunitionDatas))
        .Field("isOptimizeMuzzleShootPack", &F::isOptimizeMuzzleShootPack)
        .Field("masterSeed", &F::masterSeed)
        .Field("isMaster", &F::isMaster)
        .Field("isViewMode", &F::isViewMode)
        .Field("isPartialLoadWave", &F::isPartialLoadWave)
        .Field("battleState", &F::battleState)
        .Field("logicState", &F::logicState)
        // Battlefield geometry.
        .FiniteField("warRange", &F::warRange)
        .FiniteField("blueRotate", &F::blueRotate)
        .FiniteField("redRotate", &F::redRotate)
        .FiniteField("blueBattlePoint", &F::blueBattlePoint)
        .FiniteField("redBattlePoint", &F::redBattlePoint)
        // Participants and content.
        .Property("dramaDatas", ListOf(&F::dramaDatas))
        .Field("dramaIndex", &F::dramaIndex)
        .Property("selfNeturalDatas", ListOf(&F::selfNeturalDatas))
        .Property("oneSelfDatas", ListOf(&F::oneSelfDatas))
        .Property("friendPlayerDatas", ListOf(&F::friendPlayerDatas))
        .Property("rivalryDatas", ListOf(&F::rivalryDatas))
        .Property("pveDatas", ListOf(&F::pveDatas))
        .Property("obstacleDatas", ListOf(&F::obstacleDatas))
        .Property("bornDevices", ListOf(&F::bornDevices))
        .Property("rivalrySupportDatas", ListOf(&F::rivalrySupportDatas))
        .Property("opponentSupportDatas", ListOf(&F::opponentSupportDatas))
        .Property("checkBullets", ListOf(&F::checkBullets))
        .Property("mission", ListOf(&F::mission))
        .Field("fightBossId", &F::fightBossId)
        .Field("waveBossId", &F::waveBossId)
        // Phase clocks.
        .Field("totalPrepareTime", &F::totalPrepareTime)
        .Field("curPrepareTime", &F::curPrepareTime)
        .Field("totalPlayingTime", &F::totalPlayingTime)
        .Field("curPlayingTime", &F::curPlayingTime)
        .FiniteField("beginPlayingTime", &F::beginPlayingTime)
        .Field("realPlayingTime", &F::realPlayingTime)
        .Field("playingTime", &F::playingTime)
        .Field("supportTime", &F::supportTime)
        .Field("overPlayingTime", &F::overPlayingTime)
        .FiniteField("playingCache", &F::playingCache)
        .FiniteField("otherCache", &F::otherCache)
        // Presentation and options.
        .Field("battleName", &F::battleName)
        .Field("battleID", &F::battleID)
        .Field("battleMaxEnemy", &F::battleMaxEnemy)
        .Field("isNetworking", &F::isNetworking)
        .FiniteField("cameraAngle", &F::cameraAngle)
        .Field("hideEscape", &F::hideEscape)
        .Field("convergeMode", &F::convergeMode)
        .Field("isRenderingDamage", &F::isRenderingDamage)
        .Field("isOpenBulletMaxNumLimit", &F::isOpenBulletMaxNumLimit)
        .Property("bulletLimitGradeNums",
                  [](F& self) { return self.bulletLimitGradeNums ? &*self.bulletLimitGradeNums : nullptr; })
        .Property("bulletLimitGradeFactors",
                  [](F& self) { return self.bulletLimitGradeFactors ? &*self.bulletLimitGradeFactors : nullptr; })
        // Augmented reality.
        .Field("isARPVPMode", &F::isARPVPMode)
        .Field("isARPVEMode", &F::isARPVEMode)
        .FiniteField("arScale", &F::arScale)
        .FiniteField("arHeight", &F::arHeight)
        .FiniteField("arOffest", &F::arOffest)
        .FiniteField("arDistance", &F::arDistance)
        .FiniteField("arDoor", &F::arDoor)
        .FiniteField("arLerpDoor", &F::arLerpDoor)
        .FiniteField("arLimitDoor", &F::arLimitDoor)
        .Field("arMaster", &F::arMaster)
        // Opening camera.
        .Field("opCameraPath", &F::opCameraPath)
        .FiniteField("opCameraPoint", &F::opCameraPoint)
        .FiniteField("opCameraRotate", &F::opCameraRotate)
        .Field("opIsCameraTarget", &F::opIsCameraTarget)
        .FiniteField("opCameraTargetPoint", &F::opCameraTargetPoint)
        // Battle statistics.
        .Field("total_ClientSpaceship_InWar", &F::total_ClientSpaceship_InWar)
        .Field("total_OneSelfSpaceship_InWar", &F::total_OneSelfSpaceship_InWar)
        .Field("total_RivalrySpaceship_InWar", &F::total_RivalrySpaceship_InWar)
        .Field("total_SelfNeturalSpaceship_InWar", &F::total_SelfNeturalSpaceship_InWar)
        .Field("total_RivalryNeturalSpaceship_InWar", &F::total_RivalryNeturalSpaceship_InWar)
        .Field("destroyed_ClientSpaceship_InWar", &F::destroyed_ClientSpaceship_InWar)
        .Field("destroyed_OneSelfSpaceship_InWar", &F::destroyed_OneSelfSpaceship_InWar)
        .Field("destroyed_RivalrySpaceship_InWar", &F::destroyed_RivalrySpaceship_InWar)
        .Field("destroyed_SelfNeturalSpaceship_InWar", &F::destroyed_SelfNeturalSpaceship_InWar)
        .Field("destroyed_RivalryNeturalSpaceship_InWar", &F::destroyed_RivalryNeturalSpaceship_InWar)
        .Field("maxTotalDamage", &F::maxTotalDamage)
        .Field("maxClientTotalDamage", &F::maxClientTotalDamage)
        .Field("maxServerTotalDamage", &F::maxServerTotalDamage)
        .Field("retreat_ClientSpaceship_Inwar", &F::retreat_ClientSpaceship_Inwar)
        // Special rules.
        .Property(
            "rageModeBuffData", [](F& self) { return self.rageModeBuffData; },
            [](F& self, RageModeBuffData* data) {
                // Null removes the buff. A record without a shared owner raises before the
                // assignment, so the previous value stays.
                self.rageModeBuffData = data != nullptr ? Shared(*data, "FightData.rageModeBuffData") : nullptr;
            })
        .Field("isSpecialAttack", &F::isSpecialAttack)
        .Field("specialAttackDesc", &F::specialAttackDesc)
        .Property("specialAttackDatas", ListOf(&F::specialAttackDatas))
        .Field("replayMode", &F::replayMode)
        .FiniteField("debuffProbabilityMax", &F::debuffProbabilityMax)
        .FiniteField("debuffRangeMax", &F::debuffRangeMax)
        .FiniteField("debuffRangeMin", &F::debuffRangeMin)
        .Field("fleetId", &F::fleetId)
        .Field("ddelay", &F::ddelay)
        .Field("isGuide", &F::isGuide)
        .Field("rangeModeId", &F::rangeModeId)
        // Operations and derived values.
        .Method("Reset", &F::Reset)
        .Method("IsAutoFight", &F::IsAutoFight)
        .Method("GetRivalryPlayerExistRandomSeed",
                [](const F& self) { return Held(self.GetRivalryPlayerExistRandomSeed()); })
        .Method("GetPlayer", [](F& self, std::int64_t id) { return Held(self.GetPlayer(id)); })
        .Method("clearPlayers", &F::clearPlayers)
        .Method("checkIndex", &F::checkIndex)
        .Property("isDoubleMode", &F::isDoubleMode)
        .Property("isMultiplayer", &F::isMultiplayer)
        .Property("isSaveMode", &F::isSaveMode)
        .Property("isLevelMode", &F::isLevelMode)
        .Property("totalEnemy", &F::totalEnemy)
        .Property("totalClient", &F::totalClient)
        .Property("realTotalClient", &F::realTotalClient)
        .Property("realTeamTotal", &F::realTeamTotal)
        // A copy: the cache stays the record's own.
        .Property("players", [](F& self) { return self.players(); })
        .Property("totalNeturalHpPercent", &F::totalNeturalHpPercent)
        .Property("totalClientHpPercent", &F::totalClientHpPercent);
}

// Refuses a number that is not finite before it narrows to float.
float Finite(double v, const char* member) {
    // isfinite catches NaN and the infinities; the second test catches finite doubles beyond the
    // range of float. For instance, 1e39 is a valid double, but float ends near 3.4e38, so the
    // cast would have no defined result. Tiny numbers do pass: 1e-60 simply becomes 0.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        // The prefix is fixed, so this helper suits the creator's methods only. `member` completes
        // it, as in "LuaFighterCreator.SetWarRange : not a finite number".
        throw lua::detail::Refusal(std::string("LuaFighterCreator.") + member + " : not a finite number");
    }
    return static_cast<float>(v);
}

// Binds the singleton through which scripts assemble a fight. Simple setters are bound directly. A
// lambda stands in between where doubles must be checked before they narrow to float, where a
// record reference has to become a shared pointer, or where a false result has to become an
// exception.
void BindFighterCreator(lua::State& lua) {
    using L = LuaFighterCreator;
    // Three finite numbers into a float setter.
    const auto xyz = [](void (L::*set)(float, float, float), const char* member) {
        // The returned lambda outlives this one, so it copies `set` and `member`; the latter
        // points to a string literal, which lasts as long as the program. It takes doubles so that
        // the script's number is tested before it narrows. All three Finite calls finish before
        // the setter is entered, so one NaN among x, y and z changes nothing.
        return [set, member](L& self, double x, double y, double z) {
            (self.*set)(Finite(x, member), Finite(y, member), Finite(z, member));
        };
    };
    const auto one = [](void (L::*set)(float), const char* member) {
        return [set, member](L& self, double v) { (self.*set)(Finite(v, member)); };
    };
    // There is no New: scripts get the one creator through Instance and all work on its state.
    // fightData returns the address of what Data() refers to, so writes through it reach the
    // creator's fight and not a copy.
    lua.Bind<L>("LuaFighterCreator")
        .Static("Instance", [] { return &L::Instance(); })
        .Property("fightData", [](L& self) { return &self.Data(); })
        .Property(
            "BatttleSceneName", [](L& self) { return self.BatttleSceneName; },
            [](L& self, const std::string& v) { self.BatttleSceneName = v; })
        .Method("CreateFightData", &L::CreateFightData)
        .Method("ClearBattlePlayer", &L::ClearBattlePlayer)
        .Method("BindingFightData", &L::BindingFightData)
        .Method("BuildGameData", &L::BuildGameData)
        .Method("SetBattleSceneName", &L::SetBattleSceneName)
        .Method("SetBattleState", &L::SetBattleState)
        .Method("SetBattleName", &L::SetBattleName)
        .Method("SetBattleID", &L::SetBattleID)
        .Method("SetMaxBattleEnemy", &L::SetMaxBattleEnemy)
        .Method("SetPrepareTime", &L::SetPrepareTime)
        .Method("SetTotalTime", &L::SetTotalTime)
        .Method("SetWarRange", xyz(&L::SetWarRange, "SetWarRange"))
        .Method("SetBluePoint", xyz(&L::SetBluePoint, "SetBluePoint"))
        .Method("SetRedPoint", xyz(&L::SetRedPoint, "SetRedPoint"))
        .Method("SetBattleRotate", &L::SetBattleRotate)
        .Method("SetCameraAngle", one(&L::SetCameraAngle, "SetCameraAngle"))
        .Method("SetOpCameraPath", &L::SetOpCameraPath)
        .Method("SetOpCameraPoint", xyz(&L::SetOpCameraPoint, "SetOpCameraPoint"))
        .Method("SetOpCameraRotate", xyz(&L::SetOpCameraRotate, "SetOpCameraRotate"))
        .Method("SetOpCameraIsTarget", &L::SetOpCameraIsTarget)
        .Method("SetOpCameraTargetPoint", xyz(&L::SetOpCameraTargetPoint, "SetOpCameraTargetPoint"))
        .Method("SetMaxIndex", &L::SetMaxIndex)
        .Method("SetIsNetworking", &L::SetIsNetworking)
        .Method("SetHideEscape", &L::SetHideEscape)
        .Method("SetFightARMode",
                [](L& self, bool isAR, double scale, double height, double offest, double distance, double door,
                   double lerpDoor, double limitDoor) {
                    // One label serves all seven checks, so the message names the method but not
                    // the argument that failed. Arguments are evaluated before the call, so
                    // SetFightARMode either receives seven finite floats or is not entered at all.
                    constexpr const char* m = "SetFightARMode";
                    self.SetFightARMode(isAR, Finite(scale, m), Finite(height, m), Finite(offest, m),
                                        Finite(distance, m), Finite(door, m), Finite(lerpDoor, m),
                                        Finite(limitDoor, m));
                })
        .Method("SetFightARPVPMode",
                [](L& self, bool isAR, double scale, double height, double offest, double distance, bool master) {
                    constexpr const char* m = "SetFightARPVPMode";
                    self.SetFightARPVPMode(isAR, Finite(scale, m), Finite(height, m), Finite(offest, m),
                                           Finite(distance, m), master);
                })
        .Method("SetRandomSeed", &L::SetRandomSeed)
        .Method("SetPveIndex", &L::SetPveIndex)
        .Method("SetNeturalIndex", &L::SetNeturalIndex)
        .Method("SetNormalJoin", &L::SetNormalJoin)
        .Method("SetFleetId", &L::SetFleetId)
        .Method("SetBattleGuide", &L::SetBattleGuide)
        .Method("AddMission", &L::AddMission)
        .Method("RemoveMission", &L::RemoveMission)
        .Method("SetMission",
                [](L& self, std::int32_t index, const std::string& name, const std::string& value) {
                    // Name and value both arrive as text, and false means the value did not read
                    // as a number. With name "limit" and value "abc" the script gets
                    // "LuaFighterCreator.SetMission : limit 'abc' is not a number".
                    if (!self.SetMission(index, name, value)) {
                        throw std::runtime_error("LuaFighterCreator.SetMission : " + name + " '" + value +
                                                 "' is not a number");
                    }
                })
        .Method("SetDebuffProbabilityMax", &L::SetDebuffProbabilityMax)
        .Method("SetDebuffRangeMax", &L::SetDebuffRangeMax)
        .Method("SetDebuffRangeMin", &L::SetDebuffRangeMin)
        .Method("SetRageModeBuffToFight",
                [](L& self, RageModeBuffData* data) { self.SetRageModeBuffToFight(Held(data)); })
        .Method("SetCheckBullet", &L::SetCheckBullet)
        .Method("SetFightType", &L::SetFightType)
        .Method("SetAttackId", &L::SetAttackId)
        .Method("SetIsOpenGVGBattleSpeedUp", &L::SetIsOpenGVGBattleSpeedUp)
        .Method("SetIsClientUseTitan", &L::SetIsClientUseTitan)
        .Method("SetIsEnemyUseTitan", &L::SetIsEnemyUseTitan)
        .Method("SetIsOptimizeMuzzleShootPack", &L::SetIsOptimizeMuzzleShootPack)
        .Method("ClearTitanAmmunitionDatas", &L::ClearTitanAmmunitionDatas)
        .Method("SetTitanAmmunitionData",
                [](L& self, std::int32_t id) {
                    // False means the id is taken: a repeated call with the same id raises and is
                    // not treated as an update.
                    if (!self.SetTitanAmmunitionData(id)) {
                        throw std::runtime_error("LuaFighterCreator.SetTitanAmmunitionData : the ammunition id is "
                                                 "already set");
                    }
                })
        .Method("SetConvergeMode", &L::SetConvergeMode)
        .Method("SetSpecialAttackDes", &L::SetSpecialAttackDes)
        .Method("SetSpecialAttack",
                [](L& self, std::int32_t condition, BufferData& data) {
                    // Two refusals are possible here. Shared raises when the buffer has no shared
                    // owner, before the creator is called; a false result means the condition
                    // already has its entry, and the message then carries the condition number.
                    if (!self.SetSpecialAttack(condition, Shared(data, "LuaFighterCreator.SetSpecialAttack"))) {
                        throw std::runtime_error("LuaFighterCreator.SetSpecialAttack : condition " +
                                                 std::to_string(condition) + " is already set");
                    }
                })
        .Method("SetReplayMode", &L::SetReplayMode)
        // The replay file; a failure is an error for the calling script.
        .Method("CreateBattle",
                [](L& self, lua::Value battle) {
                    // The battle comes as bytes and is passed on undecoded; a false result is
                    // reported as a message that is too large.
                    if (!self.CreateBattle(battle.AsBytes())) {
                        throw std::runtime_error("LuaFighterCreator.CreateBattle : the battle message is too large");
                    }
                })
        .Property("replayData",
                  [](L& self) -> std::optional<lua::Bytes> {
                      const MReplayData* data = self.replayData();
                      // Having no replay data is a normal answer, given to the script as an empty
                      // optional and not as an error.
                      if (data == nullptr) {
                          return std::nullopt;
                      }
                      lua::Bytes bytes;
                      // The record is encoded anew on each read, so a script that needs the bytes
                      // repeatedly does better to keep them. When encoding fails, the throw keeps
                      // partly written bytes from reaching the script.
                      if (!Serialize(bytes, *data)) {
                          throw std::runtime_error("LuaFighterCreator.replayData : the record does not encode");
                      }
                      return bytes;
                  })
        .Method("SaveBattle",
                [](L& self, lua::Value data) {
                    // Three inputs are told apart. Nil leaves the optional empty, and SaveBattle
                    // receives a null pointer. Bytes that decode fill it, and SaveBattle receives
                    // a pointer to this local, valid for the length of the call. Bytes that do not
                    // decode raise before SaveBattle is reached.
                    std::optional<MReplayData> record;
                    if (data.GetType() != lua::Type::Nil) {
                        record = Deserialize<MReplayData>(data.AsBytes());
                        if (!record) {
                            throw std::runtime_error("LuaFighterCreator.SaveBattle : the bytes are no replay record");
                        }
                    }
                    // The condition is needed because dereferencing an empty optional is
                    // undefined, and nil input has to arrive as null.
                    if (!self.SaveBattle(record ? &*record : nullptr)) {
                        throw std::runtime_error("LuaFighterCreator.SaveBattle : the replay file was not written");
                    }
                })
        .Method("OpenBattle",
                [](L& self) {
                    if (!self.OpenBattle()) {
                        throw std::runtime_error("LuaFighterCreator.OpenBattle : no playback started");
                    }
                })
        .Method("OpenReplayData",
                [](L& self, lua::Value data) {
                    // Unlike in SaveBattle, neither nil nor the decoding is handled here: the
                    // bytes go straight to the creator, and a false result gives one message
                    // whatever the cause.
                    if (!self.OpenReplayData(data.AsBytes())) {
                        throw std::runtime_error("LuaFighterCreator.OpenReplayData : no playback started");
                    }
                })
        .Method("UploadReplayData", &L::UploadReplayData)
        .Method("SetClientId", &L::SetClientId)
        .Method("SetIsRenderingDamage", &L::SetIsRenderingDamage)
        .Method("SetIsOpenBulletMaxNumLimit", &L::SetIsOpenBulletMaxNumLimit)
        .Method("SetBulletLimitGrade",
                [](L& self, std::int32_t num, double factor) {
                    self.SetBulletLimitGrade(num, Finite(factor, "SetBulletLimitGrade"));
                })
        .Method("SetIsPartialLoadWave", &L::SetIsPartialLoadWave)
        .Method("SetRobotStartMinTime", &L::SetRobotStartMinTime)
        .Method("SetRobotStartMaxTime", &L::SetRobotStartMaxTime)
        .Method("SetPveLineUpMode", &L::SetPveLineUpMode)
        .Method("SetSwitchAIMode", &L::SetSwitchAIMode)
        .Method("SetSwitchFasterSelectShip", &L::SetSwitchFasterSelectShip)
        .Method("SetSwitchEnjoyCamera", &L::SetSwitchEnjoyCamera)
        .Method("SetSpaceshipPartCD", &L::SetSpaceshipPartCD)
        // Accepted and ignored.
        .Method("SetIsGuideLevel", [](L&, bool) {})
        .Method("SetIsFirstInLevel", [](L&, bool) {})
        .Method("SetIsGuide", [](L&, bool) {})
        .Method("SetBattleExp", [](L&, std::int32_t) {})
        .Method("SetExtraMuzzleCD", [](L&, double) {})
        .Method("SetEmBattleScale", [](L&, std::int32_t, std::int32_t) {})
        .Method("SetMessage", [](L&, const std::string&) {})
        .Method("SetSwitchEngineMode", [](L&, bool) {})
        // Players and supports.
        .Method("SetPlayerId", &L::SetPlayerId)
        .Method("CreatePlayer", &L::CreatePlayer)
        .Method("AddPlayerList",
                [](L& self, Player& p) { self.AddPlayerList(Shared(p, "LuaFighterCreator.AddPlayerList")); })
        .Method("GetPlayerData", [](L& self, std::int64_t id) { return Held(self.GetPlayerData(id)); })
        .Method("AddSupportPlayerList",
                [](L& self, Player& p, std::int32_t time, std::int32_t type) {
                    // Shared is evaluated before the call, so a player without a shared owner
                    // raises and the creator's list is not touched. The same holds for the other
                    // three calls that add a player.
                    self.AddSupportPlayerList(Shared(p, "LuaFighterCreator.AddSupportPlayerList"), time, type);
                })
        .Method(
            "AddFriendPlayerList",
            [](L& self, Player& p) { self.AddFriendPlayerList(Shared(p, "LuaFighterCreator.AddFriendPlayerList")); })
        .Method("AddOpponentSupportList",
                [](L& self, Player& p) {
                    self.AddOpponentSupportList(Shared(p, "LuaFighterCreator.AddOpponentSupportList"));
                })
        // Factories.
        .Method("CreateSpaceship", &L::CreateSpaceship)
        .Method("CreateBuffData", &L::CreateBuffData)
        .Method("GetBuffData",
                [](L& self, std::int32_t buffID) {
                    auto buff = self.GetBuffData(buffID);
                    // The error text decides, not the pointer, and it is read after the lookup. A
                    // null buffer with an empty text is returned as it is, so a script should
                    // still test for nil.
                    if (!self.BuffDataError().empty()) {
                        throw std::runtime_error("LuaFighterCreator.GetBuffData : " + self.BuffDataError());
                    }
                    return buff;
                })
        .Method("CreateSkillData", &L::CreateSkillData)
        .Method("CreateDevice",
                [](L& self, SkillData& d) { return self.CreateDevice(Shared(d, "LuaFighterCreator.CreateDevice")); })
        .Method("CreateBornDevice",
                [](L& self, SkillData& d) {
                    return self.CreateBornDevice(Shared(d, "LuaFighterCreator.CreateBornDevice"));
                })
        .Method("CreateShield", &L::CreateShield)
        .Method("CreateCaptain", &L::CreateCaptain)
        .Method("CreateUav", &L::CreateUav)
        .Method("CreateWavePve", &L::CreateWavePve)
        .Method("CreateWaveNertual", &L::CreateWaveNertual)
        .Method("CreateObstacle", &L::CreateObstacle)
        .Method("CreateRAD", &L::CreateRAD)
        .Method("CreateCharacter", &L::CreateCharacter)
        .Method("CreateTAD", &L::CreateTAD)
        .Method("CreateRageModeBuffData",
                [](L&, std::int32_t modeId) { return std::make_shared<RageModeBuffData>(modeId); })
        .Method("CreateRageModeBuffDetailData",
                [](L&, std::int32_t modeId, std::int32_t stage) {
                    // Made here without the creator, whose parameter is therefore unnamed.
                    // make_shared gives the detail the shared owner that RageModeBuffData's
                    // SetRageModeBuffDetailData asks for.
                    return std::make_shared<RageModeBuffDetailData>(modeId, stage);
                })
        .Method("CreateDrama", &L::CreateDrama)
        .Method("CreateShipDamageInfo", &L::CreateShipDamageInfo)
        .Method("SetShipDamageCount",
                [](L& self, const lua::Table& infos) {
                    // Gathers the valid items of a Lua array as copies. A wrong item is logged and
                    // skipped, so the result can be shorter: for {info, 5, info} the list holds
                    // two entries and the log names item 2. An empty table still leads to a call,
                    // with an empty list.
                    std::vector<std::shared_ptr<ShipDamageInfoData>> list;
                    // Lua arrays start at 1, hence the first index and the inclusive end. The same
                    // number appears in the log, so it matches the position in the script.
                    for (std::int64_t i = 1; i <= infos.Length(); ++i) {
                        const lua::Value item = infos.Get(lua::Value(i));
                        // The type is tested before AsUserdata, so a number or a string is not
                        // treated as userdata. A null from either step is handled as a wrong item
                        // below.
                        const ShipDamageInfoData* info = item.GetType() == lua::Type::Userdata
                                                             ? item.AsUserdata().As<ShipDamageInfoData>()
                                                             : nullptr;
                        if (info != nullptr) {
                            list.push_back(std::make_shared<ShipDamageInfoData>(*info)); // only its values are read
                        } else {
                            log::Error("LuaFighterCreator.SetShipDamageCount : item " + std::to_string(i) +
                                       " is not a ShipDamageInfoData (" + item.TypeName() + ")");
                        }
                    }
                    self.SetShipDamageCount(list);
                })
        .Method("SetShipDamageCount2", [](L& self, const lua::Table& datas) {
            // The same walk as in SetShipDamageCount, but the items are Lua tables and are passed
            // to the creator as such. A wrong item is logged by its position and left out, so {{},
            // 3} passes on one table.
            std::vector<lua::Table> tables;
            for (std::int64_t i = 1; i <= datas.Length(); ++i) {
                const lua::Value item = datas.Get(lua::Value(i));
                if (item.GetType() == lua::Type::Table) {
                    tables.push_back(item.AsTable());
                } else {
                    log::Error("LuaFighterCreator.SetShipDamageCount2 : item " + std::to_string(i) +
                               " is not a table (" + item.TypeName() + ")");
                }
            }
            self.SetShipDamageCount2(tables);
        });
}

// The device preview outside battle. The scripts fill the show and drive the stages; a bad
// argument or a missing record is one error line and no change.
void BindPreview(lua::State& lua) {
    using S = DeviceShowOff;
    using P = PreviewManager;
    // Slots 0 to 2 of the show's three-record arrays.
    const auto slot = [](const lua::Value& i, const char* operation) -> std::optional<std::size_t> {
        // Compares the number itself with 0, 1 and 2 before any cast. Casting first would cut 1.5
        // to 1 and pick a slot the script did not mean, and casting -3 or NaN to size_t has no
        // defined result. So 2 passes, while 3, 1.5 and nil are refused.
        if (!i.IsNumber() || !(i.AsNumber() == 0 || i.AsNumber() == 1 || i.AsNumber() == 2)) {
            log::Error(std::string("DeviceShowOff.") + operation + " : index must be 0, 1 or 2");
            // The empty optional stops the caller: setters change nothing and getters return null.
            // Nothing is thrown, so the script runs on.
            return std::nullopt;
        }
        return static_cast<std::size_t>(i.AsNumber());
    };
    // Builds a getter for one of the show's arrays; `auto` in the member pointer lets enemies,
    // friends and enemySkills share it whatever record they store. The returned lambda outlives
    // this call, so it holds copies of `slot`, the member pointer and the name.
    const auto get = [slot](auto S::*array, const char* operation) {
        return [slot, array, operation](S& self, const lua::Value& i) {
            // A null result has two causes: a bad index, which has been logged, or an empty slot,
            // which has not.
            const auto k = slot(i, operation);
            return k ? (self.*array)[*k] : nullptr;
        };
    };
    // Record is derived from the array's element type, so SetEnemySkill accepts the record type
    // that enemySkills stores without naming it. Giving the array another element type changes the
    // setter's argument with it.
    const auto set = [slot](auto S::*array, const char* operation) {
        using Record = typename std::remove_reference_t<decltype((std::declval<S&>().*array)[0])>::element_type;
        return [slot, array, operation](S& self, const lua::Value& i, Record* d) {
            // The slot is written only after the index has passed. Held lets null through, so a
            // null record empties the slot, as does one without a shared owner.
            if (const auto k = slot(i, operation)) {
                (self.*array)[*k] = Held(d);
            }
        };
    };
    // The show has no New: scripts reach it through PreviewManager's GetShowInfo. player,
    // playerSkill and uav are assigned through Held, so null clears them. The first two matter for
    // the order of work, since PreLoad and PlaySelf refuse to run without them.
    lua.Bind<S>("DeviceShowOff")
        .Property(
            "player", [](S& self) { return self.player; }, [](S& self, SpaceshipData* d) { self.player = Held(d); })
        .Property(
            "playerSkill", [](S& self) { return self.playerSkill; },
            [](S& self, SkillData* d) { self.playerSkill = Held(d); })
        .Property(
            "uav", [](S& self) { return self.uav; }, [](S& self, UavData* d) { self.uav = Held(d); })
        .Field("enemyValideCount", &S::enemyValideCount)
        .Field("friendValideCount", &S::friendValideCount)
        .Field("enemySkillCount", &S::enemySkillCount)
        .Field("enemyMaxHp", &S::enemyMaxHp)
        .Field("enemyModel", &S::enemyModel)
        .Field("friendModel", &S::friendModel)
        .Field("playerModel", &S::playerModel)
        .FiniteField("enemyReleaseTime", &S::enemyReleaseTime)
        .FiniteField("playerReleaseTime", &S::playerReleaseTime)
        .Method("Build", &S::Build)
        .Method("SetEnemyPosition",
                [slot](S& self, const lua::Value& i, engine::Vector3 pos) {
                    // Positions go by the same three slots as the record arrays. A refused index
                    // is logged under this method's name, and the position stays as it was.
                    if (const auto k = slot(i, "SetEnemyPosition")) {
                        self.SetEnemyPosition(static_cast<std::int32_t>(*k), pos);
                    }
                })
        .Method("SetFriendPosition",
                [slot](S& self, const lua::Value& i, engine::Vector3 pos) {
                    if (const auto k = slot(i, "SetFriendPosition")) {
                        self.SetFriendPosition(static_cast<std::int32_t>(*k), pos);
                    }
                })
        .FiniteField("fov", &S::fov)
        .FiniteField("totalTime", &S::totalTime)
        .FiniteField("position", &S::position)
        .FiniteField("angle", &S::angle)
        .Method("GetEnemy", get(&S::enemies, "GetEnemy"))
        .Method("SetEnemy", set(&S::enemies, "SetEnemy"))
        .Method("GetFriend", get(&S::friends, "GetFriend"))
        .Method("SetFriend", set(&S::friends, "SetFriend"))
        .Method("GetEnemySkill", get(&S::enemySkills, "GetEnemySkill"))
        .Method("SetEnemySkill", set(&S::enemySkills, "SetEnemySkill"));
    // PreLoad and PlaySelf are wrapped because they depend on records the script must supply; the
    // other stages are bound straight to the class. A script therefore sets the show's player
    // before PreLoad, and its playerSkill before PlaySelf.
    lua.Bind<P>("PreviewManager")
        .Method("GetShowInfo", [](P& self) { return self.GetShowInfo(); })
        .Method("Process", &P::Process)
        .Method("PreLoad",
                [](P& self) {
                    // Without a player, PreLoad is not entered; the script sees a log line, not an
                    // exception, and can set the record and call again.
                    if (self.GetShowInfo()->player == nullptr) {
                        log::Error("PreviewManager.PreLoad : no player record");
                        return;
                    }
                    self.PreLoad();
                })
        .Method("Ready", &P::Ready)
        .Method("PlaySelf",
                [](P& self, const lua::Value& subType) {
                    // Anything that is not a number is replaced by 0.5, which is sure to fail the
                    // whole-number test below, so one branch rejects both kinds of bad input. For
                    // nil, v is 0.5, floor gives 0, the two differ, and the call is refused.
                    const double v = subType.IsNumber() ? subType.AsNumber() : 0.5;
                    // These tests cover what the cast to int32 could not represent. NaN differs
                    // from its own floor; infinity equals its floor but exceeds the upper limit,
                    // as does 3000000000; 2.5 differs from 2. A 7 passes all three.
                    if (v != std::floor(v) || v < std::numeric_limits<std::int32_t>::min() ||
                        v > std::numeric_limits<std::int32_t>::max()) {
                        // IsNumber is asked again because v may be the substituted 0.5: nil is
                        // reported by its type name, while 2.5 is reported as a fraction or out of
                        // range.
                        log::Error(std::string("PreviewManager.PlaySelf : subType must be a whole number, not ") +
                                   (subType.IsNumber() ? "a fraction or out of range" : subType.TypeName()));
                        return;
                    }
                    if (self.GetShowInfo()->playerSkill == nullptr) {
                        log::Error("PreviewManager.PlaySelf : no skill record");
                        return;
                    }
                    self.PlaySelf(static_cast<std::int32_t>(v));
                })
        .Method("PlayOther", &P::PlayOther)
        .Method("Stop", &P::Stop)
        .Method("Clear", &P::Clear)
        .Method("Reset", &P::Reset)
        .Method("Dispose", &P::Dispose);
}

} // namespace

// The battle clock's scale, which the battle screen writes (its speed button; 0 pauses).
struct FightTimeFace {};

// Declared outside the unnamed namespace, so other code can bind the clock without the other
// battle types. FightTimeFace is an empty type that serves only as the C++ side of the script
// name; the getter and setter work on the static FightTime::timeScale, so no instance is involved.
void BindFightTime(lua::State& lua) {
    lua.Bind<FightTimeFace>("FightTime")
        .StaticProperty(
            "timeScale", [] { return FightTime::timeScale; },
            [](double v) {
                // The limits are inclusive: 0 and 100 pass, -0.5 and 100.5 do not. isfinite is
                // needed for NaN, for which both comparisons are false. A refused value throws
                // before the assignment, so the clock keeps its former scale.
                if (!std::isfinite(v) || v < 0.0 || v > 100.0) {
                    throw lua::detail::Refusal("FightTime.timeScale : not a scale from 0 to 100");
                }
                // After the range check the cast can lose precision only. A value such as 0.1 is
                // rounded to float, so a script that reads it back should not compare it for
                // equality.
                FightTime::timeScale = static_cast<float>(v);
            });
}

// Works on the state it is given and keeps nothing, so each lua::State that is to run battle
// scripts needs its own call. A new binder in the unnamed namespace takes effect only once it is
// called from here.
void InstallBattleLua(lua::State& lua) {
    BindRecords(lua);
    BindFightTime(lua);
    BindPlayer(lua);
    BindFightData(lua);
    BindFighterCreator(lua);
    BindPreview(lua);
}

} // namespace vor
