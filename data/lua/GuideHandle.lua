-- The sample tutorial: the battle calls LoadingBattleFinish once it has loaded (entering its
-- prepare phase). It stops the battle clock, brings the camera to the captain's ship and
-- selects it, then lets the clock run again. A selection made while the fleet deploys shows
-- only the ship's path (the screen opens no ship panels then, and the playing phase opens
-- with none), so the guide selects the ship again once the battle plays (BattlePlaying, from
-- the battle script's state change): its panel, skill and shield buttons open. Each step
-- prints one line.

GuideHandle = GuideHandle or {}

local function Guide()
    return BattleGuideManager ~= nil and BattleGuideManager.Instance or nil
end

function GuideHandle.LoadingBattleFinish(battleId)
    local guide = Guide()
    if guide == nil then
        return
    end
    guide:PauseGuideTime(true)
    print("GuideHandle: pause in battle " .. tostring(battleId))
    -- The captain's ship is the one the sample battle gave its captain; the bridge tells
    -- whether it is still there.
    local ship = SampleBattle ~= nil and SampleBattle.captainShip or nil
    if ship ~= nil and guide:IsExistCaptainShip() >= 0 and guide:IsExistShip(ship) then
        guide:FollowShip(ship)
        guide:ForceShip(ship)
        print("GuideHandle: follow and select the captain's ship " .. ship)
    else
        print("GuideHandle: no captain's ship")
    end
    guide:PauseGuideTime(false)
    print("GuideHandle: resume")
end

function GuideHandle.BattlePlaying()
    local guide = Guide()
    local ship = SampleBattle ~= nil and SampleBattle.captainShip or nil
    if guide ~= nil and ship ~= nil and guide:IsExistShip(ship) then
        guide:ForceShip(ship)
        print("GuideHandle: the battle plays, select the captain's ship " .. ship)
    end
end

function GuideHandle.NoticeBattleDrageShipMove(pos)
end

function GuideHandle.NoticeBattleDrageShipRotate(rot)
end

return GuideHandle
