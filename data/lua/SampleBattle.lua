-- The sample offline battle: the client's fleet of three ships against two enemy waves (a
-- boss in the second), to destroy them all, described through the battle builder. Synthetic
-- ship and weapon values. Play describes it, hands it to the battle and loads the battle
-- scene; the battle's calls into FightHandle tell the script how it goes, and once it is over
-- the script prints one result line and quits.

SampleBattle = {}
FightHandle = FightHandle or {}

local SEED = 20261229
local QUIT_DELAY = 3 -- seconds after the end, so the settlement has gone out

local CLIENT_ID = "1001"

-- What the guns aim at: code 1 is every ship class, drones not.
local SHIP_CLASSES = "1"

-- A gun of the sample (the benches arm their ships with it too); `tune`, when given, adjusts
-- the skill before the device is made of it.
function SampleBattle.Weapon(creator, templateId, coolDown, range, tune)
    -- The record's id names the weapon in shot answers.
    local skill = creator:CreateSkillData(tostring(templateId))
    skill.templateId = templateId
    skill:SetDeviceType(1) -- a common weapon: the muzzles take it
    skill:SetSkillType(1) -- a bullet
    skill:SetAttakMask(SHIP_CLASSES)
    skill:SetEnemyValideMask(SHIP_CLASSES)
    skill.skillNumb = 999 -- rounds in the magazine, more than a battle fires
    skill.coolDown = coolDown
    skill.isCoolTime = 1 -- the muzzle waits coolTime after the shot
    skill.coolTime = 0.5
    skill.maxShootRange = range
    -- A volley of two straight slugs from one virtual muzzle, each living for the range and
    -- a little more.
    skill.virtualMuzzleNum = 1
    skill.perShootNumber = 2
    skill.bulletEffect = "Bullet_Slug"
    skill.hitEffect = "Hit_Slug"
    skill.initSpeed = 300
    skill.maxSpeed = 300
    skill.lifeTime = 3
    skill.lifeTDistance = range + 100
    -- Kinetic slugs with a little heat: the full amount up close, the minimum at the range.
    skill:SetDaDcoefficient(2)
    skill.minKineticDamage = 80
    skill.maxKineticDamage = 160
    skill.minHotDamage = 20
    skill.maxHotDamage = 40
    skill.hitRate = 0.85
    skill.crit = 0.1
    skill.critDamage = 1.5
    skill.otherDamagePercent = 1
    if tune ~= nil then
        tune(skill)
    end
    return creator:CreateDevice(skill)
end

local function Ship(creator, templateId, hp, energy, x, z)
    local ship = creator:CreateSpaceship()
    ship.templateId = templateId
    ship.name = "Ship " .. templateId
    ship.model = "Ship_" .. templateId
    ship.maxHp = hp
    ship.curHp = hp
    -- The stern (the engines) has a life of its own: a ship comes whole and limps, with its
    -- engines shown damaged, only once its stern is shot away.
    ship.maxPoopLife = hp // 4
    ship.curPoopLife = hp // 4
    ship.maxEnergy = energy
    ship.curEnergy = energy
    ship.maxMoveSpeed = 40
    ship.roteSpeed = 90
    ship.radarArea = 600
    ship.accuracy = 0.05
    ship.subType = 2 + templateId % 4 -- frigate to battleship
    ship.coreMuzzleCd = 0.25
    -- The attacking tree of data/ai in every mode: close in on the nearest enemy.
    ship.movingModeAiId = 1
    ship.cautionModeAiId = 1
    ship.offLineAiId = 1
    ship.muzzleRadarCycle = 0.5
    ship.position = Vector3.New(x, 0, z)
    ship:AddDeviceData(SampleBattle.Weapon(creator, templateId * 10 + 1, 1.5, 300))
    ship:AddDeviceData(SampleBattle.Weapon(creator, templateId * 10 + 2, 4, 450))
    return ship
end
SampleBattle.Ship = Ship -- other battles of the tests field the sample's ships

-- A shield the ship opens whenever it can (AI tree 4).
local function Shield(creator, ship)
    ship.movingModeAiId = 4
    ship.cautionModeAiId = 4
    ship.offLineAiId = 4
    local shield = creator:CreateShield()
    shield.shieldId = 1
    shield.maxHp = 1500
    shield.hpRecover = 20
    shield.lifeTime = 8
    shield.coolDown = 10
    shield.effect = "Shield_Sample" -- the bubble shown while it is up
    ship.shield = shield
