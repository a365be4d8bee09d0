#pragma once
// StartVideoController: the opening-video panel ("Prefabs/StartVideoPanel" under
// "CameraRoot/UI Root"). While it plays, music and effects are silenced; a tap shows the skip
// button for m_ShowInterval, a second tap inside that window (or the button) ends the video,
// and so does the application's pause. The end runs the end action once, then destroys the
// panel and puts back the volume scales saved when it was created. Main thread.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/Video.h"
#include "platform/ui/UIWidget.h"

#include <functional>
#include <string>
#include <string_view>

namespace vor {

class StartVideoController : public engine::MonoBehaviour {
public:
    static constexpr float m_ShowInterval = 1.0f;
    static constexpr std::string_view kTemplate = "Prefabs/StartVideoPanel";

    // Starts the opening video (`url` empty: the template's file); null while a creation runs.
    // A panel already there is reused: its action and file are replaced, the movie restarts.
    static StartVideoController* Create(std::function<void()> _callback, std::string_view url);
    static void Pass();
    static void Crush();
    static void SetIsDoubleClickPass(bool value) { isClickPass = value; }
    static bool IsPlaying() { return m_isPlaying; }
    static StartVideoController* Current() { return _StartVideoCtrl.get(); }

    void Play();
    void OnEnd();

    std::function<void()> OnEndCallback; // for scripts; the panel never runs it
    engine::Ref<engine::MoviePlayer> m_MovieCtrl;
    engine::Ref<engine::GameObject> m_PassMovieButton;
    engine::Ref<ui::UILabel> m_PassLabel;
    float m_BeforeBGMVolume = 1.0f;
    float m_BeforeSEVolume = 1.0f;
    std::function<void()> onPlayEnd;

    int clickTimes() const { return m_ClickTimes; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitPanel();
    void ResetTaps();

    int m_ClickTimes = 0;
    bool m_IsBegin = false;
    float m_Curtime = 0.0f;
    int m_pauseListener = 0;

    static inline bool m_isPlaying = false;
    static inline engine::Ref<StartVideoController> _StartVideoCtrl;
    static inline bool isClickPass = true;
};

} // namespace vor
