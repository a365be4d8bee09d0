/*
 * Keeps one process-wide settings object, turns it into an NRBF record and back, and pushes its
 * values into sound, quality level and frame rate. Loading runs from LoadClientSetting through
 * FromBytes to SetInstance, whose Init applies the result; a missing or unreadable file takes the
 * same road with default values. Saving runs the other way: a setter changes a field, Save calls
 * OnSaveClientSetting, and that writes the current instance, whichever object Save was called on.
 * The field table and the Members tuple must agree on order and types, because values are matched
 * by position.
 */
#include "shell/scenes/SettingManager.h"

#include "battle/rules/BattleHost.h"
#include "core/files/AtomicFile.h"
#include "core/files/Nrbf.h"
#include "core/files/ZtPlayerPrefs.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/rendering/QualitySettings.h"
#include "platform/engine/system/SystemInfo.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "shell/host/AppFacade.h"
#include "shell/host/Util.h"
#include "shell/scenes/SceneManager.h"
#include "shell/scenes/SoundManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace vor::Manager {

namespace {
using nrbf::PrimitiveType;

// The optional's storage lasts for the whole run, so a reference from Instance() also sees values
// that SetInstance assigns later. After ResetInstance such a reference must not be used.
std::optional<SettingManager>& Current() {
    static std::optional<SettingManager> current;
    return current;
}
// Counts successful replacements only; a failed write leaves it unchanged.
int g_saves = 0;

// The file's members in declaration order with their primitive types (String for lastData).
struct Field {
    const char* name;
    std::optional<PrimitiveType> type; // none: a string
};
// The order must match Members(), with lastData last, because FromBytes takes the string from
// index kFieldCount - 1. Names are compared on reading, so renaming an entry makes existing files
// fall back to defaults.
constexpr Field kFields[] = {
    {"soundOpened", PrimitiveType::Boolean}, {"effectOpened", PrimitiveType::Boolean},
    {"modelRanderer", PrimitiveType::Int32}, {"soundVolume", PrimitiveType::Single},
    {"effectVolume", PrimitiveType::Single}, {"vedioPlay", PrimitiveType::Boolean},
    {"startLense", PrimitiveType::Boolean},  {"enjoy", PrimitiveType::Boolean},
    {"cameraRotate", PrimitiveType::Boolean}, {"lineup", PrimitiveType::Boolean},
    {"joystick", PrimitiveType::Boolean},    {"supply", PrimitiveType::Boolean},
    {"arena", PrimitiveType::Boolean},       {"corpsWar", PrimitiveType::Boolean},
    {"seniorCommand", PrimitiveType::Boolean}, {"currentLanguage", PrimitiveType::Int32},
    {"lastData", std::nullopt},
};
constexpr std::size_t kFieldCount = std::size(kFields);

// Built on the first call and then shared by the records ToBytes makes. For example, soundVolume
// becomes a Primitive member of type Single, while lastData, which has no primitive type, becomes
// a String member.
const std::shared_ptr<const nrbf::Layout>& SettingLayout() {
    static const std::shared_ptr<const nrbf::Layout> layout = [] {
        auto l = std::make_shared<nrbf::Layout>();
        l->typeName = std::string(SettingManager::kClassName);
        l->libraryName = std::string(SettingManager::kLibraryName);
        for (const Field& f : kFields) {
            nrbf::Member m;
            m.name = f.name;
            if (f.type) {
                m.type.binaryType = nrbf::BinaryType::Primitive;
                m.type.primitive = *f.type;
            } else {
                m.type.binaryType = nrbf::BinaryType::String;
            }
            l->members.push_back(std::move(m));
        }
        return l;
    }();
    return layout;
}

// Pointers to the members of one instance, in file order.
template <class S> auto Members(S& s) {
    // lastData is left out because its value is a reference to a separate string object, not an
    // inline primitive. S may be const, so ToBytes reads through the same list that FromBytes
    // writes through.
    return std::tuple(&s.soundOpened, &s.effectOpened, &s.modelRanderer, &s.soundVolume, &s.effectVolume,
                      &s.vedioPlay, &s.startLense, &s.enjoy, &s.cameraRotate, &s.lineup, &s.joystick, &s.supply,
                      &s.arena, &s.corpsWar, &s.seniorCommand, &s.currentLanguage);
}

// The member's C++ type selects the overload and so the type of the written value; it has to match
// the member's entry in kFields.
nrbf::Value ToValue(bool v) {
    return nrbf::Value::Bool(v);
}
nrbf::Value ToValue(int32_t v) {
    return nrbf::Value::Int32(v);
}
nrbf::Value ToValue(float v) {
    return nrbf::Value::Single(v);
}
// The FromValue overloads store first and check the type afterwards, so `out` means something only
// when the result is true.
bool FromValue(const nrbf::Value& v, bool& out) {
    out = v.b;
    return v.Is(PrimitiveType::Boolean);
}
bool FromValue(const nrbf::Value& v, int32_t& out) {
    out = static_cast<int32_t>(v.i);
    return v.Is(PrimitiveType::Int32);
}
bool FromValue(const nrbf::Value& v, float& out) {
    out = v.f;
    return v.Is(PrimitiveType::Single);
}

SoundManager* Sound() {
    return SoundManager::Instance();
}

// The one start-up line of the settings: what the device and the stored rate chose.
void ReportRendererChoice() {
    // Has to run after SetInstance, because Init is what picks the level and the target rate
    // reported here.
    log::Info("SettingManager : renderer level " + std::to_string(SettingManager::Instance().modelRanderer) + ", " +
              std::to_string(engine::Application::targetFrameRate()) + " fps");
}
} // namespace

