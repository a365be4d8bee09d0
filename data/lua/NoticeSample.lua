-- The notice centre driven from a script: a message box answered through its Lua callbacks,
-- hints, a tip, the marquee and a warning.
NoticeSample = { answer = nil }

function NoticeSample.Run()
    local mm = MessageManager.Instance()
    mm:ShowMessageBox("开始战斗？", "", function()
        NoticeSample.answer = "ok"
        mm:CommonHint("出发！")
    end, "", function()
        NoticeSample.answer = "cancel"
    end)
    mm:SpecailHint("特别提示", 0)
    mm:showTip("欢迎回来", { r = 0, g = 1, b = 0 }, 3)
    mm:ShowHorse("系统公告：今晚维护")
    mm:ShowWarning(42) -- a number reads as its text
    mm:ShowWarning({}) -- the wrong type: an error line, nothing shown
    mm.maxCommonHintCount = 2
end
