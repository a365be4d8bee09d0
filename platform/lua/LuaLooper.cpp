/*
 * Runs Lua coroutines on frame time. The embedded chunk keeps one entry per routine, with the
 * seconds left to wait, and each component update passes the frame's delta to `Tick`, then calls
 * the global `Update`. `Tick` installs a fresh list before resuming anything, so a routine started
 * during a pass first counts down in the next one. It raises the first failure only after the
 * pass, so the other due routines still run.
 */
#include "platform/lua/LuaLooper.h"

#include "platform/engine/core/Time.h"
#include "platform/lua/State.h"

namespace vor::lua {

namespace {

// Kept in the registry-like global "__routines"; the frame's resume pass is its Tick.
constexpr const char* kRoutines = R"(
local routines = { list = {} }
local running = setmetatable({}, { __mode = 'k' })
local function resume(entry, ...)
    local ok, err = coroutine.resume(entry.co, ...)
    if not ok then
        entry.dead = true
        error(debug.traceback(entry.co, tostring(err)), 0)
    end
    if coroutine.status(entry.co) == 'dead' then entry.dead = true end
end
function coroutine.start(f, ...)
    local entry = { co = coroutine.create(f), left = nil }
    running[entry.co] = entry
    routines.list[#routines.list + 1] = entry
    resume(entry, ...)
    return entry.co
end
function coroutine.wait(seconds)
    local entry = running[coroutine.running()]
    if entry == nil then error('coroutine.wait outside a routine', 2) end
    entry.left = seconds
    coroutine.yield()
end
function coroutine.step()
    local entry = running[coroutine.running()]
    if entry == nil then error('coroutine.step outside a routine', 2) end
    entry.left = 0
    coroutine.yield()
end
function coroutine.stop(co)
    local entry = co and running[co]
    if entry then entry.dead = true end
end
function routines.Tick(dt)
    local list, kept, failure = routines.list, {}, nil
    routines.list = kept
    for _, entry in ipairs(list) do
        if not entry.dead and entry.left ~= nil then
            entry.left = entry.left - dt
            if entry.left <= 0 then
                entry.left = nil
                local ok, err = pcall(resume, entry)
                if not ok and failure == nil then failure = err end
            end
        end
        if not entry.dead then kept[#kept + 1] = entry end
    end
    if failure then error(failure, 0) end
end
__routines = routines
)";

} // namespace

void OpenRoutines(State& state) {
    // Run this once per state: a second run replaces `__routines`, and routines already waiting
    // would no longer be ticked.
    state.DoString(kRoutines, "LuaLooper");
}

void LuaLooper::Update() {
    if (m_state == nullptr) {
        return;
    }
    // With a delta of 0.2, `wait(0.5)` leaves 0.3, 0.1, then -0.1, and resumes on the third tick.
    const Value dt[] = {Value(engine::Time::deltaTime())};
    m_state->TryCall("__routines", "Tick", dt);
    // Reached even when `Tick` failed, since `TryCall` logs the error and returns.
    m_state->TryCall({}, "Update", {});
}

} // namespace vor::lua