SettingManager& SettingManager::Instance() {
    VOR_HOOK_AS(SettingManager & (*)(), &SettingManager::Instance);
    if (!Current()) {
        Current().emplace();
    }
    return *Current();
}

void SettingManager::SetInstance(const SettingManager& value) {
    VOR_HOOK(&SettingManager::SetInstance, value);
    // The copy comes first because Init changes the object it runs on: the chosen level lands in
    // the current instance, while the caller's `value` keeps its own.
    Current() = value;
    Current()->Init();
}

void SettingManager::ResetInstance() {
    VOR_HOOK(&SettingManager::ResetInstance);
    Current().reset();
    g_saves = 0;
}

int SettingManager::saveCount() {
    return g_saves;
}

std::string SettingManager::FilePath() {
    VOR_HOOK(&SettingManager::FilePath);
    return engine::Application::persistentDataPath() + "/" + std::string(kFileName);
}

void SettingManager::Init() {
    VOR_HOOK(&SettingManager::Init, this);
    // Without a sound manager these values are skipped and the renderer is still set up. Both
    // flags are passed on unchanged as the mute argument, so true silences the channel and the
    // default false leaves it audible.
    if (SoundManager* sound = Sound()) {
        sound->SetSEMute(effectOpened);
        sound->SetBGMMute(soundOpened);
        sound->SetBGMVolumeScale(soundVolume);
        sound->SetSEVolumeScale(effectVolume);
    }
    SetRendererLevel();
}

void SettingManager::Save() {
    VOR_HOOK(&SettingManager::Save, this);
    SceneManager::OnSaveClientSetting();
}

void SettingManager::ChangeRendererMode() {
    VOR_HOOK(&SettingManager::ChangeRendererMode, this);
    // A negative level, such as the default -1, leaves the engine's quality as it is, but the
    // battle host still receives the number.
    if (modelRanderer >= 0) {
        engine::QualitySettings::SetQualityLevel(modelRanderer, true);
    }
    BattleHost::Instance().modelRanderer = modelRanderer;
}

void SettingManager::ChangeShaderLevel(int level) {
    VOR_HOOK(&SettingManager::ChangeShaderLevel, level);
    engine::QualitySettings::SetGlobalMaximumLOD(level);
}