end

-- A tactic gun for the player to fire from its button: a heavy volley, charging for its first
-- 20 s and 30 s after each shot; the ships' AI trees leave it to the player.
local function Tactic(creator, templateId)
    return SampleBattle.Weapon(creator, templateId, 30, 500, function(skill)
        skill:SetDeviceType(3) -- tactical: a button of its own
        skill:SetTacticalLaunchType(3) -- released at once, no aiming
        skill.skillNumb = 3
        skill.preCoolDown = 10
        skill.energyCost = 40
        skill.description = "A heavy volley at the nearest enemy"
    end)
end

-- The flagship as a carrier: the shield and a bay of drones (the template "Uav_01") with a
-- short gun.
local function Carrier(creator, ship)
    Shield(creator, ship)
    ship.uavPreCooldown = 10
    ship.uavCooldown = 30
    local drone = creator:CreateUav()
    drone.index = 1
    drone.templateId = 501
    drone.name = "Drone 501"
    drone.model = "Uav_01"
    drone.maxHp = 300
    drone.curHp = 300
    drone.useNum = 3
    drone.useCD = 25
    drone.uavCooldown = 5
    drone.maxMoveSpeed = 60
    drone.arroundRadius = 40
    drone.radarArea = 500
    drone.lifeTDistance = 400
    drone:AddDeviceData(SampleBattle.Weapon(creator, 5011, 1, 250))
    ship:AddUavData(drone)
end

