-- Sample script for the headless host: prints a few lines, describes and builds the sample
-- offline battle through the battle builder, counts frames through the exposed engine time,
-- and asks the host to quit after a few frames.

require("SampleBattle")

local framesSeen = 0
local quitAfter = 5

function Main()
    print("Vorthane client core: Lua host up (" .. _VERSION .. ")")
    print("Main runs before the first frame, frame count " .. (Time and Time.frameCount or 0))
    -- The battle's classes are bound by the client, not by a bare Lua host.
    if LuaFighterCreator ~= nil then
        SampleBattle.Describe(20261229)
        local creator = LuaFighterCreator.Instance()
        creator:BuildGameData()
        local fight = creator.fightData
        print(string.format("sample battle \"%s\": %d ships against %d waves", fight.battleName,
            fight.totalClient, fight.pveDatas.Count))
    end
end

function Update()
    -- Only the bare host counts frames and quits; the client (it binds the Util toolbox) runs on.
    if Util ~= nil or Time == nil or Application == nil then
        return
    end
    framesSeen = framesSeen + 1
    print(string.format("frame %d, time %.3f s", Time.frameCount, Time.time))
    if framesSeen >= quitAfter then
        print("asking to quit after " .. framesSeen .. " frames")
        Application.Quit(0)
    end
end
