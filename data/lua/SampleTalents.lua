-- The sample battle with a captain on the client's flagship: a talent that powers the ship
-- up on the second tick of the fight and a trait that does the same while its hull is sound,
-- and a rage schedule that powers the enemy waves up from the start. Load after
-- SampleBattle.lua and SampleBuffs.lua. Synthetic values; fractions in millionths.

SampleTalents = {}

local POWER = 9002 -- kinetic damage rise

local function Talent(creator)
    local captain = creator:CreateCaptain()
    captain.id = 5001
    captain.name = "Vale"
    local talent = captain.talent
    talent.name = "Overcharge"
    talent.talentId = 120
    talent.level = 1
    talent.cd = 10
    local row = creator:CreateTAD()
    row.occasion = 3 -- the battle's second-by-second tick
    row.occasionParam = "2000"
    row.trigger = 0
    row.action = "1"
    row.actionParam = POWER .. "_1"
    row.targetType = "1" -- the talent's own ship
    row.targetNum = "0"
    row.rate = 1
    row.max = 1
    row.show = 1
    row.strEffect = "Buff_Power" -- the power-up's look, pooled while the battle loads
    talent:AddTAD(row)
    return captain
end

local function Trait(creator)
    local trait = creator:CreateCharacter()
    trait.name = "Steady"
    trait.characterId = 61
    trait.characterTypeId = 6100
    local rule = creator:CreateRAD()
    rule.trigger = 1 -- hull at or above the threshold, on the second tick
    rule.triggerPar1 = 500000
    rule.action = 1
    rule.actionParam = POWER .. "_1"
    rule.rate = 1
    rule.max = 0
    rule.show = true
    trait:AddRAD(rule)
    return trait
end

local function Rage(creator)
    local rage = creator:CreateRageModeBuffData(1)
    local stage = creator:CreateRageModeBuffDetailData(1, 1)
    stage.StartTime = 0
    stage.BuffDescribe = "The gate wakes"
    stage:SetBuffData(creator:GetBuffData(POWER), "0") -- "0": the enemy side
    rage:SetRageModeBuffDetailData(stage)
    return rage
end

function SampleBattle.Extend(creator, flagship)
    flagship.captain = Talent(creator)
    flagship:AddCharacterData(Trait(creator))
    creator:SetRageModeBuffToFight(Rage(creator))
end
