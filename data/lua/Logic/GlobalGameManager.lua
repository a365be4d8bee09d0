-- Sample entry points the client calls by name. Each prints its name and arguments, so a run
-- shows which ones were reached and in what order; the few that move the start-up on say so.

local function args(...)
    local parts = {}
    for i = 1, select("#", ...) do
        parts[#parts + 1] = tostring((select(i, ...)))
    end
    return table.concat(parts, ", ")
end

local function entry(tableName, name)
    return function(...)
        print(tableName .. "." .. name .. "(" .. args(...) .. ")")
    end
end

local function rates()
    return ResourcesManager ~= nil and ResourcesManager.Instance ~= nil and ResourcesManager.Instance() or nil
end

GlobalGameManager = {}
for _, name in ipairs({ "ClearAll", "ShowVersionNew", "NormalSceneActive", "FightSceneActive", "CleanUIState",
    "CleanPlayerAllData", "OnApplicationPause", "OnApplicationFocus", "OnApplicationQuit", "OnDestroy", "OnReset",
    "OnInitOK" }) do
    GlobalGameManager[name] = entry("GlobalGameManager", name)
end

function GlobalGameManager.LoadLuaFile()
    print("GlobalGameManager.LoadLuaFile()")
    local res = rates()
    if res ~= nil then
        res:LoadLuaRate(1)
        print("LoadLuaFile sets the Lua load rate to 1")
    end
end

function GlobalGameManager.BeginPreLoadPrefab()
    print("GlobalGameManager.BeginPreLoadPrefab()")
    GlobalGameManager.PlaySampleBattleOnMainPage()
    local res = rates()
    if res ~= nil then
        res:LoadPrefabRate(1)
        print("BeginPreLoadPrefab sets the template rate to 1")
    end
    local scenes = Manager ~= nil and Manager.SceneManager or nil
    if scenes ~= nil and scenes.EnterHome ~= nil then
        scenes.EnterHome()
        print("BeginPreLoadPrefab enters home")
        -- The main page offers its AR entry only on a device with AR.
        if Util ~= nil and Util.CheakIsSupportAR ~= nil then
            if Util.CheakIsSupportAR() and Util.CheckIsSupportAR2() then
                print("AR: supported")
            else
                print("AR: not supported")
            end
        end
        -- The hangar shows the flagship first; the galaxy map opens once it closes.
        if not require("HangarCtrl").EnterHome() then
            require("GalaxyCtrl").OpenBigMap()
        end
    end
end

CtrlManager = { AutoAwake = entry("CtrlManager", "AutoAwake"), AutoSleep = entry("CtrlManager", "AutoSleep") }
AreaPackage = { Add = entry("AreaPackage", "Add") }
ToolHelper = { SetHeadIcon = entry("ToolHelper", "SetHeadIcon") }
HostLayerEvent = { RavikSDKtoGameMessage = entry("HostLayerEvent", "RavikSDKtoGameMessage") }
WindowsCtrl = { AccessCallback = entry("WindowsCtrl", "AccessCallback") }
SettingSystemCtrl = { SuccessfulCancel = entry("SettingSystemCtrl", "SuccessfulCancel") }
SpaceshipRewardCtrl = { ReadyToShare = entry("SpaceshipRewardCtrl", "ReadyToShare") }

PlayerData = {}
function PlayerData.GetPlayerLevel()
    print("PlayerData.GetPlayerLevel()")
    return 1
end

Network = Network or {}
function Network.OnSocket(cmd, body)
    print("Network.OnSocket(" .. tostring(cmd) .. ", " .. (body ~= nil and #body or 0) .. " bytes)")
    if cmd == 60029 and SampleBattle ~= nil then
        SampleBattle.OnReplayBattle(body) -- a replay file opened: no server sends this one here
    elseif cmd == 20027 then
        local res = rates()
        if res ~= nil then
            res:LoadPlayerInfo(1)
            print("Network.OnSocket sets the player rate on 20027")
        end
    end
end

-- The sample game's end: once the main page is up, the sample offline battle plays; its script
-- prints the result line and quits. Its frames are fixed steps of 1/30 s, as in the offline
-- battle, stepped up to ten times faster than real time, so the fight takes seconds.
function GlobalGameManager.PlaySampleBattleOnMainPage()
    local scenes = Manager ~= nil and Manager.SceneManager or nil
    if SampleBattle == nil or TimeManager == nil or scenes == nil or scenes.CurrentPhase == nil then
        return
    end
    local timers = TimeManager.Instance()
    local id
    id = timers:Add(function()
        -- On the main page, once the hangar and the galaxy map the page opened are closed again.
        if scenes.CurrentPhase() ~= "main page" or (HangarCtrl ~= nil and HangarCtrl.hangar ~= nil)
            or (GalaxyCtrl ~= nil and GalaxyCtrl.map ~= nil) then
            return
        end
        timers:Delete(id)
        print("GlobalGameManager.PlaySampleBattleOnMainPage(): the sample battle")
        Time.captureFramerate = 30
        Application.targetFrameRate = 300
        SampleBattle.Play(nil, "drama")
    end, 0, -1)
end
