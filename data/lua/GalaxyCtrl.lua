-- The sample galaxy big map. The main page opens it once; its camera then calls this module by
-- name, and each call prints one short line ("LateUpdate", every frame, prints nothing). Once the
-- camera has slid in, the module tells where the star system shows and shows it; a click on it
-- (the scripted player's tap), or 90 frames without one, closes the map again.

GalaxyCtrl = GalaxyCtrl or {}

local kMap = "Prefabs/Maps/GalaxyBigMap"
-- The one star system of the sample, placed by the script as the map data would place it.
local kStar = { name = "Star_Sol", x = 12, z = 0, size = 1 }

function GalaxyCtrl.OpenBigMap()
    if GalaxyCtrl.map ~= nil or GalaxyBigMapController == nil or Util == nil or Util.LoadPrefab == nil then
        return
    end
    local prefab = Util.LoadPrefab(kMap)
    local map = prefab ~= nil and Util.InstantiateGameObject(prefab) or nil
    local rig = map ~= nil and map.transform:Find("Rig") or nil
    local ctrl = rig ~= nil and GalaxyBigMapController.GetComponent(rig.gameObject) or nil
    if ctrl == nil then
        print("GalaxyCtrl: no galaxy big map at " .. kMap)
        return
    end
    GalaxyCtrl.map, GalaxyCtrl.ctrl = map, ctrl
    print("GalaxyCtrl: the galaxy big map opens on the origin")
    local stars = map.transform:Find("Stars")
    local star = stars ~= nil and stars:Find(kStar.name) or nil
    local galaxy = star ~= nil and Map.Galaxy.GetComponent(star.gameObject) or nil
    if galaxy ~= nil then
        galaxy:ApplyTransform(kStar.x, kStar.z, kStar.size, stars)
    end
    -- The star systems show once the camera is in place (a host without objects' SetActive
    -- shows them at once).
    GalaxyCtrl.stars = stars
    pcall(function() stars.gameObject:SetActive(false) end)
    -- The drag stops once a border marker, 30 units out each way, comes into view.
    ctrl:SetXVecPos(-30, 0, 0, 30, 0, 0)
    ctrl:SetYVecPos(0, 0, 30, 0, 0, -30)
    ctrl:SetCameraBornPos(0, 0, 0)
end

function GalaxyCtrl.CameraFocusAniBegin()
    print("GalaxyCtrl.CameraFocusAniBegin: the camera slides in")
end

function GalaxyCtrl.CameraFocusAniEnd()
    print("GalaxyCtrl.CameraFocusAniEnd: the camera is in place")
    local ctrl = GalaxyCtrl.ctrl
    if ctrl ~= nil then
        local x, y = ctrl:GetViewPoint(kStar.x, 0, kStar.z)
        print(string.format("GalaxyCtrl: %s shows at %.2f, %.2f of the view, zoom %.0f %%", kStar.name, x, y,
            ctrl:GetZoomP() * 100))
    end
    if GalaxyCtrl.stars ~= nil then
        pcall(function() GalaxyCtrl.stars.gameObject:SetActive(true) end)
    end
    GalaxyCtrl.waiting = 90 -- frames left for a click on the star system
end

function GalaxyCtrl.OnMouseBegan()
    print("GalaxyCtrl.OnMouseBegan")
end

function GalaxyCtrl.OnClickGalaxy(name)
    print("GalaxyCtrl.OnClickGalaxy: " .. tostring(name))
    if GalaxyCtrl.waiting ~= nil then
        GalaxyCtrl.waiting = 0 -- closes at the next frame's end
    end
end

function GalaxyCtrl.OnClickSpace(space)
    print("GalaxyCtrl.OnClickSpace: " .. tostring(space ~= nil and space.name or nil))
end

function GalaxyCtrl.OnClickShip(name)
    print("GalaxyCtrl.OnClickShip: " .. tostring(name))
end

function GalaxyCtrl.LateUpdate()
    if GalaxyCtrl.waiting == nil then
        return
    end
    GalaxyCtrl.waiting = GalaxyCtrl.waiting - 1
    if GalaxyCtrl.waiting <= 0 and GalaxyCtrl.map ~= nil then
        WidgetLuaTools.DestroyObject(GalaxyCtrl.map)
        GalaxyCtrl.map, GalaxyCtrl.ctrl, GalaxyCtrl.stars, GalaxyCtrl.waiting = nil, nil, nil, nil
        print("GalaxyCtrl: the galaxy big map closes")
    end
end

return GalaxyCtrl
