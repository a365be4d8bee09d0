-- Sample script for the headless host: prints a few lines, counts frames through the
-- exposed engine time, and asks the host to quit after a few frames.

local framesSeen = 0
local quitAfter = 5

function Main()
    print("Vorthane client core: Lua host up (" .. _VERSION .. ")")
    print("Main runs before the first frame, frame count " .. Time.frameCount)
end

function Update()
    framesSeen = framesSeen + 1
    print(string.format("frame %d, time %.3f s", Time.frameCount, Time.time))
    if framesSeen >= quitAfter then
        print("asking to quit after " .. framesSeen .. " frames")
        Application.Quit(0)
    end
end
