#pragma once
// What a download is read into: the base keeps the status, the progress and the callbacks;
// the three forms keep the body in a file, as text or as picture bytes.

#include "net/http/HttpClient.h"

#include <any>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vor::engine {
class Texture2D;
}

namespace vor::NsHttpClient {

class HttpClientResponse : public IHttpClientListener {
public:
    // Text and picture bodies are held in memory: a body above this many bytes is an error.
    static inline std::atomic<int64_t> s_MaxMemoryBytes{64ll * 1024 * 1024};
    static constexpr int _cReadTimeOut = 10000; // milliseconds without a byte

    explicit HttpClientResponse(int bufSize);
    ~HttpClientResponse() override = default;

    void OnStart() override;
    void OnClose() override;
    void OnError(int status) override;
    bool OnResponse(const HttpReply& rep, HttpClient& client) override;
    bool OnData(std::span<const uint8_t> bytes) override;
    void OnBodyEnd(bool complete) override;
    void OnEnd() override;
    HttpListenerStatus Status() const override { return m_Status.load(); }
    bool IsEnd() const override;

    void Close() { OnClose(); }
    float DownProcess() const { return m_DownProcess.load(); }
    int64_t ReadBytes() const { return m_ReadBytes.load(); }
    int64_t MaxReadBytes() const { return m_MaxReadBytes.load(); }
    bool IsIngoreMaxReadBytes() const { return m_MaxReadBytes.load() < 0; }
    int ReceiveBufferSize() const override { return m_BufSize; }

    // May run on the worker thread.
    std::function<void(HttpClientResponse&, int64_t)> OnReadEvt;
    std::function<void(HttpClientResponse&, int)> OnErrorEvt;
    std::function<void(HttpClientResponse&)> OnEndEvt;
    std::any UserData;

protected:
    virtual void DoClose();
    virtual void End() {}
    // Keeps the next body bytes; false fails the download.
    virtual bool Flush(std::span<const uint8_t> bytes) = 0;
    // The accepted reply, before any byte; false fails the download.
    virtual bool Begin(const HttpReply&) { return true; }

    bool m_InMemory = false; // the body is collected in memory, so it is size-limited

private:
    bool DoFlush(std::span<const uint8_t> bytes);

    std::atomic<HttpListenerStatus> m_Status{HttpListenerStatus::hsNone};
    std::atomic<float> m_DownProcess{0.0f};
    std::atomic<int64_t> m_ReadBytes{0};
    std::atomic<int64_t> m_MaxReadBytes{-1};
    HttpClient* m_Client = nullptr;
    int m_BufSize;
};

// The body written to a file, from `process` on when resuming.
class HttpClientFileStream : public HttpClientResponse {
public:
    HttpClientFileStream(std::string fileName, int64_t process, int bufSize);
    ~HttpClientFileStream() override;

    int64_t StartPos() const;
    std::string WriteFileName() const;

protected:
    void DoClose() override;
    bool Flush(std::span<const uint8_t> bytes) override;
    bool Begin(const HttpReply& rep) override;

private:
    void CloseFile();

    mutable std::mutex m_StreamLock;
    std::string m_WriteFileName;
    std::FILE* m_Stream = nullptr;
    int64_t m_Process;
    bool m_Opened = false;
};

// The body as UTF-8 text.
class HttpClientStrResponse : public HttpClientResponse {
public:
    explicit HttpClientStrResponse(int bufSize);
    std::string Txt() const;

protected:
    void DoClose() override;
    void End() override;
    bool Flush(std::span<const uint8_t> bytes) override;

private:
    mutable std::mutex m_TxtLock;
    std::string m_Txt;
    std::string m_Stream;
};

// The body as image bytes, turned into a texture on the main thread.
class HttpClientPicResponse : public HttpClientResponse {
public:
    HttpClientPicResponse(int width, int height, bool isCanRead, int bufSize);
    // The picture decoded into a texture when a size was asked and bytes came; none when the
    // bytes are no picture the engine reads. Main thread.
    std::shared_ptr<engine::Texture2D> GeneratorTexture() const;
    std::vector<uint8_t> PicBuf() const;

protected:
    void DoClose() override;
    void End() override;
    bool Flush(std::span<const uint8_t> bytes) override;

private:
    int m_Width;
    int m_Height;
    bool m_CanRead;
    mutable std::mutex m_Lock;
    std::vector<uint8_t> m_Stream;
    std::vector<uint8_t> m_PicBuf;
};

} // namespace vor::NsHttpClient
