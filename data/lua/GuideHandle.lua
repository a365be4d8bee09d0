-- The sample tutorial: the battle calls LoadingBattleFinish once it has loaded (entering its
-- prepare phase). It stops the battle clock, brings the camera to the captain's ship and
-- selects it, then lets the clock run again; each step prints one line.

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

function GuideHandle.NoticeBattleDrageShipMove(pos)
end

function GuideHandle.NoticeBattleDrageShipRotate(rot)
end

return GuideHandle
