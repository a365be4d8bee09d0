// What scripts reach of the loading screen, its picture library and the interface's sound cues.
#include "shell/startup/LuaBindings.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "shell/loading/LoadingController.h"
#include "shell/loading/LoadingPictureLibrary.h"
#include "shell/scenes/UISoundManager.h"

namespace vor {

namespace {

using lua::Value;

// Registers the loading screen, its picture rows and library, and the interface's sound cues with
// the Lua state. BindLoadingAndSound runs the two steps. A script makes a row with
// Manager.LoadingPictureData.New, fills it and hands it to the library, which can take it because
// New gives it a shared owner. The members are mostly thin lambdas that forward to the C++ object.
// The level range needs real conversion, because Lua holds it as a table. Binding only records the
// functions, and the singletons are looked up when a script asks for them.
void BindLoadingScreen(lua::State& lua) {
    using C = LoadingController;
    // Instance is a property backed by a function, so each read asks C::Instance() again and a
    // script does not get a controller remembered from binding time. IsCompleteLoad goes through
    // its getter and setter, while the four fields below it are read and written directly.
    lua.Bind<C>("LoadingController")
        .Base<engine::Component>()
        .StaticProperty("Instance", [] { return C::Instance(); })
        .Method("MaskShow", [](C& c, bool isShowMaskBg, bool isShowWaitCircle,
                               bool siCtrlMask) { c.MaskShow(isShowMaskBg, isShowWaitCircle, siCtrlMask); })
        .Method("MaskClose", [](C& c) { c.MaskClose(); })
        .Method("SetRealProgress", [](C& c, float value) { c.SetRealProgress(value); })
        .Method("SetProgress", [](C& c, float value, float normalSpeed, float limitNum,
                                  float maxSpeed) { c.SetProgress(value, normalSpeed, limitNum, maxSpeed); })
        .Method("GetProgress", [](const C& c) { return c.GetProgress(); })
        .Method("SetGVETips", [](C& c, std::string iconPath,
                                 std::string describe) { c.SetGVETips(std::move(iconPath), std::move(describe)); })
        .Property(
            "IsCompleteLoad", [](const C& c) { return c.IsCompleteLoad(); },
            [](C& c, bool value) { c.SetIsCompleteLoad(value); })
        .Field("sceneType", &C::sceneType)
        .Field("tipValueAddition", &C::tipValueAddition)
        .Field("specificTipsValue", &C::specificTipsValue)
        .Field("Code", &C::Code);

    using Row = Manager::LoadingPictureData;
    // New returns a shared_ptr so that the row has a shared owner from the start;
    // addLoadingPictureData depends on that. Content and TipPicture read the stored text directly
    // but write through the row's own functions, so a script's assignment runs whatever those
    // functions do.
    lua.Bind<Row>("Manager.LoadingPictureData")
        .Static("New", [] { return std::make_shared<Row>(); })
        .Field("pictureId", &Row::pictureId)
        .Field("groupId", &Row::groupId)
        .Field("weights", &Row::weights)
        // A level range is two whole numbers, minimum first; anything else keeps the old one.
        .Property(
            "levelInterval",
            [&lua](const Row& row) {
                // A new table is built on each read. Changing an entry of it in Lua does not
                // change the row; the script has to assign a whole table back to levelInterval.
                lua::Table bounds = lua.NewTable();
                for (std::size_t i = 0; i < row.levelInterval.size(); ++i) {
                    // Lua lists start at 1 and the C++ index at 0, hence the shift: a range of 10
                    // to 30 reads as t[1] = 10 and t[2] = 30, the same keys the setter looks up.
                    bounds.Set(Value(static_cast<int64_t>(i + 1)), Value(row.levelInterval[i]));
                }
                return bounds;
            },
            [](Row& row, const lua::Table& bounds) {
                // Both bounds are read before anything is stored, so a bad second value cannot
                // leave the row with half of a new range.
                const Value low = bounds.Get(Value(int64_t{1}));
                const Value high = bounds.Get(Value(int64_t{2}));
                // Integer and Number are separate Lua types here, so {10, 30} passes while {10,
                // 10.5} and {10} are turned down.
                if (low.GetType() != lua::Type::Integer || high.GetType() != lua::Type::Integer) {
                    // The problem is logged and not raised: the script carries on and the row
                    // keeps its earlier range.
                    log::ErrorAt("Manager.LoadingPictureData.levelInterval", "needs two whole numbers; kept");
                    return;
                }
                // The bounds are stored in the order given, t[1] first, as 32-bit values.
                row.levelInterval = {static_cast<int32_t>(low.AsInteger()), static_cast<int32_t>(high.AsInteger())};
            })
        .Field("weightStart", &Row::weightStart)
        .Field("weightEnd", &Row::weightEnd)
        .Method("setWeightStartAndEnd",
                [](Row& row, int32_t start, int32_t end) { row.setWeightStartAndEnd(start, end); })
        .Method("isInWeightRange", [](const Row& row, int32_t w) { return row.isInWeightRange(w); })
        .Property(
            "Content", [](const Row& row) { return row.content; },
            [](Row& row, std::string value) { row.Content(std::move(value)); })
        .Method("getContent", [](const Row& row) { return row.getContent(); })
        .Property(
            "TipPicture", [](const Row& row) { return row.tipPic; },
            [](Row& row, std::string value) { row.TipPicture(std::move(value)); })
        .Method("getTipPicture", [](const Row& row) { return row.getTipPicture(); })
        .Field("str_title1", &Row::str_title1)
        .Field("str_title2", &Row::str_title2)
        .Field("titlePos", &Row::titlePos)
        .Field("titlePosMove", &Row::titlePosMove);

    using Library = Manager::LoadingPictureLibrary;
    // The library is handed out as a pointer to its single instance, so scripts do not own it and
    // there is no New for it.
    lua.Bind<Library>("Manager.LoadingPictureLibrary")
        .Static("Instance", [] { return &Library::Instance(); })
        .Method("addLoadingPictureData",
                [](Library& library, Row& row) {
                    // The script's argument arrives as a plain reference. SharedOrRaise finds the
                    // shared owner behind it, and a row without one raises an error that carries
                    // this operation name. The library's own result goes back to the script.
                    return library.addLoadingPictureData(lua::SharedOrRaise(
                        row, "Manager.LoadingPictureLibrary.addLoadingPictureData", "the row was not made by New"));
                })
        .Method("SetBattleData",
                [](Library& library, int32_t inID, int32_t OutId) { library.SetBattleData(inID, OutId); });
}

void BindSoundCues(lua::State& lua) {
    using U = UISoundManager;
    // The binder is kept in a variable because the cue list below expands to separate statements
    // that go on adding to the same class.
    auto cues =
        lua.Bind<U>("UISoundManager")
            .Base<engine::Component>()
            .StaticProperty("Instance", [] { return U::Instance(); })
            .Method("Play", [](U& u, std::string_view audioName) { u.Play(audioName); })
            .Method("PlayDub", [](U& u, std::string_view audioName) { u.PlayDub(audioName); })
            .Method("PlayDelay", [](U& u, std::string_view audioName, float time) { u.PlayDelay(audioName, time); })
            .Method("StopClip", [](U& u) { u.StopClip(); })
            .Method("SwitchDub", [](U& u, bool on) { u.SwitchDub(on); })
            .Method("Clear", [](U& u) { u.Clear(); })
            .Method("PlayClick", [](U& u) { u.PlayClick(); })
            .Method("PlayConfirm", [](U& u) { u.PlayConfirm(); })
            .Method("PlayCancel", [](U& u) { u.PlayCancel(); })
            .Method("PlayContinue", [](U& u) { u.PlayContinue(); })
            .Method("PlayXSymbol", [](U& u) { u.PlayXSymbol(); })
            .Method("PlayFightSelectedDub", [](U& u) { u.PlayFightSelectedDub(); })
            .Method("PlayFightRunningDub", [](U& u) { u.PlayFightRunningDub(); });
// One list entry becomes a method and a field, both under their C++ spelling: op gives the method
// name and the call, field gives the key and the member pointer. The macro takes dub because the
// list passes three values per entry; binding does not need it.
#define VOR_UI_SOUND_CUE_BIND(op, field, dub) cues.Method(#op, [](U& u) { u.op(); }).Field(#field, &U::field);
    // A cue added to the shared list is bound here without another edit. The numbered dub names
    // that follow are bound by hand.
    VOR_UI_SOUND_CUES(VOR_UI_SOUND_CUE_BIND)
#undef VOR_UI_SOUND_CUE_BIND
    cues.Field("fightSelectedDubName_1", &U::fightSelectedDubName_1)
        .Field("fightSelectedDubName_2", &U::fightSelectedDubName_2)
        .Field("fightSelectedDubName_3", &U::fightSelectedDubName_3)
        .Field("fightSelectedDubName_4", &U::fightSelectedDubName_4)
        .Field("fightSelectedDubName_5", &U::fightSelectedDubName_5)
        .Field("fightSelectedDubName_6", &U::fightSelectedDubName_6)
        .Field("fightRuningDubName_1", &U::fightRuningDubName_1)
        .Field("fightRuningDubName_2", &U::fightRuningDubName_2)
        .Field("fightRuningDubName_3", &U::fightRuningDubName_3);
}

} // namespace

void BindLoadingAndSound(lua::State& lua) {
    BindLoadingScreen(lua);
    BindSoundCues(lua);
}

} // namespace vor
