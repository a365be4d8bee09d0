// Download throughput of a loopback transfer into a file response, by receive buffer size,
// and the cost of the per-frame poll with 50 running clients (time and heap allocations).

#include "core/time/TimerMgr.h"
#include "net/http/HttpClient.h"
#include "net/http/HttpClientResponse.h"
#include "net/http/HttpHelper.h"
#include "tests/support/AllocationCounter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace vor::NsHttpClient;

constexpr std::size_t kBody = 64u << 20;

// Answers every connection with the same large body, or holds it open without a word.
class BenchServer {
public:
    explicit BenchServer(bool silent) : m_silent(silent) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(m_listen, 128);
        // The port is left 0 in the zeroed address, so the kernel picks a free one; getsockname
        // reads it back for Url.
        socklen_t len = sizeof(addr);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_body = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBody) + "\r\nConnection: close\r\n\r\n";
        m_body.append(kBody, 'x');
        // Started last, because the threads use the listening socket and m_body; the body is not
        // changed after this point, so the workers share it without a lock.
        m_thread = std::thread([this] { Run(); });
    }
    ~BenchServer() {
        m_stop = true;
        // The accept thread is joined before the workers: it alone adds to m_workers, so after
        // this join the vector can be walked without a lock.
        m_thread.join();
        for (std::thread& t : m_workers) {
            t.join();
        }
        ::close(m_listen);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/big"; }

private:
    void Run() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            // The 10 ms timeout brings the loop back to m_stop when nobody connects; waiting in
            // accept instead would hold up the join in the destructor.
            if (::poll(&p, 1, 10) <= 0) {
                continue;
            }
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd >= 0) {
                m_workers.emplace_back([this, fd] { Serve(fd); });
            }
        }
    }
    void Serve(int fd) {
        char buffer[4096];
        (void)::recv(fd, buffer, sizeof(buffer), 0);
        if (m_silent) {
            while (!m_stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        } else {
            std::size_t sent = 0;
            while (sent < m_body.size() && !m_stop) {
                // A call may take only part of the body, hence the running offset; MSG_NOSIGNAL
                // turns a client that has gone into an error return instead of a SIGPIPE, which
                // would by default end the process.
                const ssize_t n = ::send(fd, m_body.data() + sent, m_body.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) {
                    break;
                }
                sent += static_cast<std::size_t>(n);
            }
        }
        ::close(fd);
    }

    bool m_silent;
    int m_listen = -1;
    uint16_t m_port = 0;
    std::string m_body;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<std::thread> m_workers;
};

void BM_DownloadToFile(benchmark::State& state) {
    const int bufSize = static_cast<int>(state.range(0));
    BenchServer server(false);
    const std::string path = (std::filesystem::path(VOR_BENCH_FILES) / "bench_download.bin").string();
    for (auto _ : state) {
        HttpClientFileStream response(path, 0, bufSize);
        HttpClient client(server.Url(), &response, 30.0f, 30.0f);
        // The benchmark thread drives the timer by hand, 0.001 per turn whatever time has really
        // passed. The sleep lasts at least 200 microseconds, so the end of a transfer can be
        // noticed that much late.
        while (!response.IsEnd()) {
            vor::TimerMgr::Instance().UnScaleTick(0.001f);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // The wait ends on IsEnd alone, so the status is checked before the pass may count as 64
        // MiB delivered.
        if (response.Status() != HttpListenerStatus::hsDone) {
            state.SkipWithError("download failed");
            break;
        }
        client.Close();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBody));
    std::filesystem::remove(path);
}
// The sizes run 4096, 16384, 65536, 262144 and 1048576 bytes. Real time is used because this
// thread mostly sleeps, and its CPU time would make the throughput look far too high.
BENCHMARK(BM_DownloadToFile)->RangeMultiplier(4)->Range(4 << 10, 1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PollFiftyClients(benchmark::State& state) {
    BenchServer server(true);
    std::vector<std::unique_ptr<HttpClientStrResponse>> responses;
    long processed = 0;
    for (int i = 0; i < 50; ++i) {
        // Each response has its own heap allocation, so the raw pointer given to OpenUrl stays
        // valid when the vector grows and moves its elements.
        responses.push_back(std::make_unique<HttpClientStrResponse>(4096));
        HttpHelper::OpenUrl(server.Url(), responses.back().get(), nullptr, [&processed](HttpClient&) { ++processed; },
                            1000.0f, 1000.0f);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // every request is out
    // Taken after the clients are opened, so their setup is left out; the counter below is the
    // total over the whole loop, not per poll.
    const long before = vor::test::allocations::ThisThread();
    for (auto _ : state) {
        HttpHelper::Poll();
    }
    state.counters["allocations"] = static_cast<double>(vor::test::allocations::ThisThread() - before);
    state.counters["running"] = HttpHelper::RunCount();
    benchmark::DoNotOptimize(processed);
    // Called while responses and processed still exist, since the requests were given pointers and
    // references to them.
    HttpHelper::Reset();
}
BENCHMARK(BM_PollFiftyClients)->Unit(benchmark::kMicrosecond);

} // namespace
