-- The sample hangar. Entering the main page stages the sample flagship in it: the model comes
-- from its spawn pool through the resource layer, the showcase places it at the display scale
-- and height "define" gives for its class (and prints what the player now sees), and after a
-- short look the model goes back to its pool, the hangar closes and the galaxy map opens.

HangarCtrl = HangarCtrl or {}

local kHangar = "Prefabs/Maps/Hangar"
local kFlagship = "Prefabs/Ships/Ship_101"
local kLookFrames = 30
local kWaitFrames = 300

-- Display scale (x, y, z) and height of each ship class in the hangar, 0 for a name without
-- class digits.
local kShipViews = {
    [0] = { 1, 1, 1, -2 },
    [1] = { 1.4, 1.4, 1.4, -1 },
    [2] = { 1.2, 1.2, 1.2, -3 },
    [3] = { 1, 1, 1, -4 },
    [4] = { 0.8, 0.8, 0.8, -5 },
    [5] = { 0.6, 0.6, 0.6, -6 },
    [6] = { 0.5, 0.5, 0.5, -7 },
}

define = define or {}
function define.GetShipViewData(shipType)
    local v = kShipViews[shipType] or kShipViews[0]
    return v[1], v[2], v[3], v[4]
end

local function resources()
    return ResourcesManager ~= nil and ResourcesManager.Instance ~= nil and ResourcesManager.Instance() or nil
end

-- Gives the model back, closes the hangar and opens the galaxy map.
local function close()
    if HangarCtrl.manager ~= nil then
        HangarCtrl.manager:ClearGameObject()
    end
    if HangarCtrl.hangar ~= nil then
        WidgetLuaTools.DestroyObject(HangarCtrl.hangar)
    end
    HangarCtrl.hangar, HangarCtrl.manager = nil, nil
    print("HangarCtrl: the flagship is back in its pool, the hangar closes")
    require("GalaxyCtrl").OpenBigMap()
end

function HangarCtrl.EnterHome()
    local res = resources()
    if HangarCtrl.hangar ~= nil or SpaceshipViewManager == nil or res == nil or res.LoadModelAsy == nil
        or Util == nil or Util.LoadPrefab == nil or TimeManager == nil then
        return false
    end
    local prefab = Util.LoadPrefab(kHangar)
    local hangar = prefab ~= nil and Util.InstantiateGameObject(prefab) or nil
    local manager = hangar ~= nil and SpaceshipViewManager.GetComponent(hangar) or nil
    if manager == nil then
        print("HangarCtrl: no hangar at " .. kHangar)
        return false
    end
    HangarCtrl.hangar, HangarCtrl.manager = hangar, manager
    print("HangarCtrl.EnterHome: the hangar opens")
    -- Frames left before the hangar closes: a short look once the model shows, or a longer
    -- wait for a model that does not arrive.
    local left = kWaitFrames
    res:LoadModelAsy(kFlagship, function(ship)
        if HangarCtrl.manager == nil then
            res:DestroyModel(kFlagship, ship) -- the hangar closed meanwhile
            return
        end
        HangarCtrl.manager:LoadSpaceship(ship, true, kFlagship)
        left = kLookFrames
    end)
    local timers = TimeManager.Instance()
    local id
    id = timers:Add(function()
        left = left - 1
        if left <= 0 then
            timers:Delete(id)
            close()
        end
    end, 0, -1)
    return true
end

return HangarCtrl
