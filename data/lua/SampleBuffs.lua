-- The buff definitions of the sample battle, as the battle asks the scripts for them by id
-- (a buff ordered by the server, a reconnect): a burning damage over time and a kinetic
-- damage rise for the sample weapons. Synthetic values; amounts of fraction kinds are
-- millionths, times are milliseconds.

FightHandle = FightHandle or {}

local BUFFS = {
    [9001] = {
        BuffId = 9001, BuffEffectType = 2, BuffType = 0, BuffValue = 40,
        Duration = 3000, Interval = 1000, MaxNum = 3, BuffClearType = 1, CoverBuffGroup = 0,
        str_BuffIcon = "Buff_Burn", str_BuffEffect = "Buff_Burn", str_Uaveffect = "BuffBurn_0",
        str_BuffDescribe = "Burning: %s heat damage a second",
    },
    [9002] = {
        BuffId = 9002, BuffEffectType = 101, BuffType = 1, BuffValue = 150000,
        Duration = 5000, Interval = 0, MaxNum = 2, BuffClearType = 1, CoverBuffGroup = 1,
        str_BuffIcon = "Buff_Power", str_BuffEffect = "Buff_Power", str_Uaveffect = "BuffPower_4",
        str_BuffDescribe = "Kinetic damage +%s",
    },
}

function FightHandle.BattleBufferData2(id)
    return BUFFS[id]
end