// A stored rate wins over the hardware. Without one the device is measured and the result stored,
// so later runs take the first branch. Shader limit, quality level and frame rate end as one of
// three sets: 100/0/30, 400/2/45 or 400/4/60.
void SettingManager::SetRendererLevel() {
    VOR_HOOK(&SettingManager::SetRendererLevel, this);
    if (modelRanderer < 0) {
        modelRanderer = 0;
    }
    const std::string_view key = AppFacade::GAME_SETTING_FRAME_RATE_KEY;
    // 0 stands for "nothing stored", so a stored 0 also leads to the device check.
    int rate = ZtPlayerPrefs::GetInt(key, 0, false);
    int level = 0;
    if (rate != 0) {
        ChangeShaderLevel(400);
        // A stored 20 is raised to 30 and gets level 0; 120 is cut to 60 and gets level 4; 50 lies
        // between and becomes 45 with level 2. The adjusted rate is not written back to the
        // preference.
        rate = std::clamp(rate, 30, 60);
        if (rate == 60) {
            level = 4;
        } else if (rate == 30) {
            ChangeShaderLevel(100);
            level = 0;
        } else {
            level = 2;
            rate = 45;
        }
    } else {
        const int frequency = engine::SystemInfo::processorFrequency();
        const int cores = engine::SystemInfo::processorCount();
        const int memory = engine::SystemInfo::systemMemorySize();
        ChangeShaderLevel(400);
        // One weak figure is enough to lower the tier, and the lowest tier is tested first.
        // Frequency 1700 with memory 6000 and 8 cores passes this test but fails the next on
        // frequency, giving level 2 and 45 fps. Memory of exactly 2500 is still the lowest tier.
        if (frequency < 1600 || memory <= 2500) {
            ChangeShaderLevel(100);
            level = 0;
            rate = 30;
        } else if (frequency < 1800 || memory < 4000 || cores < 4) {
            level = 2;
            rate = 45;
        } else {
            level = 4;
            rate = 60;
        }
        ZtPlayerPrefs::SetInt(key, rate, false);
        ZtPlayerPrefs::Save();
    }
    // Must be set before ChangeRendererMode, which reads the member. Nothing is saved here, so the
    // file keeps its earlier level until the next save.
    modelRanderer = level;
    ChangeRendererMode();
    engine::Application::SetTargetFrameRate(rate);
}

void SettingManager::SetSoundOpened(bool value) {
    VOR_HOOK(&SettingManager::SetSoundOpened, this, value);
    // Writes the file on every call, even for an unchanged value, unlike the setters that go
    // through SaveIfChanged.
    soundOpened = value;
    if (SoundManager* sound = Sound()) {
        sound->SetBGMMute(value);
    }
    Save();
}

void SettingManager::SetEffectOpened(bool value) {
    VOR_HOOK(&SettingManager::SetEffectOpened, this, value);
    effectOpened = value;
    if (SoundManager* sound = Sound()) {
        sound->SetSEMute(value);
    }
    Save();
}

int32_t SettingManager::ModelRanderer() {
    VOR_HOOK(&SettingManager::ModelRanderer, this);
    if (modelRanderer < 0) {
        modelRanderer = 0;
    }
    return modelRanderer;
}

void SettingManager::SetModelRanderer(int32_t value) {
    VOR_HOOK(&SettingManager::SetModelRanderer, this, value);
    // The level holds until SetRendererLevel runs again, for instance through SetInstance, which
    // replaces it with the level that belongs to the stored frame rate.
    modelRanderer = value;
    ChangeRendererMode();
    Save();
}

void SettingManager::SetSoundVolume(float value) {
    VOR_HOOK(&SettingManager::SetSoundVolume, this, value);
    // Does not save: the new volume reaches the file with the next save that something else
    // causes. SetEffectVolume works the same way.
    soundVolume = value;
    if (SoundManager* sound = Sound()) {
        sound->SetBGMVolumeScale(value);
    }
}

void SettingManager::SetEffectVolume(float value) {
    VOR_HOOK(&SettingManager::SetEffectVolume, this, value);
    effectVolume = value;
    if (SoundManager* sound = Sound()) {
        sound->SetSEVolumeScale(value);
    }
}

void SettingManager::SetCurrentLanguage(int32_t value) {
    VOR_HOOK(&SettingManager::SetCurrentLanguage, this, value);
    currentLanguage = value;
    Save();
}

void SettingManager::SaveIfChanged(bool& field, bool value) {
    VOR_HOOK_AS(void(SettingManager::*)(bool&, bool), &SettingManager::SaveIfChanged, this, field, value);
    // An equal value costs no file write. `field` should belong to the current instance, since
    // that is the one Save writes.
    if (field != value) {
        field = value;
        Save();
    }
}

std::vector<uint8_t> SettingManager::ToBytes() const {
    VOR_HOOK(&SettingManager::ToBytes, this);
    nrbf::Graph graph;
    nrbf::Object record;
    record.kind = nrbf::ObjectKind::Class;
    record.layout = SettingLayout();
    std::apply([&record](auto*... m) { (record.values.push_back(ToValue(*m)), ...); }, Members(*this));
    // References are indexes into graph.objects: 0 is the record and 1 the string, so the two
    // push_back calls below must keep their order.
    record.values.push_back(nrbf::Value::Ref(1));
    nrbf::Object text;
    text.kind = nrbf::ObjectKind::String;
    text.text = lastData;
    graph.objects.push_back(std::move(record));
    graph.objects.push_back(std::move(text));
    graph.root = nrbf::Value::Ref(0);
    return nrbf::Write(graph);
}

