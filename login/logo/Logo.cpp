/*
 * Plays a list of logos one after another, then loads the next scene. Start shows the first logo,
 * and Update counts play_time down, fades the current logo and steps through the list. After the
 * last one OpenNext either loads at once or, with SDK login, leaves it to LateUpdate to wait for
 * the SDK or a time limit. The flags over and isOpenNext keep the ending from running twice.
 */
#include "login/logo/Logo.h"

#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/SDKManager.h"
#include "login/settings/LoginSettings.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "shell/host/AppConst.h"

#include <cmath>

namespace vor::Kessum::Logo {

namespace {
constexpr int kNeverSleep = -1;
} // namespace

void Logo::Awake() {
    VOR_HOOK(&Logo::Awake, this);
    AppConst::InitSetupConfig(false);
    Account::SDKManager::Instance().InitSDK();
}

void Logo::Start() {
    VOR_HOOK(&Logo::Start, this);
    isOpenNext = false;
    const std::size_t count = logoList.size();
    ui::ScreenLog::Write("Logo: " + std::to_string(count) + (count == 1 ? " logo" : " logos"));
    // With no logos the next scene is opened directly, and over makes Update return at once.
    if (count == 0) {
        OpenNext();
        over = true;
        return;
    }
    current_index = 0;
    if (auto* first = logoList[0].get()) {
        first->gameObject()->SetActive(true);
    }
    play_time = const_time;
    over = false;
    engine::Screen::SetSleepTimeout(kNeverSleep);
}

void Logo::Update() {
    VOR_HOOK(&Logo::Update, this);
    if (over) {
        return;
    }
    play_time -= engine::Time::deltaTime();
    if (play_time > 0.0f) {
        UpdateAlpha();
        return;
    }
    // With three logos the list ends when the time of index 2 has run out.
    if (current_index >= static_cast<int>(logoList.size()) - 1) {
        over = true;
        OpenNext();
        return;
    }
    ++current_index;
    if (auto* next = logoList[static_cast<std::size_t>(current_index)].get()) {
        next->gameObject()->SetActive(true);
    }
    play_time = const_time;
}

void Logo::UpdateAlpha() {
    VOR_HOOK(&Logo::UpdateAlpha, this);
    auto* logo = logoList[static_cast<std::size_t>(current_index)].get();
    if (logo == nullptr) {
        return;
    }
    const bool last = current_index == static_cast<int>(logoList.size()) - 1;
    // The last logo stays fully visible after its peak, so the screen does not go dark while the
    // SDK or the next scene is awaited.
    if (last && play_time < half_time) {
        logo->SetAlpha(1.0f);
        return;
    }
    // Alpha rises to 1 at half_time and falls again. If half_time is 1, a play_time of 1.5 gives
    // 0.5, 1 gives 1 and 0.5 gives 0.5.
    logo->SetAlpha(engine::Mathf::Lerp(0.0f, 1.0f, 1.0f - std::fabs(play_time - half_time) / half_time));
}

void Logo::OpenNext() {
    VOR_HOOK(&Logo::OpenNext, this);
    if (isOpenNext) {
        return;
    }
    isOpenNext = true;
    if (AppConst::IsUserSDKLogin()) {
        m_waitingForInit = true;
        m_waited = 0.0f;
        return;
    }
    BeginLoad();
}

void Logo::LateUpdate() {
    VOR_HOOK(&Logo::LateUpdate, this);
    // The end of the frame: where the routine looks at the façade and at the load.
    if (m_waitingForInit) {
        // Unscaled time keeps the limit in real seconds, whatever the time scale.
        m_waited += engine::Time::unscaledDeltaTime();
        // Checked before the limit, so an SDK that is ready in the very frame the time runs out
        // logs no error.
        if (CrossPlatformManager::Instance().IsInit()) {
            m_waitingForInit = false;
            BeginLoad();
        } else if (m_waited >= LoginSettings::Current().logoInitWaitSeconds) {
            // Bounded: a facade that never answers would keep the logo up for ever.
            m_waitingForInit = false;
            log::Error("Logo.OpenNext : SDK initialisation did not answer");
            BeginLoad();
        }
    }
}

void Logo::BeginLoad() {
    VOR_HOOK(&Logo::BeginLoad, this);
    ui::ScreenLog::Write("Logo: loading " + std::string(kNextScene));
    // The load runs in the background and its handle is kept in m_load; Single mode replaces the
    // current scene.
    m_load = engine::SceneManager::LoadSceneAsync(kNextScene, engine::LoadSceneMode::Single);
}

void Logo::ShowLoaderCircle(bool enabled) {
    VOR_HOOK(&Logo::ShowLoaderCircle, this, enabled);
    if (auto* circle = loadObject.get()) {
        circle->SetActive(enabled);
    }
}

} // namespace vor::Kessum::Logo
