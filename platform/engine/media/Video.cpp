/*
 * Simulates three video players on unscaled frame time: each playing Update adds the frame's delta
 * to a position and ends playback once that reaches the length found in one shared name table.
 * State changes come before callbacks, so a handler may restart or stop its player from inside the
 * call. MediaPlayer and VideoPlayer spend one Update announcing the first frame or the start
 * before the position moves.
 */
#include "platform/engine/media/Video.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Time.h"

#include <filesystem>
#include <map>

namespace vor::engine {

namespace {
// The transparent comparator lets find take a string_view without building a string. The table is
// created on first use.
std::map<std::string, float, std::less<>>& Lengths() {
    static std::map<std::string, float, std::less<>> lengths;
    return lengths;
}

bool IsWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}
} // namespace

void VideoClips::SetLength(std::string_view name, float seconds) {
    Lengths().insert_or_assign(std::string(name), seconds);
}

// An exact name wins; otherwise the first match in sorted name order is taken.
float VideoClips::Length(std::string_view name) {
    const auto it = Lengths().find(name);
    if (it != Lengths().end()) {
        return it->second;
    }
    // A path or URL ending in a known name.
    for (const auto& [known, seconds] : Lengths()) {
        // The size test keeps the index from wrapping below zero. With "intro.mp4" known,
        // "videos/intro.mp4" matches but "myintro.mp4" does not.
        if (name.size() > known.size() && name.ends_with(known) && name[name.size() - known.size() - 1] == '/') {
            return seconds;
        }
    }
    return kDefaultLength;
}

void VideoClips::Reset() {
    Lengths().clear();
}

// --- movie player ----------------------------------------------------------------------------

void MoviePlayer::SeekTo(float seconds) {
    m_position = seconds < 0.0f ? 0.0f : seconds;
}

void MoviePlayer::Play() {
    m_playing = true;
}

// Keeps the position, so a later Play goes on from there, unlike Unload, which rewinds.
void MoviePlayer::Stop() {
    m_playing = false;
}

void MoviePlayer::Unload() {
    m_playing = false;
    m_position = 0.0f;
    ++m_unloads;
}

void MoviePlayer::Update() {
    if (!m_playing) {
        return;
    }
    m_position += Time::unscaledDeltaTime();
    if (m_position < VideoClips::Length(fileName)) {
        return;
    }
    // The position stays at the end, so replaying from the start takes a SeekTo(0) or Unload
    // before Play.
    m_playing = false;
    if (onEndOfVideo) {
        auto end = onEndOfVideo; // the callback may clear or replace the slot
        end();
    }
}

// --- media player ----------------------------------------------------------------------------

Texture* MediaPlayer::TextureProducer::GetTexture(int index) const {
    return index >= 0 && index < GetTextureCount() ? textures[static_cast<std::size_t>(index)].get() : nullptr;
}

bool MediaPlayer::OpenVideoFromFile(std::string_view path, bool autoPlay) {
    CloseVideo();
    m_path = std::string(path);
    m_frame = std::make_unique<Texture2D>(16, 16, TextureFormat::RGBA32);
    // Producer and resampler refer to the same frame texture, which the player alone owns through
    // m_frame.
    m_producer.textures = {Ref<Texture>(m_frame.get())};
    m_resampler.OutputTexture = {Ref<Texture>(m_frame.get())};
    m_position = 0.0f;
    m_firstFrame = false;
    m_playing = autoPlay;
    return true;
}

void MediaPlayer::CloseVideo() {
    if (m_path.empty()) {
        return;
    }
    m_playing = false;
    m_path.clear();
    // Both lists drop their references before the texture itself is destroyed.
    m_producer.textures.clear();
    m_resampler.OutputTexture.clear();
    m_frame.reset();
}

// Ids count up from 1 and are not reused, so removing with an old id cannot hit a newer listener.
int MediaPlayer::AddListener(Handler handler) {
    m_listeners.push_back({m_nextId, std::move(handler)});
    return m_nextId++;
}

void MediaPlayer::RemoveListener(int id) {
    std::erase_if(m_listeners, [id](const Listener& l) { return l.id == id; });
}

void MediaPlayer::RemoveAllListeners() {
    m_listeners.clear();
}

// Because a copy is walked, a listener removed during an event still receives that event, and one
// added waits for the next.
void MediaPlayer::Raise(EventType type, int error) {
    const std::vector<Listener> listeners = m_listeners; // handlers may change the list
    for (const Listener& l : listeners) {
        if (l.handler) {
            l.handler(this, type, error);
        }
    }
}

void MediaPlayer::Update() {
    if (!m_playing) {
        return;
    }
    if (!m_firstFrame) {
        // Set before raising: a handler that opens another video resets this flag, and a later
        // write here would suppress the new video's first-frame event.
        m_firstFrame = true;
        Raise(EventType::FirstFrameReady);
        return;
    }
    m_position += Time::unscaledDeltaTime();
    if (m_position >= VideoClips::Length(m_path)) {
        m_playing = false;
        Raise(EventType::FinishedPlaying);
    }
}

// --- engine video player ---------------------------------------------------------------------

bool VideoPlayer::Prepare() {
    std::error_code ec;
    const std::string path = url.starts_with("file://") ? url.substr(7) : url;
    // Web addresses pass on their prefix alone. The error_code overload makes a failed file check
    // return false instead of throwing.
    if (url.empty() || (!IsWebAddress(url) && !std::filesystem::is_regular_file(path, ec))) {
        return false;
    }
    m_state = State::Preparing;
    m_position = 0.0f;
    m_startedSent = false;
    return true;
}

// A call before preparation has finished is ignored, not queued, so callers play from
// prepareCompleted or once isPrepared() is true.
void VideoPlayer::Play() {
    if (m_state == State::Prepared || m_state == State::Playing) {
        m_state = State::Playing;
    }
}

void VideoPlayer::Stop() {
    m_state = State::Idle;
    m_position = 0.0f;
    m_startedSent = false;
}

void VideoPlayer::Update() {
    switch (m_state) {
    case State::Idle:
    case State::Prepared:
        return;
    case State::Preparing: {
        m_state = State::Prepared;
        if (prepareCompleted) {
            prepareCompleted(this);
        }
        return;
    }
    case State::Playing:
        if (!m_startedSent) {
            m_startedSent = true;
            if (started) {
                started(this);
            }
            return;
        }
        m_position += Time::unscaledDeltaTime();
        if (m_position >= VideoClips::Length(url)) {
            m_position = 0.0f;
            // m_startedSent stays set, so playing again from here raises no second started event
            // until Prepare or Stop clears it.
            m_state = State::Prepared; // no looping: it stops at the end
            if (loopPointReached) {
                loopPointReached(this);
            }
        }
        return;
    }
}

} // namespace vor::engine
