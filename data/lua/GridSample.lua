-- A long list on a recycling grid: the fill function the panel binds to the grid, a long press
-- handler for its items, and the click broadcast every tap announces.
GridSample = { fills = 0, distinct = 0, seen = {}, lowest = 0, highest = 0, bad = 0, longClicks = {} }
Event = Event or {}
Event.heard = {}

-- item: the item object's name; wrapIndex: its place in the grid; realIndex: the row it shows
-- (0, -1, -2, ... downward). The panel shows row -realIndex + 1 of its data.
function GridSample.OnInitializeItem(item, wrapIndex, realIndex, itemY)
    GridSample.fills = GridSample.fills + 1
    if realIndex * 100 ~= itemY then
        GridSample.bad = GridSample.bad + 1
    end
    if not GridSample.seen[realIndex] then
        GridSample.seen[realIndex] = true
        GridSample.distinct = GridSample.distinct + 1
    end
    if realIndex < GridSample.lowest then GridSample.lowest = realIndex end
    if realIndex > GridSample.highest then GridSample.highest = realIndex end
end

function GridSample.OnLongClick(item)
    GridSample.longClicks[#GridSample.longClicks + 1] = item
end

function Event.Brocast(name, id)
    Event.heard[#Event.heard + 1] = name .. ":" .. tostring(id)
end
