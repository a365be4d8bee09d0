-- A duel room of two players, each fielding a fleet of the sample battle: the sample's own
-- fleet of three against its second wave. Both clients describe the same room; only the
-- player each speaks as differs. The server gives ship indices, so they are fixed here.

DuelRoom = {}

DuelRoom.PLAYERS = { 1001, 2002 }

local FLEETS = {
    [1001] = { camp = 1, side = 1, ships = {
        { 101, 5000, 100, -450, -100 }, { 102, 4200, 120, -450, 0 }, { 103, 6100, 80, -450, 100 } } },
    [2002] = { camp = 2, side = 2, ships = {
        { 221, 3000, 60, 450, -120 }, { 222, 3000, 60, 450, 0 }, { 223, 3000, 60, 450, 120 } } },
}

-- pooled: shots go out in the pack of the flush timer instead of one message each.
function DuelRoom.Describe(own, seed, pooled)
    local creator = LuaFighterCreator.Instance()
    creator:ClearBattlePlayer()
    creator:SetPlayerId(tostring(own))
    creator:SetBattleState(22) -- DUEL
    creator:SetIsNetworking(true)
    creator:SetIsOptimizeMuzzleShootPack(pooled == true)
    creator:SetBattleName("Duel: Orion Gate")
    creator:SetBattleID(1)
    creator:SetRandomSeed(seed)
    creator:SetPrepareTime(5)
    creator:SetTotalTime(180)
    creator:SetWarRange(1600, 0, 1200)
    creator:SetBluePoint(-500, 0, 0)
    creator:SetRedPoint(500, 0, 0)
    creator:SetBattleRotate(0, 90, 0)
    local index = 0
    for _, id in ipairs(DuelRoom.PLAYERS) do
        local fleet = FLEETS[id]
        local player = creator:CreatePlayer(tostring(id))
        player.name = "Commander " .. id
        player.camp = fleet.camp
        player.side = fleet.side
        player.randomSeed = seed + id
        player.isRobot = 0
        player.isMaster = id == DuelRoom.PLAYERS[1] and 1 or 0 -- the room's master, as the server said
        for _, s in ipairs(fleet.ships) do
            local ship = SampleBattle.Ship(creator, s[1], s[2], s[3], s[4], s[5])
            -- Sterns gone: the room's ships limp, at the pace the followed ships' closeness
            -- between two position syncs is measured at.
            ship.curPoopLife = 0
            index = index + 1
            ship.index = index
            player:AddSpaceshipData(ship)
        end
        creator:AddPlayerList(player)
    end
    creator:AddMission(0)
    creator:SetMission(0, "Id", "1") -- destroy all enemies
    creator:SetMission(0, "Description", "Destroy every enemy ship")
    creator:BindingFightData()
end
