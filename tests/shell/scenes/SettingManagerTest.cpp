// The player settings: the renderer level and frame rate chosen at each start, which setters
// write "ClientSetting.bin", the file's record, and the scripts' maze-area files.
#include "tests/shell/ShellFixture.h"

#include "battle/rules/BattleHost.h"
#include "core/files/AppDataAccess.h"
#include "core/files/AtomicFile.h"
#include "core/files/Nrbf.h"
#include "core/files/ZtPlayerPrefs.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/rendering/QualitySettings.h"
#include "platform/engine/system/SystemInfo.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "shell/scenes/SettingManager.h"
#include "shell/scenes/SoundManager.h"

namespace vor::test {
namespace {

using Manager::SceneManager;
using Manager::SettingManager;
// Written out rather than taken from the code: the stored preference and the file outlive a
// release, so a renamed key or file would lose every player's choice.
constexpr std::string_view kRateKey = "GAME_SETTING_FRAME_RATE_KEY";

// Each test begins with an empty preference store and no settings instance, so what a test reads
// was put there by that test or by the code it drives. ResetInstance also takes the save counter
// back to zero, which the tests that compare saveCount() with an absolute number depend on.
class SettingsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ZtPlayerPrefs::DeleteAll();
        SettingManager::ResetInstance();
    }
    void TearDown() override {
        SettingManager::ResetInstance();
        ShellTest::TearDown();
    }
    // The first-run choice reads these facts, so call this before LoadClientSetting. Facts not set
    // here keep the defaults of DeviceFacts.
    static void Device(int mhz, int mb, int cores) {
        engine::DeviceFacts facts;
        facts.processorFrequency = mhz;
        facts.systemMemorySize = mb;
        facts.processorCount = cores;
        engine::SystemInfo::SetFacts(facts);
    }
    static std::filesystem::path File() {
        return std::filesystem::path(engine::Application::persistentDataPath()) / "ClientSetting.bin";
    }
    // A missing file reads as an empty vector, not as an error, so a caller that needs the file to
    // exist must check for emptiness first.
    static std::vector<uint8_t> ReadFile() {
        std::ifstream in(File(), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(SettingsTest, AFirstRunChoosesFromTheDeviceAndStoresTheRate) {
    struct Case {
        int mhz, mb, cores;
        int level, rate, shaderLod;
    };
    // The weakest fact decides. 1500 MHz gives level 0 in spite of 8000 MB and 8 cores, and 3
    // cores hold a 2400 MHz device with 8000 MB at level 2. The rows lie on both sides of each
    // step: 1500 and 1600 MHz, 1700 and 1800 MHz, 2500 and 3000 MB, 3 and 4 cores.
    const Case cases[] = {
        {1600, 3000, 8, 2, 45, 400}, {1500, 8000, 8, 0, 30, 100}, {2400, 2500, 8, 0, 30, 100},
        {1700, 8000, 8, 2, 45, 400}, {2400, 8000, 3, 2, 45, 400}, {2400, 4000, 4, 4, 60, 400},
        {1800, 4000, 4, 4, 60, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mhz) + " MHz " + std::to_string(c.mb) + " MB " + std::to_string(c.cores));
        // The load of the case before stored a rate, and a stored rate outranks the device.
        // Without this, every row after the first would repeat the first row's level.
        ZtPlayerPrefs::DeleteAll();
        Device(c.mhz, c.mb, c.cores);
        SceneManager::LoadClientSetting();
        EXPECT_EQ(SettingManager::Instance().ModelRanderer(), c.level);
        EXPECT_EQ(engine::Application::targetFrameRate(), c.rate);
        EXPECT_EQ(engine::QualitySettings::globalMaximumLOD(), c.shaderLod);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        // The fallback of 0 is no rate of the table, so a key that was never written cannot pass.
        EXPECT_EQ(ZtPlayerPrefs::GetInt(kRateKey, 0, false), c.rate);
        engine::PlayerPrefs::Discard(); // as if the process died now
        EXPECT_EQ(ZtPlayerPrefs::GetInt(kRateKey, 0, false), c.rate) << "the store was flushed";
    }
}

TEST_F(SettingsTest, AStoredRateDecidesAndIsNotRewritten) {
    struct Case {
        int stored, level, rate, shaderLod;
    };
    // The stored number only selects a level, and the level then sets the rate that is applied: 50
    // selects level 2 and runs at 45, 90 selects level 4 and runs at 60. The store still holds 50
    // or 90 afterwards.
    for (const Case& c : {Case{50, 2, 45, 400}, Case{20, 0, 30, 100}, Case{90, 4, 60, 400}, Case{30, 0, 30, 100},
                          Case{60, 4, 60, 400}}) {
        SCOPED_TRACE(c.stored);
        ZtPlayerPrefs::SetInt(kRateKey, c.stored, false);
        Device(1000, 1000, 1); // would be level 0 on a first run
        // Cleared so that the LOD expected below has to come from this load and not from an
        // earlier one.
        engine::QualitySettings::SetGlobalMaximumLOD(0);
        SceneManager::LoadClientSetting();
        EXPECT_EQ(SettingManager::Instance().ModelRanderer(), c.level);
        EXPECT_EQ(engine::Application::targetFrameRate(), c.rate);
        EXPECT_EQ(engine::QualitySettings::globalMaximumLOD(), c.shaderLod);
        EXPECT_EQ(ZtPlayerPrefs::GetInt(kRateKey, 0, false), c.stored);
    }
}

TEST_F(SettingsTest, TheLevelOfTheFileIsReplacedAtStart) {
    SettingManager saved;
    saved.modelRanderer = 4;
    saved.soundVolume = 0.25f;
    std::string error;
    // Written directly and not through a setter, so the file exists before any settings instance
    // has been loaded.
    ASSERT_TRUE(detail::ReplaceFileAtomically(File(), saved.ToBytes(), error)) << error;
    ZtPlayerPrefs::SetInt(kRateKey, 30, false);
    SceneManager::LoadClientSetting();
    // Rate 30 selects level 0, which wins over the 4 in the file. The field is read directly
    // because the accessor turns a negative level into 0 and would hide one.
    EXPECT_EQ(SettingManager::Instance().modelRanderer, 0);
    EXPECT_FLOAT_EQ(SettingManager::Instance().soundVolume, 0.25f) << "the rest comes from the file";
}

TEST_F(SettingsTest, OnlySavingSettersWriteTheFile) {
    SceneManager::LoadClientSetting();
    SettingManager& s = SettingManager::Instance();
    struct Case {
        const char* what;
        std::function<void()> change;
        int writes;
    };
    // There are three kinds of setter here: the volumes never write, the two sound switches write
    // even when given the value they already have, and LineUp and SeniorCommand skip the write for
    // an equal value. The rows run in order on one instance, so each starts from what the row
    // before left.
    const Case cases[] = {
        {"LineUp to its own value", [&] { s.SetLineUp(s.LineUp()); }, 0},
        {"LineUp changed", [&] { s.SetLineUp(!s.LineUp()); }, 1},
        {"SoundVolume", [&] { s.SetSoundVolume(0.1f); }, 0},
        {"EffectVolume", [&] { s.SetEffectVolume(0.1f); }, 0},
        {"SoundOpened to its own value", [&] { s.SetSoundOpened(s.SoundOpened()); }, 1},
        {"EffectOpened to its own value", [&] { s.SetEffectOpened(s.EffectOpened()); }, 1},
        {"ModelRanderer", [&] { s.SetModelRanderer(2); }, 1},
        {"CurrentLanguage", [&] { s.SetCurrentLanguage(10); }, 1},
        {"SeniorCommand unchanged", [&] { s.SetSeniorCommand(s.SeniorCommand()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the difference counts, since the counter runs on through the cases.
        const int before = SettingManager::saveCount();
        c.change();
        EXPECT_EQ(SettingManager::saveCount() - before, c.writes);
    }
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".temp"));
}

// Applying settings hands the switches and volumes to the sound manager, each to its own
// channel; the switches and volumes changed later go there at once.
TEST_F(SettingsTest, TheSoundSettingsReachTheirChannels) {
    engine::GameObject* ui = engine::GameObject::Create("UI");
    auto* sound = ui->AddComponent<SoundManager>();
    ASSERT_EQ(SoundManager::Instance(), sound);
    SettingManager fresh;
    // In spite of its name, the flag is a mute switch: true silences the channel and false lets it
    // play. effectOpened works the same way.
    EXPECT_FALSE(fresh.soundOpened) << "a new player hears music and effects";
    EXPECT_FALSE(fresh.effectOpened);
    EXPECT_FLOAT_EQ(fresh.soundVolume, 0.5f);
    EXPECT_FLOAT_EQ(fresh.effectVolume, 0.5f);
    EXPECT_FALSE(fresh.lineup);
    EXPECT_EQ(fresh.currentLanguage, 40) << "Chinese, simplified";
    EXPECT_EQ(fresh.lastData, "0");

    SettingManager s;
    s.soundOpened = true; // music muted, effects not
    s.soundVolume = 0.25f;
    s.effectVolume = 0.75f;
    // SetInstance applies the settings as well as storing them. Music and effects were given
    // opposite switches and different volumes, so a value sent to the wrong channel shows up
    // below.
    SettingManager::SetInstance(s);
    EXPECT_TRUE(sound->isBGMMute());
    EXPECT_FALSE(sound->isSEMute());
    EXPECT_FLOAT_EQ(sound->bgmVolumeScale(), 0.25f);
    EXPECT_FLOAT_EQ(sound->seVolumeScale(), 0.75f);

    SettingManager& current = SettingManager::Instance();
    // Both switches are turned to the opposite of what was just applied, so neither check can pass
    // on the old state.
    current.SetEffectOpened(true);
    current.SetSoundOpened(false);
    EXPECT_TRUE(sound->isSEMute());
    EXPECT_FALSE(sound->isBGMMute());
    current.SetSoundVolume(0.125f);
    current.SetEffectVolume(0.375f);
    EXPECT_FLOAT_EQ(sound->bgmVolumeScale(), 0.125f);
    EXPECT_FLOAT_EQ(sound->seVolumeScale(), 0.375f);

    // The renderer level is also the battle's effect level.
    BattleHost::Reset();
    // The host was reset just before, so the 3 found there must come from this setter, which
    // passes the level to both the battle and the quality settings.
    current.SetModelRanderer(3);
    EXPECT_EQ(BattleHost::Instance().modelRanderer, 3);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    EXPECT_TRUE(engine::QualitySettings::lastChangeExpensive()) << "with its expensive changes";
    BattleHost::Reset();
}

// One switch of the settings panel, reached through plain functions: GCC's sanitizer build
// miscompiled a loop over a table of member-function pointers.
struct Option {
    const char* name;
    void (*set)(SettingManager&, bool);
    bool (*get)(const SettingManager&);
};

// The setter and field are template arguments, not captured values, so the lambdas capture nothing
// and convert to plain function pointers. The getter reads the field itself and bypasses any
// accessor.
template <void (SettingManager::*Set)(bool), bool SettingManager::*Field> Option MakeOption(const char* name) {
    return {name, [](SettingManager& m, bool v) { (m.*Set)(v); }, [](const SettingManager& m) { return m.*Field; }};
}

// Each option's setter changes its own field, and only when the value differs.
TEST_F(SettingsTest, EachOptionSetsItsOwnField) {
    using M = SettingManager;
    const Option options[] = {
        MakeOption<&M::SetVedioPlay, &M::vedioPlay>("vedioPlay"),
        MakeOption<&M::SetStartLense, &M::startLense>("startLense"),
        MakeOption<&M::SetEnjoy, &M::enjoy>("enjoy"),
        MakeOption<&M::SetCameraRotate, &M::cameraRotate>("cameraRotate"),
        MakeOption<&M::SetLineUp, &M::lineup>("lineup"),
        MakeOption<&M::SetJoystick, &M::joystick>("joystick"),
        MakeOption<&M::SetSupply, &M::supply>("supply"),
        MakeOption<&M::SetArena, &M::arena>("arena"),
        MakeOption<&M::SetCorpsWar, &M::corpsWar>("corpsWar"),
        MakeOption<&M::SetSeniorCommand, &M::seniorCommand>("seniorCommand"),
    };
    for (const Option& option : options) {
        // Each round needs the defaults back and the counter at zero, because exactly one save is
        // expected. The reference is fetched again after the reset.
        SettingManager::ResetInstance();
        SettingManager& s = SettingManager::Instance();
        const SettingManager before = s;
        // Flipping whatever the default is guarantees a real change, without which the setter
        // would not save.
        const bool flipped = !option.get(s);
        option.set(s, flipped);
        EXPECT_EQ(option.get(s), flipped) << option.name;
        EXPECT_EQ(SettingManager::saveCount(), 1) << option.name;
        for (const Option& other : options) {
            // Comparing addresses identifies the option under test, since both loops refer to
            // elements of the same array.
            if (&other != &option) {
                EXPECT_EQ(other.get(s), other.get(before)) << option.name << " changed " << other.name;
            }
        }
    }
}

TEST_F(SettingsTest, TheRendererLevelReadsNeverNegative) {
    SettingManager s;
    s.modelRanderer = -3;
    // The accessor also repairs the field: -3 comes back as 0 and is stored as 0. This call must
    // therefore come before the check of the field.
    EXPECT_EQ(s.ModelRanderer(), 0);
    EXPECT_EQ(s.modelRanderer, 0) << "kept";
    EXPECT_EQ(SettingManager::saveCount(), 0) << "not saved";
}

TEST_F(SettingsTest, TheSeventeenMembersRoundTripInOrder) {
    SettingManager s;
    s.soundOpened = true;
    s.effectOpened = true;
    s.modelRanderer = 3;
    s.soundVolume = 0.125f;
    s.effectVolume = 0.75f;
    s.vedioPlay = false;
    s.startLense = false;
    s.enjoy = false;
    s.cameraRotate = false;
    s.lineup = true;
    s.joystick = false;
    s.supply = false;
    s.arena = false;
    s.corpsWar = false;
    s.seniorCommand = false;
    s.currentLanguage = 10;
    s.lastData = "2026-12-29";
    const std::vector<uint8_t> bytes = s.ToBytes();
    std::string error;
    const std::optional<SettingManager> back = SettingManager::FromBytes(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, s);

    // A round trip alone would still pass if writer and reader moved a member together. Reading
    // the bytes with the general parser pins the class name, the member count and the positions of
    // the first and the last two members.
    const std::optional<nrbf::Graph> graph = nrbf::Read(bytes, error);
    ASSERT_TRUE(graph);
    const nrbf::Object* root = graph->At(graph->root);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->TypeName(), "Manager.SettingManager");
    ASSERT_EQ(root->layout->members.size(), 17u);
    EXPECT_EQ(root->layout->members.front().name, "soundOpened");
    EXPECT_EQ(root->layout->members[15].name, "currentLanguage");
    EXPECT_TRUE(root->values[15].Is(nrbf::PrimitiveType::Int32));
    EXPECT_EQ(root->layout->members.back().name, "lastData");
}

TEST_F(SettingsTest, ADamagedOrForeignFileGivesTheErrorLineAndDefaults) {
    SettingManager s;
    // Differs from the default of 0.5, so the check at the end shows that nothing was taken from a
    // refused file.
    s.soundVolume = 0.9f;
    std::vector<uint8_t> good = s.ToBytes();
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> flipped = good;
    // A member name byte changed: same layout size, other member.
    const auto at = std::search(flipped.begin(), flipped.end(), std::begin("joystick"), std::end("joystick") - 1);
    ASSERT_NE(at, flipped.end());
    *at = 'J';
    // A well-formed stream whose root is a string, not an object. It contains the right class
    // name, which must not be enough.
    const std::vector<uint8_t> foreign = nrbf::EncodeString("Manager.SettingManager");
    // Another class with the very same members.
    std::vector<uint8_t> renamed = good;
    // A string_view leaves out the terminating zero. Only the last letter is replaced below, so
    // the name keeps its length and the rest of the stream stays readable.
    const std::string_view className = "Manager.SettingManager";
    const auto name = std::search(renamed.begin(), renamed.end(), className.begin(), className.end());
    ASSERT_NE(name, renamed.end());
    *(name + static_cast<long>(className.size()) - 1) = 'x';
    std::vector<uint8_t> huge(SettingManager::maxFileBytes + 1, 0);
    for (const auto& bytes : {truncated, flipped, foreign, renamed, huge, std::vector<uint8_t>{}}) {
        SettingManager::ResetInstance();
        WriteBytes(File(), bytes);
        // A new capture for each case, so an error line from an earlier file cannot satisfy the
        // check.
        log::Capture capture;
        SceneManager::LoadClientSetting();
        EXPECT_TRUE(capture.Contains("LoadClientSetting error : ")) << bytes.size();
        EXPECT_FLOAT_EQ(SettingManager::Instance().soundVolume, 0.5f);
    }
}

TEST_F(SettingsTest, AFailedSaveKeepsTheOldFile) {
    SceneManager::LoadClientSetting();
    SettingManager::Instance().SetLineUp(true);
    const std::vector<uint8_t> old = ReadFile();
    // ReadFile gives an empty vector for a missing file, and two empty vectors would make the
    // comparison below pass without proving anything.
    ASSERT_FALSE(old.empty());
    // The device refuses the write: the replace stops before touching the file.
    hook::Scoped<&detail::ReplaceFileAtomically> refused(
        [](const std::string&, std::span<const uint8_t>, std::string& error) {
            error = "cannot write: no space left on device";
            return false;
        });
    log::Capture capture;
    // The value must differ from the one saved above, or the setter would not try to save at all.
    SettingManager::Instance().SetLineUp(false);
    EXPECT_TRUE(capture.Contains("OnSaveClientSetting error : "));
    EXPECT_EQ(ReadFile(), old);
    EXPECT_FALSE(SettingManager::Instance().LineUp()) << "the settings in memory stay changed";
}

TEST_F(SettingsTest, MazeFilesRoundTripAndRefuseOtherPlaces) {
    // Starts as true so that the false expected below must have been written by the load. A
    // missing file gives false with an empty vector, while an unreadable one gives true with no
    // value.
    bool has = true;
    std::optional<std::vector<uint8_t>> none = AppDataAccess::LoadMazeAreaData("maze7", has);
    EXPECT_FALSE(has);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());

    const std::vector<uint8_t> data{1, 2, 3, 250};
    AppDataAccess::SaveMazeAreaData(&data, "maze7");
    std::optional<std::vector<uint8_t>> back = AppDataAccess::LoadMazeAreaData("maze7", has);
    EXPECT_TRUE(has);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, data);

    WriteBytes(Persistent() / "broken.bin", {0, 1, 2});
    log::Capture capture;
    EXPECT_FALSE(AppDataAccess::LoadMazeAreaData("broken", has));
    EXPECT_TRUE(has) << "a file that cannot be read still counts as there";
    // Names that are not a plain file name are refused on both sides: the save writes nothing, and
    // the load answers as for a missing file.
    for (const char* name : {"../escape", "a/b", "..", ""}) {
        AppDataAccess::SaveMazeAreaData(&data, name);
        EXPECT_TRUE(AppDataAccess::LoadMazeAreaData(name, has)->empty()) << name;
        EXPECT_FALSE(has);
    }
    EXPECT_FALSE(std::filesystem::exists(m_root / "escape.bin"));
}

} // namespace
} // namespace vor::test
