// vorthane: the headless client.
//   vorthane [--boot] [--content DIR] [--persistent DIR] [--settings FILE] [--platform-server HOST:PORT]
//            [--player FILE] [--seconds N] [--frames N] [--data-root DIR]
//     runs the client's boot from the logo scene (then "LoginScene"), paced to real time at 30 frames
//     per second (the default); frames a script asks to be fixed (Time.captureFramerate) are stepped
//     as fast as Application.targetFrameRate lets;
//   vorthane --offline-battle [--frames N] [--data-root DIR]
//     plays the sample offline battle of the packaged scripts (data/lua) to its end, unpaced.
// VOR_STEP_JITTER_MS=N in the environment (tests) pauses each frame a random 0 to N ms first.

#include "ar/InstallAR.h"
#include "battle/core/InstallBattle.h"
#include "battle/hud/presenter/InstallBattleHUD.h"
#include "battle/view/InstallBattleView.h"
#include "core/time/CoroutineManager.h"
#include "core/time/TimeManager.h"
#include "core/time/TimerMgr.h"
#include "login/InstallLogin.h"
#include "maps/InstallMaps.h"
#include "net/NetworkManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/system/SystemInfo.h"
#include "platform/ui/ScreenLog.h"
#include "resources/ResourceMgr.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/AppConst.h"
#include "shell/host/AppFacade.h"
#include "shell/host/Util.h"
#include "shell/scenes/SceneManager.h"
#include "shell/startup/GameManager.h"
#include "shell/startup/InstallShell.h"
#include "ui/install/InstallUI.h"
#include "update/InstallUpdate.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

