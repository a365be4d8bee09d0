/*
 * Turns the client's callbacks into a status, a progress value and events, and stores the body as
 * a file, text or picture bytes. OnResponse prepares the store, OnData sends blocks through
 * DoFlush to the subclass's Flush, and End publishes the result. With a known length the last
 * expected byte ends the response; without one, OnBodyEnd does. Failures go through OnError, which
 * releases the store through DoClose.
 */
#include "net/http/HttpClientResponse.h"

#include "platform/engine/rendering/ImageConversion.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace vor::NsHttpClient {

HttpClientResponse::HttpClientResponse(int bufSize) : m_BufSize(std::max(bufSize, 0)) {}

bool HttpClientResponse::IsEnd() const {
    VOR_HOOK(&HttpClientResponse::IsEnd, this);
    // One load, so that all comparisons judge the same status even if another thread changes it.
    // hsNone does not count as ended.
    const HttpListenerStatus s = m_Status.load();
    return s != HttpListenerStatus::hsDoing && s != HttpListenerStatus::hsWating && s != HttpListenerStatus::hsNone;
}

void HttpClientResponse::OnStart() {
    VOR_HOOK(&HttpClientResponse::OnStart, this);
    m_DownProcess = 0.0f;
    m_ReadBytes = 0;
    m_MaxReadBytes = -1;
    m_Status = HttpListenerStatus::hsWating;
}

void HttpClientResponse::OnEnd() {
    VOR_HOOK(&HttpClientResponse::OnEnd, this);
    m_DownProcess = 1.0f;
    // End runs before the event so that a handler can already read the finished text or picture.
    End();
    if (OnEndEvt) {
        OnEndEvt(*this);
    }
    // Set last: whoever sees hsDone from another thread finds the result published and the handler
    // finished.
    m_Status = HttpListenerStatus::hsDone;
}

void HttpClientResponse::OnError(int status) {
    VOR_HOOK(&HttpClientResponse::OnError, this, status);
    // Set before the event, so the handler sees an ended response and the client drops later
    // errors.
    m_Status = HttpListenerStatus::hsError;
    if (OnErrorEvt) {
        OnErrorEvt(*this, status);
    }
    DoClose();
}

void HttpClientResponse::OnClose() {
    VOR_HOOK_AS(void(HttpClientResponse::*)(), &HttpClientResponse::OnClose, this);
    // This replaces hsDone and hsError too, so the outcome cannot be read from the status after a
    // close.
    m_Status = HttpListenerStatus::hsNone;
    DoClose();
}

void HttpClientResponse::DoClose() {
    m_Client = nullptr;
}

bool HttpClientResponse::OnResponse(const HttpReply& rep, HttpClient& client) {
    VOR_HOOK(&HttpClientResponse::OnResponse, this, rep, client);
    m_Client = &client;
    m_Status = HttpListenerStatus::hsDoing;
    m_MaxReadBytes = rep.contentLength;
    // A declared length over the limit is refused before any byte is stored. An unknown length,
    // -1, passes here and is checked block by block in Flush.
    if (m_InMemory && rep.contentLength > s_MaxMemoryBytes.load()) {
        log::Error("HttpClientResponse.OnResponse: the body is larger than the memory limit");
        OnError(-1);
        return false;
    }
    if (!Begin(rep)) {
        OnError(-1);
        return false;
    }
    // An empty body brings no OnData call, so the response ends here and OnBodyEnd later finds
    // nothing to do.
    if (rep.contentLength == 0) {
        OnEnd();
        DoClose();
    }
    return true;
}

bool HttpClientResponse::OnData(std::span<const uint8_t> bytes) {
    VOR_HOOK(&HttpClientResponse::OnData, this, bytes);
    // An empty block is skipped while the response runs; after its end the answer is false, which
    // stops the transfer.
    if (IsEnd() || bytes.empty()) {
        return !IsEnd();
    }
    // DoFlush adds the block to m_ReadBytes itself, so the counter is raised afterwards. With 600
    // of 1000 bytes read, a block of 200 gives 800; raising the counter first would give 1000 and
    // end the response early.
    if (!DoFlush(bytes)) {
        return false;
    }
    const int64_t total =
        m_ReadBytes.fetch_add(static_cast<int64_t>(bytes.size())) + static_cast<int64_t>(bytes.size());
    const int64_t length = m_MaxReadBytes.load();
    if (length >= 0 && total >= length) {
        DoClose();
    }
    return true;
}

