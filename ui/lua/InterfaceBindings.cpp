/*
 * Registers the list, label and emoji classes with the Lua state and then has the component
 * bindings do the same for theirs. Plain data members go through the Field and SetField helpers,
 * while members that need work on access have lambdas of their own. Script callbacks are checked
 * by CallbackOf and copied into closures stored on the widget. Those that wrap an object for Lua
 * also hold the state by reference, so the state has to outlive the widgets that carry them.
 */
#include "ui/lua/InterfaceBindings.h"

#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "ui/grid/UISuperGrid.h"
#include "ui/grid/UIWrapGrid.h"
#include "ui/grid/UIWrapTable.h"
#include "ui/lua/CallbackArgs.h"
#include "ui/lua/ComponentBindings.h"
#include "ui/text/EmojiLibaray.h"
#include "ui/text/UISuperLabel.h"
#include "ui/text/UISymbolLabel.h"

namespace vor {
namespace {

using lua::Type;
using lua::Value;

// The getter returns by value, since the lambda's deduced type drops the reference. A script that
// reads a string or a structure gets a copy, and changing that copy does not change the field.
template <class C, class T> auto Field(T C::*member) {
    return [member](const C& c) { return c.*member; };
}
// The new value is stored as it comes, with no range check, and no method of the class runs. T is
// deduced from the member, so the script value is converted to the field's own type.
template <class C, class T> auto SetField(T C::*member) {
    return [member](C& c, T value) { c.*member = value; };
}

void BindLists(lua::State& lua) {
    using G = UISuperGrid;
    // The six properties are plain fields: a script that changes itemSize or minIndex only stores
    // the number. The grid acts on it when its own code next reads the field, for instance in a
    // method the script calls afterwards.
    lua.Bind<G>("UISuperGrid")
        .Property("itemSize", Field(&G::itemSize), SetField(&G::itemSize))
        .Property("cullContent", Field(&G::cullContent), SetField(&G::cullContent))
        .Property("minIndex", Field(&G::minIndex), SetField(&G::minIndex))
        .Property("maxIndex", Field(&G::maxIndex), SetField(&G::maxIndex))
        .Property("hideInactive", Field(&G::hideInactive), SetField(&G::hideInactive))
        .Property("canMove", Field(&G::canMove), SetField(&G::canMove))
        .Method("Init", [](G& g) { g.Init(); })
        .Method("Close", [](G& g) { g.Close(); })
        .Method("SortAlphabetically", [](G& g) { g.SortAlphabetically(); })
        .Method("ResetPosition", [](G& g) { g.ResetPosition(); })
        .Method("WrapContent", [](G& g) { g.WrapContent(); })
        .Method("RefreshItem", [](G& g) { g.RefreshItem(); })
        .Method("MoveToPoint", [](G& g, float pos) { g.MoveToPoint(pos); });

    using T = UIWrapTable;
    lua.Bind<T>("UIWrapTable")
        .Property(
            "onInitializeItem", [](const T&) { return Value(); },
            [&lua](T& t, Value fn) {
                const auto callback = CallbackOf(fn, "UIWrapTable.onInitializeItem");
                // A refused value returns here, before anything is written, so a mistaken
                // assignment leaves the earlier callback working.
                if (!callback) {
                    return;
                }
                // nil arrives as an engaged optional around an empty function. It has to empty the
                // std::function itself, as a closure around nothing would still look like a set
                // callback.
                if (!*callback) {
                    t.onInitializeItem = nullptr;
                    return;
                }
                // The function is copied into the closure because the local optional ends with
                // this setter. On each call the script gets the wrapped entry and then the index,
                // unchanged.
                t.onInitializeItem = [&lua, f = *callback](engine::GameObject* go, int index) {
                    f.Call({lua.Wrap(go), index});
                };
            })
        // The template of new entries, kept by the resources that loaded it.
        .Property(
            "prefab", [](const T& t) { return t.prefab; },
            [](T& t, const engine::Template* prefab) { t.prefab = prefab; })
        .Method("GetCount", [](const T& t) { return t.GetCount(); })
        .Method("GetFirstIndex", [](const T& t) { return t.GetFirstIndex(); })
        .Method("GetLastIndex", [](const T& t) { return t.GetLastIndex(); })
        .Method("HideContent", [](T& t) { t.HideContent(); })
        .Method("ResetPosition",
                [](T& t, Value count) {
                    // nil selects the overload without a count, which is a different call from
                    // passing 0. A count of 20 goes to the other overload as 20.
                    if (count.IsNil()) {
                        t.ResetPosition();
                    } else {
                        t.ResetPosition(static_cast<int>(count.AsInteger()));
                    }
                })
        .Method("ClearShowItems", [](T& t) { t.ClearShowItems(); })
        .Method("Refresh", [](T& t, int count) { t.Refresh(count); })
        .Method("Add", [](T& t, int count, bool isFull, bool selfMsg) { t.Add(count, isFull, selfMsg); })
        .Method("WrapContent", [](T& t) { t.WrapContent(); });

    using W = UIWrapGrid;
    // repositionNow works as a request, not a state: writing it calls SetrepositionNow, and
    // reading it gives false whatever was written before.
    lua.Bind<W>("UIWrapGrid")
        .Property("AnchorUpdated", Field(&W::AnchorUpdated), SetField(&W::AnchorUpdated))
        .Property(
            "repositionNow", [](const W&) { return false; }, [](W& w, bool v) { w.SetrepositionNow(v); })
        .Property(
            "done", [](const W&) { return Value(); },
            [](W& w, Value fn) {
                if (const auto callback = CallbackOf(fn, "UIWrapGrid.done")) {
                    // Naming OnWrapDone gives both arms of the conditional one type, which a bare
                    // lambda and nullptr do not have. The closure owns its copy of the script
                    // function.
                    w.done = *callback ? UIWrapGrid::OnWrapDone([f = *callback] { f.Call({}); }) : nullptr;
                }
            })
        .Method("ResetChildView", [](W& w) { w.ResetChildView(); })
        .Method("ResetToLatestPos", [](W& w) { w.ResetToLatestPos(); });
}

void BindLabels(lua::State& lua) {
    lua.Bind<UISuperLabel>("UISuperLabel").Method("SetText", [](UISuperLabel& l, std::string_view text) {
        l.SetText(text);
    });
    using S = UISymbolLabel;
    // The text goes through SetText, whereas fontSize and width are written straight into their
    // fields without running UpdateLabelSetting. The height has no setter, so scripts can only
    // read it.
    lua.Bind<S>("UISymbolLabel")
        .Property(
            "text", [](const S& s) { return s.text(); }, [](S& s, std::string_view v) { s.SetText(v); })
        .Property("height", [](const S& s) { return s.height(); })
        .Property("fontSize", Field(&S::fontSize), SetField(&S::fontSize))
        .Property("width", Field(&S::width), SetField(&S::width))
        .Method("UpdateLabelSetting", [](S& s) { s.UpdateLabelSetting(); });

    using D = Manager::EmojiData;
    // The two strings have setters of their own that copy the characters into the record. The view
    // they receive is not kept, so the record does not depend on the Lua string staying alive.
    lua.Bind<D>("Manager.EmojiData")
        .Property("EmojiId", Field(&D::EmojiId), SetField(&D::EmojiId))
        .Property("IconName", Field(&D::IconName), [](D& d, std::string_view v) { d.IconName.assign(v); })
        .Property("IconKey", Field(&D::IconKey), [](D& d, std::string_view v) { d.IconKey.assign(v); });
    using L = Manager::EmojiLibaray;
    // Instance hands out the address of the shared library, so scripts work on that object and not
    // on a copy. Creating a record does not add it: a script fills in the fields and passes the
    // record to AddEmojiData.
    lua.Bind<L>("Manager.EmojiLibaray")
        .Static("Instance", [] { return &L::Instance(); })
        .Method("CreateNewEmojiData", [](const L& l) { return l.CreateNewEmojiData(); })
        .Method("AddEmojiData", [](L& l, const D& record) { l.AddEmojiData(record); })
        .Method("ExistEmojiByKey", [](const L& l, std::string_view key) { return l.ExistEmojiByKey(key); });
}

} // namespace

void BindInterface(lua::State& lua) {
    BindLists(lua);
    BindLabels(lua);
    BindInterfaceComponents(lua);
}

} // namespace vor
