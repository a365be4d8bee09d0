/*
 * Builds or reuses one opening-video panel, plays its movie and takes it down through a common
 * exit. Create wires the panel and starts playback; the movie's end, a second tap, the skip button
 * and an application pause all arrive at OnEnd, which runs the end action, stops the movie and
 * leaves the destruction to Crush. A static reference to the panel ties the steps together: Pass
 * and Crush act on what it holds and do nothing when it is empty.
 */
#include "shell/scenes/StartVideoController.h"

#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/system/ApplicationFocus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UIEventListener.h"
#include "shell/scenes/SoundManager.h"
#include "ui/localize/LocalizationSimple.h"

namespace vor {

StartVideoController* StartVideoController::Create(std::function<void()> _callback, std::string_view url) {
    VOR_HOOK(&StartVideoController::Create, _callback, url);
    // The flag is set just below and cleared by Play, so it covers the creation only. A Create
    // call made during playback gets past this test and reuses the panel.
    if (m_isPlaying) {
        return nullptr;
    }
    m_isPlaying = true;
    if (!_StartVideoCtrl) {
        const engine::Template* prefab = engine::Resources::LoadTemplate(kTemplate);
        engine::GameObject* uiRoot = engine::GameObject::Find("CameraRoot/UI Root");
        if (prefab == nullptr || uiRoot == nullptr) {
            log::ErrorAt("StartVideoController.Create", prefab == nullptr ? "no template \"" + std::string(kTemplate) + "\""
                                                                         : std::string("no \"CameraRoot/UI Root\""));
            // Without this reset, every later Create would stop at the test above and return null.
            m_isPlaying = false;
            if (_callback) {
                _callback(); // the start-up must go on without its video
            }
            return nullptr;
        }
        engine::GameObject* panel = engine::Object::Instantiate(*prefab, uiRoot->transform());
        panel->SetName("StartVideoPanel");
        panel->transform()->SetLocalPosition({});
        panel->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        _StartVideoCtrl = panel->GetComponent<StartVideoController>();
        if (!_StartVideoCtrl) {
            _StartVideoCtrl = panel->AddComponent<StartVideoController>();
        }
        log::Info("StartVideoController: the opening video starts");
        // Done for a new panel only. On reuse the scales are normally 0 already, and saving them
        // again would make Crush put back silence.
        if (SoundManager* sound = SoundManager::Instance()) {
            _StartVideoCtrl->m_BeforeBGMVolume = sound->bgmVolumeScale();
            _StartVideoCtrl->m_BeforeSEVolume = sound->seVolumeScale();
            sound->SetBGMVolumeScale(0.0f);
            sound->SetSEVolumeScale(0.0f);
        }
    }
    StartVideoController* ctrl = _StartVideoCtrl.get();
    ctrl->onPlayEnd = std::move(_callback);
    // Has to run before the file name and the label text are set, since it looks up the movie and
    // label objects they go to.
    ctrl->InitPanel();
    if (!url.empty() && ctrl->m_MovieCtrl) {
        ctrl->m_MovieCtrl->fileName = std::string(url);
    }
    if (ctrl->m_PassLabel) {
        ctrl->m_PassLabel->SetText(LocalizationSimple::Get("跳过").value_or("跳过"));
    }
    ctrl->Play();
    return ctrl;
}

void StartVideoController::Awake() {
    VOR_HOOK(&StartVideoController::Awake, this);
    m_pauseListener = engine::ApplicationFocus::AddPauseListener(this, [](bool paused) {
        if (paused) {
            Pass();
        }
    });
}

void StartVideoController::OnDestroy() {
    VOR_HOOK(&StartVideoController::OnDestroy, this);
    engine::ApplicationFocus::Remove(m_pauseListener);
    // Crush empties the reference before it destroys the panel, so this matters when the panel
    // goes some other way, such as with its parent. The comparison keeps a different, newer panel
    // registered.
    if (_StartVideoCtrl.get() == this) {
        _StartVideoCtrl.reset();
    }
}

// Finds the parts by child name. A missing child leaves its reference null, and the other methods
// skip that part, so a panel without a button still plays its movie.
void StartVideoController::InitPanel() {
    VOR_HOOK(&StartVideoController::InitPanel, this);
    engine::Transform* movie = transform()->Find("movieTexture");
    m_MovieCtrl = movie != nullptr ? movie->gameObject()->GetComponent<engine::MoviePlayer>() : nullptr;
    engine::Transform* button = transform()->Find("PassButton");
    m_PassMovieButton = button != nullptr ? button->gameObject() : nullptr;
    if (button != nullptr && !m_PassLabel) {
        auto labels = button->gameObject()->GetComponentsInChildren<ui::UILabel>(true);
        m_PassLabel = labels.empty() ? nullptr : labels.front();
    }
    if (m_PassMovieButton) {
        ui::UIEventListener::Get(m_PassMovieButton.get())->onClick = [](engine::GameObject*) { Pass(); };
    }
}

void StartVideoController::Play() {
    VOR_HOOK(&StartVideoController::Play, this);
    m_isPlaying = false;
    ResetTaps();
    engine::Ref<StartVideoController> self(this);
    if (m_MovieCtrl) {
        // The reference is tested when the movie ends, so an end reported after the panel is gone
        // does nothing.
        m_MovieCtrl->onEndOfVideo = [self] {
            if (self) {
                self->OnEnd();
            }
        };
    }
    gameObject()->SetActive(true);
    if (m_MovieCtrl) {
        m_MovieCtrl->SeekTo(0.0f);
        m_MovieCtrl->Play();
    }
}

void StartVideoController::ResetTaps() {
    VOR_HOOK(&StartVideoController::ResetTaps, this);
    m_ClickTimes = 0;
    m_IsBegin = false;
    m_Curtime = 0.0f;
    if (m_PassMovieButton) {
        m_PassMovieButton->SetActive(false);
    }
}

void StartVideoController::Update() {
    VOR_HOOK(&StartVideoController::Update, this);
    // Only the first touch counts, at the moment it is lifted; other fingers are ignored.
    if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended) {
        ++m_ClickTimes;
        if (m_PassMovieButton) {
            m_PassMovieButton->SetActive(true);
        }
        if (isClickPass) {
            // The first tap opens the window and the second ends the video. With taps at 10.0 and
            // 10.6 seconds the second one skips; with no second tap, the test below hides the
            // button at 11.0 and the count starts again from zero.
            if (m_ClickTimes == 1) {
                m_IsBegin = true;
                m_Curtime = engine::Time::time();
            } else {
                OnEnd();
                return;
            }
        }
    }
    if (m_IsBegin && engine::Time::time() - m_Curtime >= m_ShowInterval) {
        ResetTaps();
        m_isPlaying = false;
    }
}