void HttpClientResponse::OnBodyEnd(bool complete) {
    VOR_HOOK(&HttpClientResponse::OnBodyEnd, this, complete);
    if (IsEnd()) {
        return;
    }
    // Without a length, the end of a complete transfer is the end of the body, and the empty flush
    // triggers the normal ending. With a length, a full body has already ended in OnData, so
    // arriving here means that bytes are missing.
    if (complete && m_MaxReadBytes.load() < 0) {
        DoFlush({});
        DoClose();
        return;
    }
    OnError(-1); // a failed read, or a body shorter than its length
}

bool HttpClientResponse::DoFlush(std::span<const uint8_t> bytes) {
    VOR_HOOK(&HttpClientResponse::DoFlush, this, bytes);
    const int64_t read = static_cast<int64_t>(bytes.size());
    const int64_t length = m_MaxReadBytes.load();
    bool done;
    float progress;
    if (length < 0) {
        // Only the empty call from OnBodyEnd finishes a body of unknown length; its progress stays
        // at 0 until then.
        done = read == 0;
        progress = done ? 1.0f : 0.0f;
    } else {
        const int64_t total = m_ReadBytes.load() + read;
        done = total >= length;
        // 600 of 1000 bytes gives 0.6. The division is done in double because float cannot hold
        // large byte counts exactly.
        progress = done ? 1.0f : static_cast<float>(static_cast<double>(total) / static_cast<double>(length));
    }
    m_DownProcess = progress;
    // The block is stored before OnEnd, or the published result would lack its last bytes.
    if (read > 0 && !Flush(bytes)) {
        OnError(-1);
        return false;
    }
    if (done) {
        OnEnd();
    }
    // For the last block this event follows OnEndEvt. The count includes the current block, which
    // m_ReadBytes does not yet hold.
    if (OnReadEvt) {
        OnReadEvt(*this, m_ReadBytes.load() + read);
    }
    return true;
}

// ---- file

HttpClientFileStream::HttpClientFileStream(std::string fileName, int64_t process, int bufSize)
    : HttpClientResponse(bufSize), m_WriteFileName(std::move(fileName)), m_Process(std::max<int64_t>(process, 0)) {}

HttpClientFileStream::~HttpClientFileStream() {
    // CloseFile clears the handle, so running it again after DoClose closes nothing twice.
    CloseFile();
}

int64_t HttpClientFileStream::StartPos() const {
    VOR_HOOK(&HttpClientFileStream::StartPos, this);
    std::lock_guard lock(m_StreamLock);
    return m_Process;
}

std::string HttpClientFileStream::WriteFileName() const {
    VOR_HOOK(&HttpClientFileStream::WriteFileName, this);
    std::lock_guard lock(m_StreamLock);
    return m_WriteFileName;
}

bool HttpClientFileStream::Begin(const HttpReply& rep) {
    VOR_HOOK(&HttpClientFileStream::Begin, this, rep);
    std::lock_guard lock(m_StreamLock);
    // The server sent the whole resource instead of the asked range: start the file over.
    m_Process = rep.startOffset;
    // The file is opened by the first Flush, so a reply that brings no bytes leaves an existing
    // file untouched.
    m_Opened = false;
    return true;
}

bool HttpClientFileStream::Flush(std::span<const uint8_t> bytes) {
    VOR_HOOK(&HttpClientFileStream::Flush, this, bytes);
    std::lock_guard lock(m_StreamLock);
    // Without a file name the bytes are dropped, but counting, progress and events go on.
    if (m_WriteFileName.empty()) {
        return true;
    }
    if (!m_Opened) {
        if (m_Stream != nullptr) {
            std::fclose(m_Stream);
            m_Stream = nullptr;
        }
        // "r+b" keeps what is already on disk, where "wb" would empty the file. With a start of
        // 1000 the first 1000 bytes stay and writing goes on behind them.
        if (m_Process > 0) {
            m_Stream = std::fopen(m_WriteFileName.c_str(), "r+b");
            if (m_Stream == nullptr) {
                m_Stream = std::fopen(m_WriteFileName.c_str(), "w+b");
            }
        } else {
            m_Stream = std::fopen(m_WriteFileName.c_str(), "wb");
        }
        if (m_Stream == nullptr || fseeko(m_Stream, static_cast<off_t>(m_Process), SEEK_SET) != 0) {
            log::Error("HttpClientFileStream.Flush: cannot open " + m_WriteFileName);
            return false;
        }
        m_Opened = true;
    }
    // Flushing every block lets an OnEndEvt handler read the whole file by name, although DoClose
    // comes later. A short write, as on a full disk, makes DoFlush report an error.
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_Stream) != bytes.size() || std::fflush(m_Stream) != 0) {
        log::Error("HttpClientFileStream.Flush: cannot write " + m_WriteFileName);
        return false;
    }
    return true;
}

void HttpClientFileStream::DoClose() {
    VOR_HOOK(&HttpClientFileStream::DoClose, this);
    HttpClientResponse::DoClose();
    CloseFile();
}