namespace {
constexpr const char* kUsage =
    "usage: vorthane [--boot] [--content DIR] [--persistent DIR] [--settings FILE] [--platform-server HOST:PORT]\n"
    "                [--player FILE] [--seconds N] [--frames N] [--data-root DIR]\n"
    "       vorthane --offline-battle [--frames N] [--data-root DIR]\n"
    "       vorthane --replay [--frames N] [--data-root DIR]\n";

std::atomic<int> g_signal{0};

bool ParseCount(std::string_view value, int& out) {
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    return ec == std::errc() && end == value.data() + value.size() && out >= 0;
}

struct BootOptions {
    vor::ShellOptions shell;
    std::optional<std::string> content;
    std::optional<std::string> persistent;
    std::optional<std::string> player; // the scripted player's steps
    int seconds = 30; // engine time; 0: no limit
    int frames = 0;   // 0: no limit
};

// The heartbeat's sleep on the clock the connection's watchdog measures, the frames' unscaled
// time. Paced to real time it is real time; when fixed frames are stepped faster (the sample
// battle), heartbeats keep their cadence in game time and the watchdog still sees replies.
class FrameHeartbeatClock final : public vor::Network::HeartbeatClock {
public:
    void Advance(double now) {
        {
            std::lock_guard lock(m_mutex);
            m_now = now;
        }
        m_changed.notify_all();
    }
    void SleepFor(std::chrono::milliseconds duration, std::stop_token stop) override {
        std::unique_lock lock(m_mutex);
        const double until = m_now + static_cast<double>(duration.count()) / 1000.0;
        m_changed.wait(lock, stop, [&] { return m_now >= until; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    double m_now = 0.0;
};

// A frame's step: 1/rate s to the nearest 1/16384 s. On that grid every clock reading under
// 1024 s is exact as a float, so the time between two frames reads the same wherever in the
// run they fall: the battle, whose start frame varies with the boot's loads and messages,
// then decides the same on every run.
float FrameStep(int rate) {
    constexpr double kGrid = 16384.0;
    return static_cast<float>(std::round(kGrid / rate) / kGrid);
}

// Every end goes through the application's quit; the last line names the phase it stopped in.
int RunBoot(const BootOptions& options) {
    using namespace vor;
    engine::Application::Paths paths;
    if (options.content) {
        paths.streamingAssetsPath = *options.content;
    } else {
        paths.streamingAssetsPath = engine::Application::dataPath();
    }
    if (options.persistent) {
        paths.persistentDataPath = *options.persistent;
    }
    engine::Application::SetPaths(paths);
    engine::SystemInfo::SetFacts(engine::SystemInfo::HostFacts());
    auto heartbeat = std::make_shared<FrameHeartbeatClock>();
    LuaFramework::NetworkManager::SetHeartbeatClock(heartbeat);
    // The real clock that the battle's and the screens' throttles read advances by the real time
    // the frame loop gives each frame (1/30 s, or 1/targetFrameRate while fixed frames are
    // stepped faster), not by what the machine measures: what they decide depends on the
    // frames, not on how loaded the machine is.
    auto realClock = std::make_shared<double>(0.0);
    engine::Time::SetRealClock([realClock] { return *realClock; });
    InstallUI();
    if (!InstallShell(options.shell)) {
        return 2;
    }
    if (!InstallLogin({.settingsFile = options.shell.settingsFile, .playerFile = options.player})) {
        return 2;
    }
    // Without a player script nobody presses: a box that waits for a press ends the run.
    InstallUpdate(UpdateOptions{.quitWhenWaitingForPress = !options.player});
    AppConst::InitSetupConfig(false);
    engine::SceneManager::LoadScene("Logo");

    std::signal(SIGINT, [](int s) { g_signal = s; });
    std::signal(SIGTERM, [](int s) { g_signal = s; });
    constexpr int kFrameRate = 30;
    using Clock = std::chrono::steady_clock;
    auto due = Clock::now();
    for (int frame = 1; !engine::Application::isQuitting(); ++frame) {
        // A script asking for fixed frames (the sample battle after the main page) has them
        // stepped as fast as the target frame rate lets (at once without one); otherwise
        // each frame stands for its real time.
        const int capture = engine::Time::captureFramerate();
        const int target = engine::Application::targetFrameRate();
        const int rate = capture > 0 ? capture : kFrameRate;
        const int pace = capture > 0 ? target : kFrameRate;
        *realClock += pace > 0 ? static_cast<double>(FrameStep(pace)) : 0.0;
        engine::Engine::Step(FrameStep(rate));
        heartbeat->Advance(engine::Time::unscaledTimeAsDouble());
        if (g_signal != 0) {
            engine::Application::Quit(128 + g_signal);
        } else if ((options.seconds > 0 && engine::Time::time() >= static_cast<float>(options.seconds)) ||
                   (options.frames > 0 && frame >= options.frames)) {
            engine::Application::Quit(0);
        }
        if (pace > 0) {
            due = std::max(due + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / pace)),
                           capture > 0 ? Clock::now() : due);
            std::this_thread::sleep_until(due);
        }
    }
    LuaFramework::NetworkManager::SetHeartbeatClock(nullptr);
    const std::string& phase = Manager::SceneManager::CurrentPhase();
    ui::ScreenLog::Write("stopped in: " + (phase.empty() ? std::string("start") : phase));
    return engine::Application::exitCode();
}
// The sample battle of the packaged scripts, without the boot: the Lua game starts at once on
// the packaged scripts and "SampleBattle"."Play" describes the battle, records it and loads
// its scene ("SampleBattle"."Replay" plays the recorded file back instead); the script quits
// once it has printed the result. Frames are not paced to real time.
int RunOfflineBattle(int maxFrames, const char* entry) {
    using namespace vor;
    // The packaged content (the AI trees among it) is the data folder itself, as in the boot.
    engine::Application::Paths paths;
    paths.streamingAssetsPath = engine::Application::dataPath();
    engine::Application::SetPaths(paths);
    engine::SystemInfo::SetFacts(engine::SystemInfo::HostFacts());
    InstallUI();
    if (!InstallShell({})) {
        return 2;
    }
    Util::SetWritePath(engine::Application::dataPath() + "/");
    LuaFramework::GameManager::Instance().ActionGame(); // the managers, the network one unconnected
    // The UI root the boot's scenes would have made, kept across the battle scene's load, with
    // the battle screen under it switched off: the scripts show it for the battle.
    engine::GameObject* uiRoot = engine::GameObject::Create("UI Root");
    engine::Object::DontDestroyOnLoad(uiRoot);
    engine::GameObject::Create("Camera", uiRoot->transform())->AddComponent<engine::Camera>();
    ResourceMgr::Instance(); // the templates' root: the packaged data
    if (const engine::Template* screen = engine::Resources::LoadTemplate("Prefabs/UI/BattleScreen")) {
        engine::Object::Instantiate(*screen, uiRoot->transform());
    }
    AppFacade::Instance().StartLuaGame();
    // The script's own quit ends the loop below; without it nothing would.
    if (!Util::CallMethod("SampleBattle", entry).ok) {
        ui::ScreenLog::Write(std::string("SampleBattle.") + entry + " raised an error (see the log)");
        return 1;
    }

    constexpr float kStep = 1.0f / 30.0f;
    for (int frame = 1; !engine::Application::isQuitting(); ++frame) {
        engine::Engine::Step(kStep);
        // What the root scene manager runs each frame once the boot has made it.
        CoroutineManager::Instance().Update();
        TimerMgr::Instance().ScaleTick(engine::Time::deltaTime());
        TimerMgr::Instance().UnScaleTick(engine::Time::unscaledDeltaTime());
        ResourcesManager::Instance().LoadedCB();
        TimeManager::Instance().Update();
        if (maxFrames > 0 && frame >= maxFrames) {
            ui::ScreenLog::Write("stopped after " + std::to_string(frame) + " frames");
            engine::Application::Quit(0);
        }
    }
    return engine::Application::exitCode();
}
} // namespace

int main(int argc, char** argv) {
    int offlineFrames = 0; // 0: until the battle's script quits
    BootOptions boot;
    bool runBoot = true;
    const char* offlineEntry = "Play";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            if (!ParseCount(argv[++i], offlineFrames)) {
                std::fprintf(stderr, "vorthane: --frames wants a count, not '%s'\n", argv[i]);
                return 2;
            }
            boot.frames = offlineFrames;
        } else if (arg == "--seconds" && hasValue) {
            if (!ParseCount(argv[++i], boot.seconds)) {
                std::fprintf(stderr, "vorthane: --seconds wants a count, not '%s'\n", argv[i]);
                return 2;
            }
        } else if (arg == "--data-root" && hasValue) {
            const std::string_view root = argv[++i];
            if (root.empty()) {
                std::fprintf(stderr, "vorthane: --data-root wants a folder\n");
                return 2;
            }
            vor::engine::Application::SetDataRoot(root);
        } else if (arg == "--offline-battle") {
            runBoot = false;
            offlineEntry = "Play";
        } else if (arg == "--replay") {
            runBoot = false;
            offlineEntry = "Replay";
        } else if (arg == "--boot") {
            runBoot = true;
        } else if (arg == "--content" && hasValue) {
            boot.content = argv[++i];
        } else if (arg == "--persistent" && hasValue) {
            boot.persistent = argv[++i];
        } else if (arg == "--settings" && hasValue) {
            boot.shell.settingsFile = argv[++i];
        } else if (arg == "--platform-server" && hasValue) {
            boot.shell.platformServer = argv[++i];
        } else if (arg == "--player" && hasValue) {
            boot.player = argv[++i];
        } else {
            std::fputs(kUsage, stderr);
            return arg == "--help" ? 0 : 2;
        }
    }
    // A stress setting for tests: each frame first pauses a random real time of up to this
    // many milliseconds.
    if (const char* jitter = std::getenv("VOR_STEP_JITTER_MS"); jitter != nullptr && *jitter != '\0') {
        int ms = 0;
        if (!ParseCount(jitter, ms)) {
            std::fprintf(stderr, "vorthane: VOR_STEP_JITTER_MS wants a count, not '%s'\n", jitter);
            return 2;
        }
        vor::engine::Engine::SetStepJitter(static_cast<float>(ms) / 1000.0f);
    }
    // What the player would see goes to stdout, one line per thing; logs go to stderr.
    vor::ui::ScreenLog::SetSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    vor::InstallBattle();
    vor::InstallBattleView();
    vor::InstallBattleHUD();
    vor::InstallMaps();
    vor::InstallAR();
    if (runBoot) {
        return RunBoot(boot);
    }
    return RunOfflineBattle(offlineFrames, offlineEntry);
}