void StartVideoController::OnEnd() {
    VOR_HOOK(&StartVideoController::OnEnd, this);
    // The action is taken out before it runs, so an action that itself leads back to OnEnd,
    // through Pass for example, is not run twice. The explicit null is needed because a moved-from
    // std::function has no specified content.
    if (auto end = std::move(onPlayEnd)) {
        onPlayEnd = nullptr;
        end();
    }
    if (m_MovieCtrl) {
        m_MovieCtrl->Stop();
        m_MovieCtrl->Unload();
        m_MovieCtrl->onEndOfVideo = nullptr;
    }
    ResetTaps();
    if (gameObject() != nullptr) {
        gameObject()->SetActive(false);
        Crush();
    }
}

void StartVideoController::Pass() {
    VOR_HOOK(&StartVideoController::Pass);
    if (StartVideoController* ctrl = _StartVideoCtrl.get()) {
        ctrl->OnEnd();
    }
}

void StartVideoController::Crush() {
    VOR_HOOK(&StartVideoController::Crush);
    StartVideoController* ctrl = _StartVideoCtrl.get();
    if (ctrl == nullptr) {
        return;
    }
    // The scales saved at creation, whatever was set meanwhile.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetBGMVolumeScale(ctrl->m_BeforeBGMVolume);
        sound->SetSEVolumeScale(ctrl->m_BeforeSEVolume);
    }
    // Emptied before the destruction, so a second Crush returns early and a later Create builds a
    // new panel instead of taking the one being destroyed.
    _StartVideoCtrl.reset();
    m_isPlaying = false;
    log::Info("StartVideoController: the opening video ends");
    engine::Object::Destroy(ctrl->gameObject());
}

} // namespace vor