void HttpClientFileStream::CloseFile() {
    VOR_HOOK(&HttpClientFileStream::CloseFile, this);
    std::lock_guard lock(m_StreamLock);
    if (m_Stream != nullptr) {
        std::fclose(m_Stream);
        m_Stream = nullptr;
    }
    m_Opened = false;
}

// ---- text

HttpClientStrResponse::HttpClientStrResponse(int bufSize) : HttpClientResponse(bufSize) {
    m_InMemory = true;
}

std::string HttpClientStrResponse::Txt() const {
    VOR_HOOK(&HttpClientStrResponse::Txt, this);
    std::lock_guard lock(m_TxtLock);
    return m_Txt;
}

bool HttpClientStrResponse::Flush(std::span<const uint8_t> bytes) {
    VOR_HOOK(&HttpClientStrResponse::Flush, this, bytes);
    std::lock_guard lock(m_TxtLock);
    // Checked before appending, so the buffer does not grow past the limit. With a limit of 1000
    // and 800 held, a block of 200 still fits and 201 is refused.
    if (static_cast<int64_t>(m_Stream.size() + bytes.size()) > s_MaxMemoryBytes.load()) {
        log::Error("HttpClientStrResponse.Flush: the body is larger than the memory limit");
        return false;
    }
    m_Stream.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

void HttpClientStrResponse::End() {
    VOR_HOOK(&HttpClientStrResponse::End, this);
    std::lock_guard lock(m_TxtLock);
    // Txt() changes only here, so readers do not see a half-received text. A moved-from string has
    // unspecified content, hence the clear.
    m_Txt = std::move(m_Stream);
    m_Stream.clear();
}

void HttpClientStrResponse::DoClose() {
    VOR_HOOK(&HttpClientStrResponse::DoClose, this);
    HttpClientResponse::DoClose();
    std::lock_guard lock(m_TxtLock);
    // Drops the partial body of a failed transfer; a text that End has published stays readable.
    m_Stream.clear();
}

// ---- picture

HttpClientPicResponse::HttpClientPicResponse(int width, int height, bool isCanRead, int bufSize)
    : HttpClientResponse(bufSize), m_Width(width), m_Height(height), m_CanRead(isCanRead) {
    m_InMemory = true;
}

bool HttpClientPicResponse::Flush(std::span<const uint8_t> bytes) {
    VOR_HOOK(&HttpClientPicResponse::Flush, this, bytes);
    std::lock_guard lock(m_Lock);
    // This is the check that bounds a picture whose reply gave no length.
    if (static_cast<int64_t>(m_Stream.size() + bytes.size()) > s_MaxMemoryBytes.load()) {
        log::Error("HttpClientPicResponse.Flush: the body is larger than the memory limit");
        return false;
    }
    m_Stream.insert(m_Stream.end(), bytes.begin(), bytes.end());
    return true;
}

void HttpClientPicResponse::End() {
    VOR_HOOK(&HttpClientPicResponse::End, this);
    std::lock_guard lock(m_Lock);
    // m_PicBuf is replaced only by a complete body, so it survives DoClose.
    m_PicBuf = std::move(m_Stream);
    m_Stream.clear();
}

void HttpClientPicResponse::DoClose() {
    VOR_HOOK(&HttpClientPicResponse::DoClose, this);
    HttpClientResponse::DoClose();
    std::lock_guard lock(m_Lock);
    m_Stream.clear();
}

std::vector<uint8_t> HttpClientPicResponse::PicBuf() const {
    VOR_HOOK(&HttpClientPicResponse::PicBuf, this);
    std::lock_guard lock(m_Lock);
    return m_PicBuf;
}

std::shared_ptr<engine::Texture2D> HttpClientPicResponse::GeneratorTexture() const {
    VOR_HOOK(&HttpClientPicResponse::GeneratorTexture, this);
    // Held through the decoding, so that End on the worker thread cannot replace m_PicBuf
    // meanwhile.
    std::lock_guard lock(m_Lock);
    // Before a picture has arrived m_PicBuf is empty, and the caller gets null just as for a size
    // below 1.
    if (m_Width < 1 || m_Height < 1 || m_PicBuf.empty()) {
        return nullptr;
    }
    (void)m_CanRead; // the headless engine keeps no pixel copy to make unreadable
    auto texture = std::make_shared<engine::Texture2D>(m_Width, m_Height, engine::TextureFormat::ARGB32);
    // The decoder gives the texture the picture's own size.
    std::string error;
    if (!engine::ImageConversion::LoadImage(*texture, m_PicBuf, error)) {
        log::Error("HttpClientPicResponse.GeneratorTexture : " + error);
        return nullptr;
    }
    return texture;
}

} // namespace vor::NsHttpClient