std::optional<SettingManager> SettingManager::FromBytes(std::span<const uint8_t> bytes, std::string& error) {
    VOR_HOOK(&SettingManager::FromBytes, bytes, error);
    std::optional<nrbf::Graph> graph = nrbf::Read(bytes, error);
    if (!graph) {
        return std::nullopt;
    }
    const nrbf::Object* root = graph->At(graph->root);
    // The root may point to nothing or to another kind of object, so both are ruled out before its
    // layout is used.
    if (root == nullptr || root->kind != nrbf::ObjectKind::Class || root->TypeName() != kClassName) {
        error = "not a " + std::string(kClassName);
        return std::nullopt;
    }
    const nrbf::Layout& layout = *root->layout;
    // Checked before the loops below, which index both lists up to kFieldCount without further
    // tests.
    if (layout.members.size() != kFieldCount || root->values.size() != kFieldCount) {
        error = "unexpected member count";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const nrbf::Member& m = layout.members[i];
        // Types must match exactly and nothing is converted: a soundVolume stored as an Int32 is
        // refused.
        const bool typed = kFields[i].type ? m.type.binaryType == nrbf::BinaryType::Primitive &&
                                                 m.type.primitive == *kFields[i].type
                                           : m.type.binaryType == nrbf::BinaryType::String;
        if (m.name != kFields[i].name || !typed) {
            error = "unexpected member " + m.name;
            return std::nullopt;
        }
    }
    SettingManager s;
    std::size_t i = 0;
    bool ok = true;
    // The comma fold runs left to right, so i walks 0 to 15 in the order of Members(). After the
    // first mismatch the && skips the remaining reads, and the half-filled object is discarded
    // below.
    std::apply([&](auto*... m) { ((ok = ok && FromValue(root->values[i++], *m)), ...); }, Members(s));
    const nrbf::Object* text = graph->At(root->values[kFieldCount - 1]);
    if (!ok || text == nullptr || text->kind != nrbf::ObjectKind::String) {
        error = "bad member value";
        return std::nullopt;
    }
    s.lastData = text->text;
    return s;
}

// --- loading and saving, operations of the root scene manager -----------------------------

void SceneManager::LoadClientSetting() {
    VOR_HOOK(&SceneManager::LoadClientSetting);
    const std::string path = SettingManager::FilePath();
    std::error_code ec;
    // With an error code the call does not throw; a check that fails counts as no file, and
    // defaults are applied without an error line.
    if (!std::filesystem::exists(path, ec)) {
        SettingManager::SetInstance(SettingManager());
        ReportRendererChoice();
        return;
    }
    std::string error;
    std::optional<SettingManager> read;
    // The size is compared before the buffer is allocated, so an oversized file costs no memory. A
    // file of exactly maxFileBytes is still read.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
    } else if (size > SettingManager::maxFileBytes) {
        error = "file of " + std::to_string(size) + " bytes is over the limit";
    } else {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
        // A file that could not be opened fails here too, as does one that has become shorter than
        // its measured size.
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            error = "cannot read the file";
        } else {
            read = SettingManager::FromBytes(bytes, error);
        }
    }
    if (!read) {
        Util::LogErrorForce("LoadClientSetting error : " + error);
        // Loading always ends with a usable instance. The rejected file stays on disk until a
        // later save replaces it.
        read.emplace();
    }
    SettingManager::SetInstance(*read);
    ReportRendererChoice();
}

void SceneManager::OnSaveClientSetting() {
    VOR_HOOK(&SceneManager::OnSaveClientSetting);
    std::error_code ec;
    // The result is not examined; if the folder is still missing, the replacement below fails and
    // reports it.
    std::filesystem::create_directories(engine::Application::persistentDataPath(), ec);
    std::string error;
    if (!detail::ReplaceFileAtomically(SettingManager::FilePath(), SettingManager::Instance().ToBytes(), error)) {
        // The changed value stays in memory although the file is old, so the next save tries to
        // write it again.
        Util::LogErrorForce("OnSaveClientSetting error : " + error);
        return;
    }
    ++g_saves;
}

} // namespace vor::Manager
