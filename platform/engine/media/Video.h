#pragma once
// Video players as data, each recording what it would show. A headless clip "plays" for its
// length of unscaled engine time (VideoClips, 3 s unless set), then ends:
//   MoviePlayer  - a movie package's player: a file name, seek, play, stop, unload and an
//                  end-of-video callback slot;
//   MediaPlayer  - a media package's player: opens a file under the streaming assets with
//                  auto-play, closes it, raises first-frame-ready and finished-playing to its
//                  listeners, and exposes a texture producer and a frame resampler;
//   VideoPlayer  - the engine's player: a URL, prepare, play, stop, a render-texture target and
//                  the loop-point, started, prepare-completed and error events.

#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vor::engine {

class AudioSource;

class VideoClips {
public:
    static constexpr float kDefaultLength = 3.0f;
    // The length of the clip named by a file name, path or URL.
    static void SetLength(std::string_view name, float seconds);
    static float Length(std::string_view name);
    static void Reset();
};

class MoviePlayer : public MonoBehaviour {
public:
    std::string fileName;
    std::function<void()> onEndOfVideo;

    void SeekTo(float seconds);
    void Play();
    void Stop();
    void Unload();
    bool isPlaying() const { return m_playing; }
    float position() const { return m_position; }
    int unloadCount() const { return m_unloads; }

protected:
    void Update() override;

private:
    float m_position = 0.0f;
    bool m_playing = false;
    int m_unloads = 0;
};

class MediaPlayer : public MonoBehaviour {
public:
    enum class EventType { ReadyToPlay = 0, Started = 1, FirstFrameReady = 2, FinishedPlaying = 3, Closing = 4,
                           Error = 5 };
    using Handler = std::function<void(MediaPlayer*, EventType, int errorCode)>;

    // What the player decodes into: its textures and whether they come out upside down.
    struct TextureProducer {
        std::vector<Ref<Texture>> textures;
        bool requiresVerticalFlip = false;
        int GetTextureCount() const { return static_cast<int>(textures.size()); }
        Texture* GetTexture(int index) const;
    };
    struct FrameResampler {
        std::vector<Ref<Texture>> OutputTexture;
    };

    bool resample = false;

    // `path` is relative to the streaming assets.
    bool OpenVideoFromFile(std::string_view path, bool autoPlay);
    void CloseVideo();
    const std::string& openedPath() const { return m_path; }
    bool isPlaying() const { return m_playing; }

    int AddListener(Handler handler);
    void RemoveListener(int id);
    void RemoveAllListeners();
    std::size_t listenerCount() const { return m_listeners.size(); }

    // Null until a video is open.
    TextureProducer* textureProducer() { return m_path.empty() ? nullptr : &m_producer; }
    FrameResampler* frameResampler() { return &m_resampler; }

protected:
    void Update() override;

private:
    void Raise(EventType type, int error = 0);
    std::string m_path;
    bool m_playing = false;
    bool m_firstFrame = false;
    float m_position = 0.0f;
    TextureProducer m_producer;
    FrameResampler m_resampler;
    std::unique_ptr<Texture2D> m_frame;
    struct Listener {
        int id;
        Handler handler;
    };
    std::vector<Listener> m_listeners;
    int m_nextId = 1;
};

class VideoPlayer : public MonoBehaviour {
public:
    enum class VideoSource { VideoClip = 0, Url = 1 };
    enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2 };
    using Event = std::function<void(VideoPlayer*)>;

    VideoSource source = VideoSource::VideoClip;
    bool playOnAwake = true;
    bool waitForFirstFrame = true;
    std::string url;
    Ref<RenderTexture> targetTexture;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;
    int controlledAudioTrackCount = 0;
    Ref<AudioSource> targetAudioSource;

    Event loopPointReached, started, prepareCompleted;
    std::function<void(VideoPlayer*, const std::string&)> errorReceived;

    // Starts preparing `url` (prepareCompleted on a later frame); false, starting nothing, for
    // a URL that is neither a web address nor an existing file. errorReceived is for the
    // players that decode; the headless one never raises it.
    bool Prepare();
    void Play();
    void Stop();
    bool isPrepared() const { return m_state == State::Prepared || m_state == State::Playing; }
    bool isPlaying() const { return m_state == State::Playing; }

protected:
    void Update() override;

private:
    enum class State { Idle, Preparing, Prepared, Playing };
    State m_state = State::Idle;
    bool m_startedSent = false;
    float m_position = 0.0f;
};

} // namespace vor::engine