-- The sample's variants: nil is the sample itself; "outgunned" gives the client's ships a
-- tenth of their hulls, so the fleet is destroyed; "training" plays it as a training fight;
-- "carrier" makes the flagship a carrier; "guided" (the main page's) gives the flagship a
-- captain for the tutorial script (GuideHandle) to select and shows the damage statistics once
-- the battle is over; "drama" is "guided" opening with a two-line drama, whose pages wait for
-- a tap each.
local HULL_DIVISOR = { outgunned = 10 }
local BATTLE_STATE = { training = 0 } -- otherwise PVE

-- Describes and binds the battle; the caller builds it.
function SampleBattle.Describe(seed, variant)
    SampleBattle.variant = variant
    local hull = HULL_DIVISOR[variant] or 1
    local creator = LuaFighterCreator.Instance()
    creator:ClearBattlePlayer()
    creator:SetPlayerId(CLIENT_ID)
    creator:SetBattleState(BATTLE_STATE[variant] or 1)
    creator:SetBattleName("Sample: Orion Gate")
    creator:SetBattleID(1)
    creator:SetRandomSeed(seed)
    creator:SetPrepareTime(5)
    creator:SetTotalTime(180)
    creator:SetWarRange(1600, 0, 1200)
    creator:SetBluePoint(-500, 0, 0)
    creator:SetRedPoint(500, 0, 0)
    creator:SetBattleRotate(0, 90, 0)
    creator:SetSwitchFasterSelectShip(true) -- the quick ship-select strip shows the own fleet

    local me = creator:CreatePlayer(CLIENT_ID)
    me.name = "Commander"
    me.camp = 1
    me.side = 1
    me.randomSeed = seed + 1
    local flagship = Ship(creator, 101, 5000 // hull, 100, -450, -100)
    if variant == "carrier" then
        Carrier(creator, flagship)
    elseif variant == "guided" or variant == "drama" then
        if variant == "drama" then
            -- A page needs its portrait's name; the sample ships none, so it stays empty.
            local portrait = "Textures/Icon/RoleIcon/Head_3/Vale"
            creator:CreateDrama(portrait, "Vale", "All ships, form on the flagship.")
            creator:CreateDrama(portrait, "Vale", "Two waves inbound. Weapons free.")
        end
        local captain = creator:CreateCaptain()
        captain.id = 5001
        captain.name = "Vale"
        flagship.captain = captain
        SampleBattle.captainShip = flagship.templateId
        -- What the selected flagship's panel shows: its shield and tactic buttons.
        Shield(creator, flagship)
        flagship:AddDeviceData(Tactic(creator, flagship.templateId * 10 + 3))
    end
    me:AddSpaceshipData(flagship)
    me:AddSpaceshipData(Ship(creator, 102, 4200 // hull, 120, -450, 0))
    me:AddSpaceshipData(Ship(creator, 103, 6100 // hull, 80, -450, 100))
    creator:AddPlayerList(me)

    for w = 1, 2 do
        local wave = creator:CreateWavePve()
        wave.waveIndex = w
        wave.playingTime = (w - 1) * 30
        for s = 1, w + 1 do
            wave:AddSpaceship(Ship(creator, 200 + w * 10 + s, 1500 * w, 60, 450, (s - 2) * 120))
        end
        if w == 2 then
            wave.bossId = 223
        end
    end
    creator:AddMission(0)
    creator:SetMission(0, "Id", "1") -- destroy all enemies
    creator:SetMission(0, "Description", "Destroy every enemy ship")

    SampleBattle.Stones(creator)

    -- A script loaded after this one may add to the battle (captains, traits, a rage schedule).
    if SampleBattle.Extend ~= nil then
        SampleBattle.Extend(creator, flagship)
    end
    creator:BindingFightData()
end

-- Random falling stones: every 20 s from the 10th, each of two drop points has an even
-- chance to drop a meteorite within 200 of it, turned by up to 30 degrees.
function SampleBattle.Stones(creator)
    for i, z in ipairs({-250, 250}) do
        local skill = creator:CreateSkillData("0")
        skill.templateId = 900 + i
        skill:SetSkillType(9) -- Meteorite
        skill.minKineticDamage = 300
        skill.maxKineticDamage = 500
        skill.hitRate = 1
        skill.otherDamagePercent = 1
        local stone = creator:CreateObstacle()
        stone:SetDevice(creator:CreateDevice(skill))
        stone.position = Vector3.New(0, 0, z)
        stone.isRandom = true
        stone.playingTime = 10
        stone.interval = 20
        stone.probability = 0.5
    end
end

-- Keeps the server's battle message and writes the replay file "FightReplay.data".
function SampleBattle.SaveReplay(battle)
    local creator = LuaFighterCreator.Instance()
    creator:CreateBattle(battle)
    creator:SaveBattle(nil)
end

-- Starts a playback from the replay file: message 60029, as if the server had sent it.
function SampleBattle.OpenReplay()
    LuaFighterCreator.Instance():OpenBattle()
end

-- The battle screen the client keeps switched off under its UI root; nil without one.
function SampleBattle.Screen()
    local root = GameObject ~= nil and GameObject.Find("UI Root") or nil
    local screen = root ~= nil and root.transform:Find("BattleScreen(Clone)") or nil
    return screen ~= nil and screen.gameObject or nil
end

-- Shows the battle screen, or closes it; its first switch-on hands the battle over, which
-- the script does itself otherwise. True when the battle was handed over.
local function ShowScreen(on)
    local screen = SampleBattle.Screen()
    if screen == nil or screen.activeSelf == on then
        return false
    end
    local handsOver = on and not SampleBattle.screenWoken
    SampleBattle.screenWoken = SampleBattle.screenWoken or on
    screen:SetActive(on)
    return handsOver
end

-- Hands the built battle over and loads its scene.
local function Start()
    local creator = LuaFighterCreator.Instance()
    creator:SetBattleSceneName("BattleScene")
    if not ShowScreen(true) then
        creator:BuildGameData()
    end
    local fight = creator.fightData
    print(string.format("sample battle \"%s\": %d ships against %d waves", fight.battleName, fight.totalClient,
        fight.pveDatas.Count))
    SampleBattle.playing = true
    SampleBattle.endedAt = nil
    Manager.SceneManager.LoadSceneSysc(creator.BatttleSceneName)
end

-- Describes the battle and plays it in record mode: the server's battle message is made here
-- (this battle has no server), and the replay file is written when the battle ends.
function SampleBattle.Play(seed, variant)
    SampleBattle.DescribeRecorded(seed or SEED, variant)
    Start()
end

-- The sample in record mode, with the battle message a server would have sent for it.
function SampleBattle.DescribeRecorded(seed, variant)
    SampleBattle.Describe(seed, variant)
    local creator = LuaFighterCreator.Instance()
    creator:SetReplayMode(1)
    creator:CreateBattle(pb.encode("S2CCreateBattle", { battleId = 1, randomSeed = seed }))
    SampleBattle.recording = true
end

-- Plays the replay file back: the battle it names starts from message 60029. Without a
-- readable file there is nothing to play: one line and exit status 1.
function SampleBattle.Replay()
    local ok, why = pcall(LuaFighterCreator.Instance().OpenBattle, LuaFighterCreator.Instance())
    if not ok then
        print("no replay to play: " .. tostring(why))
        Application.Quit(1)
    end
end

-- A replay record as the player takes it: the file's record with only its frames.
local function BattleRecord(frames)
    local n, head = #frames, {}
    repeat
        local b = n & 0x7F
        n = n >> 7
        head[#head + 1] = string.char(n > 0 and (b | 0x80) or b)
    until n == 0
    return "\18" .. table.concat(head) .. frames -- field 2, length-delimited
end

-- The battle of message 60029 described again from its seed, in replay mode, its frames
-- handed to the replay player.
function SampleBattle.DescribeReplay(body)
    local battle = pb.decode("S2CCreateReplayBattle", body)
    SampleBattle.Describe(battle.randomSeed)
    local creator = LuaFighterCreator.Instance()
    creator:SetReplayMode(2)
    creator:OpenReplayData(BattleRecord(battle.replayData))
end

-- Message 60029: the recorded battle played back.
function SampleBattle.OnReplayBattle(body)
    SampleBattle.DescribeReplay(body)
    Start()
end

-- The objective is to destroy every enemy: won when all that came in were destroyed and one
-- of the client's ships is left. The time is the battle's when its objective stopped (a
-- recorded battle goes on a little longer, for its last hits to be kept).
function SampleBattle.ResultLine(fight)
    local won = fight.total_RivalrySpaceship_InWar > 0
        and fight.destroyed_RivalrySpaceship_InWar >= fight.total_RivalrySpaceship_InWar
        and fight.destroyed_OneSelfSpaceship_InWar < fight.total_OneSelfSpaceship_InWar
    return string.format("battle %s: %s in %d s; client ships %d in, %d destroyed; enemy ships %d in, %d destroyed",
        fight.battleName, won and "won" or "lost", SampleBattle.endedAt or (fight.totalPlayingTime - fight.curPlayingTime),
        fight.total_OneSelfSpaceship_InWar, fight.destroyed_OneSelfSpaceship_InWar, fight.total_RivalrySpaceship_InWar,
        fight.destroyed_RivalrySpaceship_InWar)
end

function FightHandle.TriggerMissionStop(kind)
    if SampleBattle.playing and SampleBattle.endedAt == nil then
        local fight = LuaFighterCreator.Instance().fightData
        SampleBattle.endedAt = fight.totalPlayingTime - fight.curPlayingTime
    end
end

function FightHandle.ChangeState(name)
    if name == "Animation" and SampleBattle.playing then
        -- No server starts the battle clock offline: the script does.
        FightTime.timeScale = 1
    elseif name == "Playing" and SampleBattle.playing and GuideHandle ~= nil and GuideHandle.BattlePlaying ~= nil then
        GuideHandle.BattlePlaying()
    elseif name == "Cancel" and SampleBattle.playing then
        SampleBattle.playing = false
        ShowScreen(false)
        local creator = LuaFighterCreator.Instance()
        print(SampleBattle.ResultLine(creator.fightData))
        if SampleBattle.variant == "guided" or SampleBattle.variant == "drama" then
            SampleBattle.ShowStatistics()
        end
        SampleBattle.quitAt = Time.time + QUIT_DELAY
        if SampleBattle.recording then
            SampleBattle.recording = false
            local ok, why = pcall(creator.SaveBattle, creator, creator.replayData)
            if not ok then
                print("the replay was not saved: " .. tostring(why))
            end
        end
    end
end

-- The damage statistics window of the battle just ended; it lists its rows over the next
-- frames.
function SampleBattle.ShowStatistics()
    local prefab = Util ~= nil and Util.LoadPrefab ~= nil and Util.LoadPrefab("Prefabs/UI/DamageCount") or nil
    local window = prefab ~= nil and Util.InstantiateGameObject(prefab) or nil
    if window ~= nil then
        window:SetActive(true)
    end
end

-- Called each frame by Main's Update.
function SampleBattle.Update()
    if SampleBattle.quitAt ~= nil and Time.time >= SampleBattle.quitAt then
        SampleBattle.quitAt = nil
        Application.Quit(0)
    end
end
