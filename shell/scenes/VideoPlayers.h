#pragma once
// The scripts' video players: FerroVideoCtrl over a media package's player, VideoPlayerCtrl
// over the engine's video player, and ApplyToUITexture, which shows a media player's frames on
// a UI texture. Names from scripts are one path component under "Video/" of the streaming
// assets; anything else is refused with one error line. Main thread.

#include "platform/engine/core/Component.h"
#include "platform/engine/media/Video.h"
#include "platform/lua/Value.h"
#include "platform/ui/UITextureWidgets.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vor::engine {
class WWW;
}

namespace vor {

// Whether `name` is one plain path component (no separator, not "." or ".."); an error line
// naming `operation` when it is not.
bool IsSafeVideoName(std::string_view name, const char* operation);

class FerroVideoCtrl : public engine::MonoBehaviour {
public:
    engine::Ref<engine::MediaPlayer> m_mediaPlayer;
    std::vector<std::string> m_videoNameList;

    int CurrentVideoIndex() const { return m_currentVideoIndex; }
    void Play(int index);
    // The listed name at the current index; nothing outside the list.
    void Play();
    void Play(std::string_view resName);
    void AddListener(lua::Function readPlay, lua::Function finishPlay);
    void RemoveListener();
    void OnVideoEvent(engine::MediaPlayer* player, engine::MediaPlayer::EventType type, int errorCode);

protected:
    void OnDestroy() override;

private:
    void Open(std::string_view name);
    int m_currentVideoIndex = 0;
    std::vector<int> m_listeners; // one per AddListener; RemoveListener takes the last off
    lua::Function m_readyPlayFunc;
    lua::Function m_finishPlayFunc;
};

class VideoPlayerCtrl : public engine::MonoBehaviour {
public:
    static VideoPlayerCtrl* Instance() { return _instance.get(); }
    // Where the scripts keep their framework files.
    static std::string DataPath();

    engine::Ref<engine::VideoPlayer> vPlayer;
    std::string file_SaveUrl;
    std::string loadUrl;

    // Plays "<streaming assets>/Video/<name>.mp4": at once when that is a file, else after a
    // web request for it.
    void Play(std::string_view name, lua::Function loadFinish, lua::Function playFinish);
    // Replaces the file at loadUrl with the bytes; only inside the streaming assets' "Video".
    bool CreatFile(std::span<const uint8_t> bytes);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayVideo();
    void Finished();
    lua::Function OnPlayFinish;
    lua::Function OnLoadFinish;
    std::shared_ptr<engine::WWW> m_request;
    float m_loadedIn = -1.0f; // seconds of scaled time until the load-finished call; < 0: none
    static inline engine::Ref<VideoPlayerCtrl> _instance;
};

class ApplyToUITexture : public engine::MonoBehaviour {
public:
    engine::Ref<engine::MediaPlayer> mediaPlayer;
    engine::Ref<ui::UITexture> uiTexture;
    bool isFilpY = false;

protected:
    void LateUpdate() override;
};

} // namespace vor
