/*
 * Plays videos through two kinds of player and shows media player frames on an interface texture.
 * FerroVideoCtrl opens files by list index or name and forwards two player events to script
 * functions. VideoPlayerCtrl goes from Play, directly or through a web request finished in Update,
 * to PlayVideo, which only prepares; the player's own callbacks then start the picture and lead to
 * the script's load and end functions. Both check a name with IsSafeVideoName before building a
 * path from it. ApplyToUITexture runs apart from them, once in each LateUpdate.
 */
#include "shell/scenes/VideoPlayers.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Audio.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/web/WWW.h"
#include "shell/host/Util.h"

#include <filesystem>
#include <fstream>

namespace vor {

namespace {
constexpr std::string_view kFramework = "luaframework";

void CallIf(const lua::Function& f) {
    // An empty script function is skipped, which makes the callbacks optional.
    if (f) {
        f.Call();
    }
}

std::string StreamingVideoPath(std::string_view name) {
    return engine::Application::streamingAssetsPath() + "/Video/" + std::string(name) + ".mp4";
}
} // namespace

bool IsSafeVideoName(std::string_view name, const char* operation) {
    // The length 4 is needed because the set contains a zero character, at which a plain string
    // literal would end. So "intro" passes, while "a/b", "c:x", ".." and an empty name are
    // refused.
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos;
    if (!plain) {
        log::ErrorAt(operation, "the video name \"" + std::string(name) + "\" is not one plain file name; refused");
    }
    return plain;
}

// --- FerroVideoCtrl ----------------------------------------------------------------------------

void FerroVideoCtrl::Play(int index) {
    // Play has three overloads, so the hook is given the exact member type to choose the right
    // one.
    VOR_HOOK_AS(void(FerroVideoCtrl::*)(int), &FerroVideoCtrl::Play, this, index);
    // Stored before any range check, so an index out of range also stays in force for later calls
    // of Play without arguments.
    m_currentVideoIndex = index;
    Play();
}

void FerroVideoCtrl::Play() {
    VOR_HOOK_AS(void(FerroVideoCtrl::*)(), &FerroVideoCtrl::Play, this);
    // Covers the empty list as well. The negative test has to precede the cast to size_t below,
    // which would turn -1 into a huge index. With three names, 0 to 2 are accepted.
    if (m_currentVideoIndex < 0 || m_currentVideoIndex >= static_cast<int>(m_videoNameList.size())) {
        return;
    }
    Open(m_videoNameList[static_cast<std::size_t>(m_currentVideoIndex)]);
}

void FerroVideoCtrl::Play(std::string_view resName) {
    VOR_HOOK_AS(void(FerroVideoCtrl::*)(std::string_view), &FerroVideoCtrl::Play, this, resName);
    Open(resName);
}

void FerroVideoCtrl::Open(std::string_view name) {
    VOR_HOOK(&FerroVideoCtrl::Open, this, name);
    if (!m_mediaPlayer || !IsSafeVideoName(name, "FerroVideoCtrl.Play")) {
        return;
    }
    m_mediaPlayer->OpenVideoFromFile("Video/" + std::string(name) + ".mp4", true);
}

void FerroVideoCtrl::AddListener(lua::Function readPlay, lua::Function finishPlay) {
    VOR_HOOK(&FerroVideoCtrl::AddListener, this, readPlay, finishPlay);
    m_readyPlayFunc = std::move(readPlay);
    m_finishPlayFunc = std::move(finishPlay);
    // Without a media player the functions are still stored, but no listener is registered to call
    // them.
    if (m_mediaPlayer) {
        engine::Ref<FerroVideoCtrl> self(this);
        m_listeners.push_back(
            m_mediaPlayer->AddListener([self](engine::MediaPlayer* p, engine::MediaPlayer::EventType t, int e) {
                if (self) {
                    self->OnVideoEvent(p, t, e);
                }
            }));
    }
}

void FerroVideoCtrl::RemoveListener() {
    VOR_HOOK(&FerroVideoCtrl::RemoveListener, this);
    // Emptied before the video is closed, so an event raised by the closing finds nothing to call.
    m_readyPlayFunc = lua::Function();
    m_finishPlayFunc = lua::Function();
    if (m_mediaPlayer) {
        if (!m_listeners.empty()) {
            // Takes back the newest registration, the last one AddListener stored.
            m_mediaPlayer->RemoveListener(m_listeners.back());
            m_listeners.pop_back();
        }
        m_mediaPlayer->CloseVideo();
    }
}

void FerroVideoCtrl::OnVideoEvent(engine::MediaPlayer*, engine::MediaPlayer::EventType type, int) {
    VOR_HOOK(&FerroVideoCtrl::OnVideoEvent, this, nullptr, type, 0);
    // Only the end of playback and the first ready frame reach the script; other events are
    // dropped.
    if (type == engine::MediaPlayer::EventType::FinishedPlaying) {
        CallIf(m_finishPlayFunc);
    } else if (type == engine::MediaPlayer::EventType::FirstFrameReady) {
        CallIf(m_readyPlayFunc);
    }
}

void FerroVideoCtrl::OnDestroy() {
    VOR_HOOK(&FerroVideoCtrl::OnDestroy, this);
    if (m_mediaPlayer) {
        m_mediaPlayer->CloseVideo();
        // Clears the player's whole listener list, including listeners registered by other code.
        m_mediaPlayer->RemoveAllListeners();
    }
    m_listeners.clear();
}

// --- VideoPlayerCtrl ---------------------------------------------------------------------------

std::string VideoPlayerCtrl::DataPath() {
    VOR_HOOK(&VideoPlayerCtrl::DataPath);
    if (engine::Application::isMobilePlatform()) {
        return engine::Application::persistentDataPath() + "/" + std::string(kFramework) + "/";
    }
    if (engine::Application::platform() == engine::RuntimePlatform::OSXEditor) {
        const std::string& data = engine::Application::dataPath();
        // Swaps the last path component for the framework folder: "/proj/Assets" gives
        // "/proj/luaframework/". Without a slash the prefix is empty and the result is relative.
        const std::size_t slash = data.rfind('/');
        return data.substr(0, slash == std::string::npos ? 0 : slash + 1) + std::string(kFramework) + "/";
    }
    return "c:/" + std::string(kFramework) + "/";
}

void VideoPlayerCtrl::Awake() {
    VOR_HOOK(&VideoPlayerCtrl::Awake, this);
    // The latest object to wake takes over as the instance.
    _instance = this;
    engine::GameObject* go = gameObject();
    vPlayer = go->GetComponent<engine::VideoPlayer>();
    if (!vPlayer) {
        vPlayer = go->AddComponent<engine::VideoPlayer>();
    }
    engine::VideoPlayer* player = vPlayer.get();
    player->source = engine::VideoPlayer::VideoSource::Url;
    player->playOnAwake = false;
    if (auto* texture = go->GetComponent<ui::UITexture>()) {
        // The cast gives null when the widget shows something other than a render texture, and the
        // player then has no target texture from here.
        player->targetTexture = dynamic_cast<engine::RenderTexture*>(texture->mainTexture());
    }
    engine::Ref<VideoPlayerCtrl> self(this);
    player->loopPointReached = [self](engine::VideoPlayer* p) {
        if (self) {
            // Released before the script hears of the end, so a video started by that callback is
            // not hit by the release.
            if (p->targetTexture) {
                p->targetTexture->Release();
            }
            CallIf(self->OnPlayFinish);
        }
    };
    player->started = [self](engine::VideoPlayer*) {
        if (self) {
            // Starts a countdown that Update runs down; the script's load function follows about
            // 0.2 seconds after playback starts, not at once.
            self->m_loadedIn = 0.2f;
        }
    };
    // This is where playback begins: PlayVideo merely asks for preparation.
    player->prepareCompleted = [](engine::VideoPlayer* p) { p->Play(); };
    player->errorReceived = [](engine::VideoPlayer*, const std::string&) {};
    player->audioOutputMode = engine::VideoPlayer::VideoAudioOutputMode::AudioSource;
    player->controlledAudioTrackCount = 1;
    auto* audio = go->GetComponent<engine::AudioSource>();
    player->targetAudioSource = audio != nullptr ? audio : go->AddComponent<engine::AudioSource>();
    player->waitForFirstFrame = false;
}

void VideoPlayerCtrl::OnDestroy() {
    VOR_HOOK(&VideoPlayerCtrl::OnDestroy, this);
    if (_instance.get() == this) {
        _instance.reset();
    }
}

void VideoPlayerCtrl::Play(std::string_view name, lua::Function loadFinish, lua::Function playFinish) {
    VOR_HOOK(&VideoPlayerCtrl::Play, this, name, loadFinish, playFinish);
    OnLoadFinish = std::move(loadFinish);
    OnPlayFinish = std::move(playFinish);
    if (vPlayer) {
        vPlayer->Stop();
    }
    // Drops the earlier request and countdown, so a previous Play can neither start its video nor
    // report its load after this one.
    m_request.reset();
    m_loadedIn = -1.0f;
    // The previous video is already stopped here, so a refused name leaves nothing playing, and
    // neither new callback runs for it.
    if (!IsSafeVideoName(name, "VideoPlayerCtrl.Play")) {
        return;
    }
    file_SaveUrl = StreamingVideoPath(name);
    loadUrl = file_SaveUrl;
    std::error_code ec;
    // The error code overload does not throw; a path that cannot be examined counts as no file and
    // takes the request route.
    if (std::filesystem::is_regular_file(file_SaveUrl, ec)) {
        PlayVideo();
        return;
    }
    // Inside a packed application the file is reached through a web request first; one that
    // cannot even start still leads to a play attempt.
    m_request = engine::WWW::Create(file_SaveUrl);
    if (!m_request) {
        PlayVideo();
    }
}

void VideoPlayerCtrl::PlayVideo() {
    VOR_HOOK(&VideoPlayerCtrl::PlayVideo, this);
    if (!vPlayer) {
        return;
    }
    vPlayer->url = loadUrl;
    // A preparation that cannot start is reported as the end, so a script waiting for the video to
    // finish still goes on.
    if (!vPlayer->Prepare()) {
        Finished();
    }
}

void VideoPlayerCtrl::Finished() {
    VOR_HOOK(&VideoPlayerCtrl::Finished, this);
    CallIf(OnPlayFinish);
}

void VideoPlayerCtrl::Update() {
    VOR_HOOK(&VideoPlayerCtrl::Update, this);
    if (m_request && m_request->isDone()) {
        // An error still leads to a play attempt with the request's own address.
        loadUrl = m_request->url();
        // Cleared before PlayVideo, which can run the script's end function at once. If that calls
        // Play again, clearing afterwards would throw away the new request.
        m_request.reset();
        PlayVideo();
    }
    // A negative value means no countdown. At 0.06 seconds a frame, 0.2 goes to 0.14, 0.08, 0.02
    // and -0.04, so the function runs on the fourth frame, once per start.
    if (m_loadedIn >= 0.0f) {
        m_loadedIn -= engine::Time::deltaTime();
        if (m_loadedIn < 0.0f) {
            CallIf(OnLoadFinish);
        }
    }
}

void VideoPlayerCtrl::OnDisable() {
    VOR_HOOK(&VideoPlayerCtrl::OnDisable, this);
    if (vPlayer) {
        // Only the player is stopped. A pending request and a running countdown are kept and go on
        // when Update runs again.
        vPlayer->Stop();
    }
}

bool VideoPlayerCtrl::CreatFile(std::span<const uint8_t> bytes) {
    VOR_HOOK(&VideoPlayerCtrl::CreatFile, this, bytes);
    const std::filesystem::path target(loadUrl);
    const std::filesystem::path folder = std::filesystem::path(engine::Application::streamingAssetsPath()) / "Video";
    const std::string stem = target.stem().string();
    // The target comes from loadUrl, so it must lie directly in the Video folder of the streaming
    // assets. Both paths are normalized as text, which resolves ".." parts before the comparison;
    // a subfolder or another extension is refused.
    if (target.parent_path().lexically_normal() != folder.lexically_normal() || target.extension() != ".mp4" ||
        !IsSafeVideoName(stem, "VideoPlayerCtrl.CreatFile")) {
        log::ErrorAt("VideoPlayerCtrl.CreatFile",
                     "\"" + loadUrl + "\" is not a video of the streaming assets; refused");
        return false;
    }
    std::error_code ec;
    // Errors of these two steps are not examined one by one; if the file then cannot be opened,
    // the stream fails and the result is false.
    std::filesystem::create_directories(folder, ec);
    std::filesystem::remove(target, ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// --- ApplyToUITexture --------------------------------------------------------------------------

void ApplyToUITexture::LateUpdate() {
    VOR_HOOK(&ApplyToUITexture::LateUpdate, this);
    engine::MediaPlayer* player = mediaPlayer.get();
    engine::MediaPlayer::TextureProducer* producer = player != nullptr ? player->textureProducer() : nullptr;
    if (producer == nullptr) {
        return;
    }
    const bool resample = player->resample;
    const auto& outputs = player->frameResampler()->OutputTexture;
    // Hides where the frame comes from: the resampler's output list, with an index past its end
    // giving null, or the producer itself.
    auto textureAt = [&](int i) -> engine::Texture* {
        if (resample) {
            return i < static_cast<int>(outputs.size()) ? outputs[static_cast<std::size_t>(i)].get() : nullptr;
        }
        return producer->GetTexture(i);
    };
    // Until there is a first frame the widget keeps the texture it has.
    if (textureAt(0) == nullptr) {
        return;
    }
    const int count = resample ? 1 : producer->GetTextureCount();
    for (int i = 0; i < count; ++i) {
        ui::UITexture* widget = uiTexture.get();
        if (widget == nullptr) {
            return;
        }
        if (engine::Texture* texture = textureAt(i)) {
            widget->SetMainTexture(texture);
        }
        // Acts on a change only. Testing the wish alone would negate the scale in every frame;
        // this way a y of 1 becomes -1 once and stays so while the producer keeps asking for the
        // flip.
        if (producer->requiresVerticalFlip != isFilpY) {
            isFilpY = producer->requiresVerticalFlip;
            if (isFilpY) {
                engine::Vector3 scale = widget->transform()->localScale();
                scale.y = -scale.y;
                widget->transform()->SetLocalScale(scale);
            }
        }
    }
}

} // namespace vor
