/*
 * Registers the notice centre, its windows and one free window function with the Lua state.
 * Loosely typed arguments go through Args, which either converts a value or logs one error line
 * under the operation's name and returns an empty optional. Bindings with several arguments read
 * them in order and stop at the first failure, so a bad call logs once and does not reach the C++
 * method. An absent callback is not a failure: it comes back as an engaged optional holding an
 * empty function, and some bindings then choose an overload without a callback.
 */
#include "ui/lua/NoticeBindings.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "ui/notice/MessageManager.h"
#include "ui/windows/WindowManager.h"

namespace vor {
namespace {

using lua::Type;
using lua::Value;

// Argument readers: each gives nothing (after one error line naming the operation) when the
// value has the wrong type.
class Args {
public:
    // One reader is made per script call. The optionals it returns own their values, so they stay
    // valid after a temporary Args is gone.
    explicit Args(std::string operation) : m_operation(std::move(operation)) {}

    // Numbers are accepted as text, since scripts often pass counts straight to a label. Integers
    // have their own branch so that they are written out in full: 123456789012345678 keeps its 18
    // digits, where 14 significant digits would turn it into an exponent form.
    std::optional<std::string> Text(const Value& v, const char* name) {
        if (v.IsString()) {
            return std::string(v.AsString());
        }
        if (v.GetType() == Type::Integer) {
            return std::to_string(v.AsInteger());
        }
        if (v.GetType() == Type::Number) {
            // The longest result of this format is 21 characters, as in -1.2345678901234e+308, so
            // with its terminator it fits the 32 bytes.
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.14g", v.AsNumber()); // as Lua prints a number
            return std::string(buffer);
        }
        return Fail(name, "a string", v);
    }
    // Absent (nil) reads as empty.
    std::optional<std::string> OptionalText(const Value& v, const char* name) {
        // Only nil gets the empty string. Another wrong type still goes through Text and is
        // refused there, so a table given as a button text logs an error and does not pass as
        // blank.
        return v.IsNil() ? std::optional<std::string>(std::string()) : Text(v, name);
    }
    std::optional<double> Number(const Value& v, const char* name) {
        if (v.IsNumber()) {
            return v.AsNumber();
        }
        return FailAs<double>(name, "a number", v);
    }
    std::optional<bool> Bool(const Value& v, const char* name) {
        // nil is let through along with real booleans, so a script may leave the flag out. Other
        // types are refused: 1 and "true" each log a line.
        if (v.GetType() == Type::Boolean || v.IsNil()) {
            return v.AsBool();
        }
        return FailAs<bool>(name, "a boolean", v);
    }
    // nil is an absent callback.
    std::optional<lua::Function> Callback(const Value& v, const char* name) {
        // The empty function is wrapped in an engaged optional, which keeps "no callback given"
        // apart from the empty optional of a failure. Callers test the optional first and the
        // function inside it second.
        if (v.IsNil()) {
            return lua::Function();
        }
        if (v.GetType() == Type::Function) {
            return v.AsFunction();
        }
        return FailAs<lua::Function>(name, "a function", v);
    }
    // A table {r, g, b[, a]} (named fields), components 0..1.
    std::optional<engine::Color> Colour(const Value& v, const char* name) {
        // Only the argument as a whole can fail. Within a table, a part that is missing or not a
        // number falls back to 1 without a log line: {r = 0.5} becomes (0.5, 1, 1, 1), opaque and
        // not black. Parts are not clamped.
        if (v.GetType() != Type::Table) {
            return FailAs<engine::Color>(name, "a colour table", v);
        }
        const lua::Table t = v.AsTable();
        const auto part = [&](const char* key, double fallback) {
            const Value c = t.Get(key);
            return static_cast<float>(c.IsNumber() ? c.AsNumber() : fallback);
        };
        return engine::Color(part("r", 1), part("g", 1), part("b", 1), part("a", 1));
    }
    std::optional<engine::Vector3> Position(const Value& v, const char* name) {
        // Works like Colour but with 0 as the fallback, so {x = 10} becomes (10, 0, 0). nil is not
        // a table and is refused; it does not mean the origin.
        if (v.GetType() != Type::Table) {
            return FailAs<engine::Vector3>(name, "a position table", v);
        }
        const lua::Table t = v.AsTable();
        const auto part = [&](const char* key) {
            const Value c = t.Get(key);
            return static_cast<float>(c.IsNumber() ? c.AsNumber() : 0.0);
        };
        return engine::Vector3{part("x"), part("y"), part("z")};
    }

private:
    // Spares the string readers from naming the template argument.
    std::optional<std::string> Fail(const char* name, const char* wanted, const Value& got) {
        return FailAs<std::string>(name, wanted, got);
    }
    // Produces a line such as "expected a number for delayTime, got ..." with the type's name at
    // the end, logged under the operation. The return type is a parameter only so that each reader
    // can return the failure directly.
    template <class T> std::optional<T> FailAs(const char* name, const char* wanted, const Value& got) {
        log::ErrorAt(m_operation, std::string("expected ") + wanted + " for " + name + ", got " + got.TypeName());
        return std::nullopt;
    }
    std::string m_operation;
};

// Gives error lines the name under which scripts call the method: "ShowInfo" becomes
// "MessageManager.ShowInfo".
std::string Op(const char* method) {
    return std::string("MessageManager.") + method;
}

using TextOnly = void (MessageManager::*)(std::string_view);
using TextWithCallback = void (MessageManager::*)(std::string_view, lua::Function);

// A method taking one text.
auto Text(const char* method, const char* name, TextOnly fn) {
    // The closure stays in the binding after this function returns and holds method and name as
    // bare pointers, so both must be text that lasts, such as literals. The TextOnly parameter
    // type also picks the right overload when the address of an overloaded method is passed in.
    return [method, name, fn](MessageManager& m, Value v) {
        if (auto text = Args(Op(method)).Text(v, name)) {
            (m.*fn)(*text);
        }
    };
}

// A method taking a text and an optional Lua callback.
auto TextAndCallback(const char* method, TextOnly plain, TextWithCallback withCallback) {
    // The same method name can be passed twice, as for ShowInfo, because the two parameter types
    // each select their own overload.
    return [method, plain, withCallback](MessageManager& m, Value str, Value callback) {
        Args args(Op(method));
        auto text = args.Text(str, "str");
        // The callback is looked at only once the text has been accepted. With both arguments
        // wrong, only the text is reported.
        auto fn = text ? args.Callback(callback, "callback") : std::nullopt;
        // Both optionals must be engaged. After that, *fn decides between the overloads: nil gives
        // an empty function and leads to the plain one, so the centre is not handed an empty
        // callback.
        if (text && fn) {
            *fn ? (m.*withCallback)(*text, *fn) : (m.*plain)(*text);
        }
    };
}

// The notice windows the centre's references name, with what scripts call on them.
void BindWindows(lua::State& lua) {
    using W = WarningMessageController;
    lua.Bind<W>("WarningMessageController")
        .Method("SetMessage",
                [](W& w, Value value, Value callback) {
                    Args args("WarningMessageController.SetMessage");
                    auto text = args.Text(value, "value");
                    // Follows the pattern of TextAndCallback, written out here because that helper
                    // is tied to MessageManager's method types.
                    auto fn = text ? args.Callback(callback, "callback") : std::nullopt;
                    if (text && fn) {
                        *fn ? w.SetMessage(*text, *fn) : w.SetMessage(*text);
                    }
                })
        .Method("CloseWindow", [](W& w) { w.CloseWindow(); })
        .Field("durationTime", &W::durationTime);
    using B = BoxMessageController;
    lua.Bind<B>("BoxMessageController")
        .Method("SetPanelDepth", [](B& b, int val) { b.SetPanelDepth(val); })
        .Method("closeWin", [](B& b) { b.closeWin(); })
        .Field("isOpen", &B::isOpen);
    // Adds no members of its own. SetPanelDepth, closeWin and isOpen reach scripts through the
    // base class bound just above.
    lua.Bind<BoxMessageController2>("BoxMessageController2").Base<B>();
    lua.Bind<FightPowerShowTips>("FightPowerShowTips").Method("Play", [](FightPowerShowTips& f, Value power) {
        // The power may be given as a number or as text. Text turns 1500 into "1500" before Play
        // sees it.
        if (auto text = Args("FightPowerShowTips.Play").Text(power, "powerNum")) {
            f.Play(*text);
        }
    });
    lua.Bind<HorseLamp>("HorseLamp")
        .Method("PushContent",
                [](HorseLamp& h, Value text) {
                    if (auto t = Args("HorseLamp.PushContent").Text(text, "centent")) {
                        h.PushContent(*t);
                    }
                })
        .Method("IsFinishRunAllHorse", [](const HorseLamp& h) { return h.IsFinishRunAllHorse(); });
}

// A read-write reference of the centre to one of its windows.
template <class T> auto Get(engine::Ref<T> MessageManager::*field) {
    // Takes the raw pointer out of the reference, so the script receives the window object and not
    // the centre's reference to it.
    return [field](const MessageManager& m) { return (m.*field).get(); };
}
template <class T> auto Put(engine::Ref<T> MessageManager::*field) {
    // Replaces the centre's reference and nothing more: the window that was there before is
    // neither closed nor told.
    return [field](MessageManager& m, T* value) { m.*field = value; };
}

} // namespace

// The window types are bound along with the centre because its properties hand windows to scripts,
// which then call the methods bound in BindWindows.
void BindNoticeCentre(lua::State& lua) {
    BindWindows(lua);
    using M = MessageManager;
    lua.Bind<M>("MessageManager")
        .Property("warningMessage", Get(&M::warningMessage), Put(&M::warningMessage))
        .Property("informationMessage", Get(&M::informationMessage), Put(&M::informationMessage))
        .Property("ServerWarningMessage", Get(&M::ServerWarningMessage), Put(&M::ServerWarningMessage))
        .Property("AchieveShowMessage", Get(&M::AchieveShowMessage), Put(&M::AchieveShowMessage))
        .Property("boxMessage", Get(&M::boxMessage), Put(&M::boxMessage))
        .Property("realNameSystem", Get(&M::realNameSystem), Put(&M::realNameSystem))
        .Property("boxMessage2", Get(&M::boxMessage2), Put(&M::boxMessage2))
        .Property("powerShow", Get(&M::powerShow), Put(&M::powerShow))
        .Property("horseLampMessage", Get(&M::horseLampMessage), Put(&M::horseLampMessage))
        .Static("Instance", [] { return MessageManager::Instance(); })
        .Method("Update", [](M& m) { m.Update(); })
        .Method("UpdataFlyText", [](M& m) { m.UpdataFlyText(); })
        .Method("ShowLoadingBox", [](M& m) { m.ShowLoadingBox(); })
        .Method("CloseLoadingBox", [](M& m) { m.CloseLoadingBox(); })
        .Method("AddSynWarming",
                [](M& m, Value msg) {
                    if (auto text = Args(Op("AddSynWarming")).Text(msg, "msg")) {
                        // The text is moved because this local copy is not used again.
                        m.AddSynWarming(std::move(*text));
                    }
                })
        .Method("ShowWarning", Text("ShowWarning", "str", &M::ShowWarning))
        .Method("ShowHorse", Text("ShowHorse", "str", &M::ShowHorse))
        .Method("SetHorseShowState",
                [](M& m, Value state) {
                    // The outer test asks whether the argument was readable, and *on is the state
                    // itself. Without the dereference, a script passing false would turn the
                    // lamp's state on.
                    if (auto on = Args(Op("SetHorseShowState")).Bool(state, "state")) {
                        m.SetHorseShowState(*on);
                    }
                })
        .Method("ShowInfo", TextAndCallback("ShowInfo", &M::ShowInfo, &M::ShowInfo))
        .Method("ShowAchieveComplete",
                TextAndCallback("ShowAchieveComplete", &M::ShowAchieveComplete, &M::ShowAchieveComplete))
        .Method("CommonHint", Text("CommonHint", "value", &M::CommonHint))
        .Method("SpecailHint",
                [](M& m, Value value, Value delayTime) {
                    Args args(Op("SpecailHint"));
                    auto text = args.Text(value, "value");
                    // Three outcomes: a refused text skips the delay without a second log line, a
                    // nil delay becomes 0, and anything else has to be a number. The explicit
                    // optional<double> gives the inner conditional its type.
                    auto delay =
                        text ? (delayTime.IsNil() ? std::optional<double>(0.0) : args.Number(delayTime, "delayTime"))
                             : std::nullopt;
                    if (text && delay) {
                        m.SpecailHint(*text, static_cast<float>(*delay));
                    }
                })
        .Method("showTip",
                [](M& m, Value text, Value color, Value showTime) {
                    Args args(Op("showTip"));
                    auto t = args.Text(text, "text");
                    // The colour is required here. nil is refused, whereas an empty table is
                    // accepted and gives opaque white.
                    auto c = t ? args.Colour(color, "color") : std::nullopt;
                    // Unlike the delay of SpecailHint, the time has no default: nil is refused and
                    // no tip is shown.
                    auto s = c ? args.Number(showTime, "showTime") : std::nullopt;
                    if (t && c && s) {
                        m.showTip(*t, *c, static_cast<float>(*s));
                    }
                })
        .Method("ShowFlyText",
                [](M& m, Value text, Value color, Value pos) {
                    Args args(Op("ShowFlyText"));
                    auto t = args.Text(text, "text");
                    auto c = t ? args.Colour(color, "color") : std::nullopt;
                    // Read last, and only if the colour was accepted. A table without coordinates
                    // still counts and gives (0, 0, 0).
                    auto p = c ? args.Position(pos, "pos") : std::nullopt;
                    if (t && c && p) {
                        m.ShowFlyText(*t, *c, *p);
                    }
                })
        .Method("ShowMessageBox",
                [](M& m, Value content, Value okText, Value okCallBack, Value cancelText, Value cancelCallBack) {
                    // The five arguments form a chain in which each step runs only if the one
                    // before it succeeded. If okText is a table, one line names okBtnText, and the
                    // cancel text and both callbacks are not examined. All five may be nil: texts
                    // become empty strings and callbacks become empty functions, which are passed
                    // on as they are.
                    Args args(Op("ShowMessageBox"));
                    auto c = args.OptionalText(content, "content");
                    auto ok = c ? args.OptionalText(okText, "okBtnText") : std::nullopt;
                    auto okFn = ok ? args.Callback(okCallBack, "okCallBack") : std::nullopt;
                    auto cancel = okFn ? args.OptionalText(cancelText, "cancelBtnText") : std::nullopt;
                    auto cancelFn = cancel ? args.Callback(cancelCallBack, "cancelCallBack") : std::nullopt;
                    // The last link being engaged proves that the four before it are, so this one
                    // test covers the dereferences below. A new argument must join the chain, and
                    // the test must move to the new last link.
                    if (cancelFn) {
                        m.ShowMessageBox(*c, *ok, *okFn, *cancel, *cancelFn);
                    }
                })
        .Method("SetMessageBoxPanelDepth",
                [](M& m, Value val) {
                    if (auto depth = Args(Op("SetMessageBoxPanelDepth")).Number(val, "val")) {
                        // The cast drops the fraction, so 12.9 gives depth 12 and -0.5 gives 0.
                        m.SetMessageBoxPanelDepth(static_cast<int>(*depth));
                    }
                })
        .Method("ShowOMRANotice",
                [](M& m, Value content, Value okText, Value okCallBack, Value title) {
                    Args args(Op("ShowOMRANotice"));
                    auto c = args.OptionalText(content, "content");
                    auto ok = c ? args.OptionalText(okText, "okBtnText") : std::nullopt;
                    auto fn = ok ? args.Callback(okCallBack, "okCallBack") : std::nullopt;
                    auto t = fn ? args.OptionalText(title, "title") : std::nullopt;
                    // As with the message box, the title is engaged only if content, button text
                    // and callback were. A nil title is accepted and arrives as an empty string.
                    if (t) {
                        m.ShowOMRANotice(*c, *ok, *fn, *t);
                    }
                })
        .Method("ShowFightPower", Text("ShowFightPower", "power", &M::ShowFightPower))
        .Field("messageCellHeight", &M::messageCellHeight)
        .Field("maxCommonHintCount", &M::maxCommonHintCount)
        .Field("alphaDuration", &M::alphaDuration)
        .Field("scaleDuration", &M::scaleDuration)
        .Field("positionDuration", &M::positionDuration)
        .Field("commonHintIntervalTime", &M::commonHintIntervalTime)
        .Field("commonHintCellHeight", &M::commonHintCellHeight)
        .Field("flyTextTime", &M::flyTextTime)
        .Field("NetBlockTime", &M::NetBlockTime);

    // Exposed as a function under a dotted name, so a script calls it without a window manager
    // object. The arguments are therefore just the five values, with no receiver in front.
    lua.Expose("WindowManager.OpenSureContinuePanel",
               [](Value desc, Value okText, Value okCallback, Value noText, Value noCallback) {
                   Args args("WindowManager.OpenSureContinuePanel");
                   auto d = args.OptionalText(desc, "desc");
                   auto ok = d ? args.OptionalText(okText, "okText") : std::nullopt;
                   auto okFn = ok ? args.Callback(okCallback, "okCallback") : std::nullopt;
                   auto no = okFn ? args.OptionalText(noText, "noText") : std::nullopt;
                   auto noFn = no ? args.Callback(noCallback, "noCallback") : std::nullopt;
                   // Tests whether the last argument was accepted, not whether a callback was
                   // given. With nil for noCallback the panel still opens and receives an empty
                   // function.
                   if (noFn) {
                       WindowManager::OpenSureContinuePanel(*d, *ok, *okFn, *no, *noFn);
                   }
               });
}

} // namespace vor
