#pragma once
// Manager.SettingManager: the player's client settings, one current instance. The root scene
// manager loads it from "ClientSetting.bin" in the persistent data folder when it starts and
// writes it back whenever a saving property changes. Applying an instance sends its sound
// settings to the sound manager and chooses the renderer level and frame rate from the device
// and the stored frame-rate preference (that level replaces the one read from the file).
// Main thread.
//
// The file is one MS-NRBF class record of the seventeen fields below, in this order.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vor::Manager {

class SettingManager {
public:
    static constexpr std::string_view kClassName = "Manager.SettingManager";
    static constexpr std::string_view kLibraryName = "Vorthane.Shell";
    static constexpr std::string_view kFileName = "ClientSetting.bin";
    // The largest settings file read.
    static inline std::size_t maxFileBytes = 1u << 20;

    // The current settings; a new, unapplied instance when none is current yet.
    static SettingManager& Instance();
    static SettingManager& instance() { return Instance(); }
    // Makes `value` current and applies it.
    static void SetInstance(const SettingManager& value);
    // Back to no current instance (tests).
    static void ResetInstance();

    void Init();
    void Save();
    void DefaultModelRanderer() { modelRanderer = 0; }
    void ChangeRendererMode();
    static void ChangeShaderLevel(int level);
    void SetRendererLevel();

    bool SoundOpened() const { return soundOpened; }
    void SetSoundOpened(bool value);
    bool EffectOpened() const { return effectOpened; }
    void SetEffectOpened(bool value);
    int32_t ModelRanderer();
    void SetModelRanderer(int32_t value);
    float SoundVolume() const { return soundVolume; }
    void SetSoundVolume(float value);
    float EffectVolume() const { return effectVolume; }
    void SetEffectVolume(float value);
    int32_t CurrentLanguage() const { return currentLanguage; }
    void SetCurrentLanguage(int32_t value);
    bool VedioPlay() const { return vedioPlay; }
    void SetVedioPlay(bool value) { SaveIfChanged(vedioPlay, value); }
    bool StartLense() const { return startLense; }
    void SetStartLense(bool value) { SaveIfChanged(startLense, value); }
    bool Enjoy() const { return enjoy; }
    void SetEnjoy(bool value) { SaveIfChanged(enjoy, value); }
    bool CameraRotate() const { return cameraRotate; }
    void SetCameraRotate(bool value) { SaveIfChanged(cameraRotate, value); }
    bool LineUp() const { return lineup; }
    void SetLineUp(bool value) { SaveIfChanged(lineup, value); }
    bool Joystick() const { return joystick; }
    void SetJoystick(bool value) { SaveIfChanged(joystick, value); }
    bool Supply() const { return supply; }
    void SetSupply(bool value) { SaveIfChanged(supply, value); }
    bool Arena() const { return arena; }
    void SetArena(bool value) { SaveIfChanged(arena, value); }
    bool CorpsWar() const { return corpsWar; }
    void SetCorpsWar(bool value) { SaveIfChanged(corpsWar, value); }
    bool SeniorCommand() const { return seniorCommand; }
    void SetSeniorCommand(bool value) { SaveIfChanged(seniorCommand, value); }

    // The file's bytes for these settings, and the settings of a file (none, with the reason in
    // `error`, for anything but this class's own record).
    std::vector<uint8_t> ToBytes() const;
    static std::optional<SettingManager> FromBytes(std::span<const uint8_t> bytes, std::string& error);
    static std::string FilePath();
    // How often the file was written (tests).
    static int saveCount();

    bool soundOpened = false;
    bool effectOpened = false;
    int32_t modelRanderer = -1;
    float soundVolume = 0.5f;
    float effectVolume = 0.5f;
    bool vedioPlay = true;
    bool startLense = true;
    bool enjoy = true;
    bool cameraRotate = true;
    bool lineup = false;
    bool joystick = true;
    bool supply = true;
    bool arena = true;
    bool corpsWar = true;
    bool seniorCommand = true;
    int32_t currentLanguage = 40; // the engine's ChineseSimplified
    std::string lastData = "0";

    static inline int32_t AreaListStartId = 1;
    static inline int32_t AreaListEndId = 1;
    static inline bool Encry = true;
    static inline int32_t PackageVersion = 1000;
    static inline int32_t ResVersion = 1;
    static inline int32_t AllRemoveRes = 1;
    static inline int32_t ChildRemoveRes = 0;
    static inline bool IsCheckUpdate = false;

    friend bool operator==(const SettingManager&, const SettingManager&) = default;

private:
    void SaveIfChanged(bool& field, bool value);
};

} // namespace vor::Manager
