-- The packaged scripts' entry: the client runs Main when its Lua game starts. The sample
-- offline battle is SampleBattle.Play (what `vorthane --offline-battle` starts); its replay,
-- SampleBattle.Replay (`vorthane --replay`).

require("SampleBattle")
require("SampleBuffs")
require("SampleTalents") -- the flagship's captain talent and trait, the enemy's rage schedule
require("GuideHandle")

function Main()
    print("Vorthane client core: Lua game up (" .. _VERSION .. ")")
end

function Update()
    SampleBattle.Update()
end
