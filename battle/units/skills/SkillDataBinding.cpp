/*
 * Registers the weapon record with a script state, so that scripts can create, fill and read it. A
 * script gets a record from New, writes plain members by name, and goes through Set methods for
 * the kinds and masks, which read back as plain integers. Buffs are attached and removed by
 * separate calls that take the buff object itself. All of it is one registration chain with no
 * state of its own; the work is done by SkillData when a script uses a name.
 */
#include "battle/units/skills/SkillDataBinding.h"

#include <memory>
#include <string>

#include "battle/rules/SkillData.h"
#include "platform/lua/Binder.h"
#include "platform/lua/State.h"

namespace vor {

// The quoted strings are the names scripts see, so they form a contract apart from the C++
// identifiers. They must match what scripts use letter for letter, odd spellings such as
// lockTargetOffseX, sheildExtraDamagePercent and SetAttakMask included. Renaming a C++ member
// leaves scripts working as long as its string stays, while changing a string breaks the scripts
// that use it, and the compiler does not notice.
void BindSkillData(lua::State& lua) {
    using S = SkillData;
    // A code list that does not parse is raised to the script; the mask keeps its value.
    const auto mask = [](bool (S::*set)(std::string_view), const char* where) {
        // Both captures are copies because this function object is stored in the binding and
        // outlives the call that made it; a reference would dangle. The where pointer is copied
        // but its text is not, so pass a string literal or other text that lives as long as the
        // binding.
        return [set, where](S& s, const std::string& codes) {
            // The setter reports a bad list by returning false. It receives a view of codes, which
            // is valid only during the call, so a setter that keeps the text must copy it.
            if (!(s.*set)(codes)) {
                // The label puts the failing call into the message, for example
                // "SkillData.SetAttakMask : bad code list". Keep each label equal to the method
                // name it is registered under, or the error points to the wrong call.
                throw lua::detail::Refusal(std::string(where) + " : bad code list");
            }
        };
    };
    // Registered by name alone: no constructor, field or method is added to it here.
    lua.Bind<SkillBufferProperties>("SkillBufferProperties");
    // New returns a shared pointer, so script and C++ code can hold the same record. The kinds and
    // masks are properties with a getter only, cast to integers for the script; an enumerator of
    // value 3 reads as 3. Kinds are written as integers through their Set methods, but the four
    // masks are written as code list strings, so the number read is not the form to write back.
    // Only energyCost is given both a getter and a setter as a property. A new member of SkillData
    // stays unknown to scripts until it is added to this chain.
    lua.Bind<SkillData>("SkillData")
        .Static("New", [] { return std::make_shared<SkillData>(); })
        .Field("playerCamp", &SkillData::playerCamp)
        .Field("playerId", &SkillData::playerId)
        .Field("uniqueId", &SkillData::uniqueId)
        .Field("templateId", &SkillData::templateId)
        .Field("skillId", &SkillData::skillId)
        .Field("auxiliaryDeviceType", &SkillData::auxiliaryDeviceType)
        .Field("skillNumb", &SkillData::skillNumb)
        .FiniteField("preCoolDown", &SkillData::preCoolDown)
        .FiniteField("coolDown", &SkillData::coolDown)
        .Field("muzzleEffect", &SkillData::muzzleEffect)
        .Field("bulletEffect", &SkillData::bulletEffect)
        .Field("trailEffect", &SkillData::trailEffect)
        .Field("hitEffect", &SkillData::hitEffect)
        .Field("destroyEffect", &SkillData::destroyEffect)
        .Field("airEffect", &SkillData::airEffect)
        .FiniteField("connectTime", &SkillData::connectTime)
        .FiniteField("maxConnectTime", &SkillData::maxConnectTime)
        .FiniteField("scalingFactor", &SkillData::scalingFactor)
        .FiniteField("warningScalingFactor", &SkillData::warningScalingFactor)
        .FiniteField("coolTime", &SkillData::coolTime)
        .FiniteField("isCoolTime", &SkillData::isCoolTime)
        .FiniteField("delayTime", &SkillData::delayTime)
        .Field("life", &SkillData::life)
        .FiniteField("lifeTime", &SkillData::lifeTime)
        .Field("lifeTDistance", &SkillData::lifeTDistance)
        .Field("rangeOfAction", &SkillData::rangeOfAction)
        .FiniteField("hitRate", &SkillData::hitRate)
        .FiniteField("crit", &SkillData::crit)
        .FiniteField("critDamage", &SkillData::critDamage)
        .Field("destroyed", &SkillData::destroyed)
        .FiniteField("penetrate", &SkillData::penetrate)
        .Field("Is_BePenetrated", &SkillData::Is_BePenetrated)
        .Field("maxShootRange", &SkillData::maxShootRange)
        .Field("minShootRange", &SkillData::minShootRange)
        .Field("minHotDamage", &SkillData::minHotDamage)
        .Field("maxHotDamage", &SkillData::maxHotDamage)
        .Field("minElectricDamage", &SkillData::minElectricDamage)
        .Field("maxElectricDamage", &SkillData::maxElectricDamage)
        .Field("minKineticDamage", &SkillData::minKineticDamage)
        .Field("maxKineticDamage", &SkillData::maxKineticDamage)
        .Field("minRealDamage", &SkillData::minRealDamage)
        .Field("maxRealDamage", &SkillData::maxRealDamage)
        .Field("initSpeed", &SkillData::initSpeed)
        .Field("acceleration", &SkillData::acceleration)
        .Field("maxSpeed", &SkillData::maxSpeed)
        .FiniteField("guideStartTime", &SkillData::guideStartTime)
        .Field("guideTime", &SkillData::guideTime)
        .FiniteField("guideInterval", &SkillData::guideInterval)
        .FiniteField("cornerSpeed", &SkillData::cornerSpeed)
        .Field("maxAngle", &SkillData::maxAngle)
        .Field("lockTargetOffseX", &SkillData::lockTargetOffseX)
        .Field("lockTargetOffseY", &SkillData::lockTargetOffseY)
        .Field("lockTargetOffseZ", &SkillData::lockTargetOffseZ)
        .FiniteField("missileIgnitionTime", &SkillData::missileIgnitionTime)
        .Field("virtualMuzzleNum", &SkillData::virtualMuzzleNum)
        .Field("virtualMuzzleOffsetX", &SkillData::virtualMuzzleOffsetX)
        .Field("virtualMuzzleOffsetY", &SkillData::virtualMuzzleOffsetY)
        .Field("virtualMuzzleOffsetZ", &SkillData::virtualMuzzleOffsetZ)
        .Field("virtualMuzzleStepX", &SkillData::virtualMuzzleStepX)
        .Field("virtualMuzzleStepY", &SkillData::virtualMuzzleStepY)
        .Field("virtualMuzzleStepZ", &SkillData::virtualMuzzleStepZ)
        .Field("perShootNumber", &SkillData::perShootNumber)
        .FiniteField("randomGenerationTime", &SkillData::randomGenerationTime)
        .FiniteField("cycleGenerationTime", &SkillData::cycleGenerationTime)
        .Field("perMultiRandomRangeX", &SkillData::perMultiRandomRangeX)
        .Field("perMultiRandomRangeY", &SkillData::perMultiRandomRangeY)
        .Field("shootDirection", &SkillData::shootDirection)
        .Field("leftShootDirectionDeviationValue", &SkillData::leftShootDirectionDeviationValue)
        .Field("rightShootDirectionDeviationValue", &SkillData::rightShootDirectionDeviationValue)
        .Field("strafeType", &SkillData::strafeType)
        .Field("strafeRange", &SkillData::strafeRange)
        .FiniteField("strafeInterval", &SkillData::strafeInterval)
        .Field("description", &SkillData::description)
        .Field("haloEffect", &SkillData::haloEffect)
        .FiniteField("haloDuration", &SkillData::haloDuration)
        .FiniteField("haloRange", &SkillData::haloRange)
        .FiniteField("haloInterval", &SkillData::haloInterval)
        .FiniteField("bufferRate", &SkillData::bufferRate)
        .FiniteField("transitionValue", &SkillData::transitionValue)
        .FiniteField("extraDamagePercent", &SkillData::extraDamagePercent)
        .Field("targetType", &SkillData::targetType)
        .Field("cacheTargetType", &SkillData::cacheTargetType)
        .FiniteField("otherDamagePercent", &SkillData::otherDamagePercent)
        .FiniteField("critMax", &SkillData::critMax)
        .FiniteField("critAddMax", &SkillData::critAddMax)
        .FiniteField("critDamageMax", &SkillData::critDamageMax)
        .FiniteField("extraHitRate", &SkillData::extraHitRate)
        .Field("runtimeCount", &SkillData::runtimeCount)
        .Field("isUsing", &SkillData::isUsing)
        .FiniteField("shipExtraDamagePercent", &SkillData::shipExtraDamagePercent)
        .FiniteField("sheildExtraDamagePercent", &SkillData::sheildExtraDamagePercent)
        .Field("damagePerSecondNum", &SkillData::damagePerSecondNum)
        .Property("energyCost", &S::energyCost, &S::SetEnergyCost)
        .Property("tacticalLaunchType", [](const S& s) { return static_cast<std::int32_t>(s.tacticalLaunchType()); })
        .Property("type", [](const S& s) { return static_cast<std::int32_t>(s.type()); })
        .Property("haloType", [](const S& s) { return static_cast<std::int32_t>(s.haloType()); })
        .Property("daDcoefficient", [](const S& s) { return static_cast<std::int32_t>(s.daDcoefficient()); })
        .Property("deviceType", [](const S& s) { return static_cast<std::int32_t>(s.deviceType()); })
        .Property("attackMask", [](const S& s) { return static_cast<std::int32_t>(s.attackMask()); })
        .Property("playerValideMask", [](const S& s) { return static_cast<std::int32_t>(s.playerValideMask()); })
        .Property("enemyValideMask", [](const S& s) { return static_cast<std::int32_t>(s.enemyValideMask()); })
        .Property("particularMask", [](const S& s) { return static_cast<std::int32_t>(s.particularMask()); })
        .Method("SetTacticalLaunchType", [](S& s, std::int32_t v) { s.SetTacticalLaunchType(v); })
        .Method("SetSkillType", [](S& s, std::int32_t v) { s.SetSkillType(v); })
        .Method("SetHaloType", [](S& s, std::int32_t v) { s.SetHaloType(v); })
        .Method("SetDaDcoefficient", [](S& s, std::int32_t v) { s.SetDaDcoefficient(v); })
        .Method("SetDeviceType", [](S& s, std::int32_t v) { s.SetDeviceType(v); })
        .Method("SetAttakMask", mask(&S::SetAttakMask, "SkillData.SetAttakMask"))
        .Method("SetPlayerValideMask", mask(&S::SetPlayerValideMask, "SkillData.SetPlayerValideMask"))
        .Method("SetEnemyValideMask", mask(&S::SetEnemyValideMask, "SkillData.SetEnemyValideMask"))
        .Method("SetParticularMask", mask(&S::SetParticularMask, "SkillData.SetParticularMask"))
        .Method("AddPartStrengthen", [](S& s, std::int32_t key, float v) { s.AddPartStrengthen(key, v); })
        .Method("GetPartStrengthen", [](const S& s, std::int32_t key) { return s.GetPartStrengthen(key); })
        .Method("IsMissile", &S::IsMissile)
        .Method("Reset", &S::Reset)
        .Method("AddBufferData",
                [](S& s, BufferData& buff) {
                    // The script hands over a plain reference, but the record needs a shared
                    // owner, which SharedOrRaise recovers from the object. A buff not made with
                    // New has none, and the call raises an error naming this method instead of
                    // adding it. RemoveBufferData below takes a bare pointer and passes it
                    // straight on, so it makes no such check.
                    s.AddBufferData(
                        lua::SharedOrRaise(buff, "SkillData.AddBufferData", "the buff was not made with New"));
                })
        .Method("RemoveBufferData", [](S& s, BufferData* buff) { s.RemoveBufferData(buff); });
}

} // namespace vor
