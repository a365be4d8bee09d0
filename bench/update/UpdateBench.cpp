// The resource update's heavy paths against their references, in one run:
//   - a 200 MiB archive downloaded from loopback (HTTP, MD5, write), against MD5 alone over it;
//   - a 10,000-archive list answer read and checked, against nlohmann-json parsing the same text;
//   - unpacking a 50 MiB archive through the update's zip tool, against the wrapper's own extraction.
#include "core/files/ZipTool.h"
#include "core/time/CoroutineManager.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "shell/host/AppConst.h"
#include "update/GUDownList.h"
#include "update/GUManager.h"
#include "update/GURequestListState.h"
#include "update/GUTool.h"
#include "update/GUZipTool.h"

#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <zip.h>

namespace {
namespace fs = std::filesystem;

// Builds the answer once and returns the same string to both list benchmarks, so their times
// compare over identical input. `size` and `len` are numbers written as strings, while `type` is a
// plain number.
const std::string& ListText() {
    static const std::string text = [] {
        std::string t = R"({"result":0,"version":"12","size":"123456","clientPakeageUrl":"http://x/app",)"
                        R"("updateType":"0","noticeFileUrl":"notice.zip","datas":[)";
        for (int i = 0; i < 10000; ++i) {
            // The comma goes before each entry except the first, which leaves no trailing comma to
            // break the JSON. Entry 42 reads name "res/pack_42.zip" and len "100042".
            t += (i ? "," : "");
            t += R"({"name":"res/pack_)" + std::to_string(i) +
                 R"(.zip","type":1,"md5Code":"0123456789abcdef0123456789abcdef","len":")" + std::to_string(100000 + i) +
                 "\"}";
        }
        return t + "]}";
    }();
    return text;
}

void BM_ListReference_JsonParse(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(ListText()));
    }
}
BENCHMARK(BM_ListReference_JsonParse)->Unit(benchmark::kMillisecond);

void BM_List_ParseAnswer(benchmark::State& state) {
    vor::GURequestListState list;
    for (auto _ : state) {
        auto parsed = list.ParseAnswer(ListText());
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_List_ParseAnswer)->Unit(benchmark::kMillisecond);

// Only names the folder and registers its removal; creating it is left to the callers. The process
// id in the name keeps two runs at the same time apart.
fs::path Scratch() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("vor-bench-update-" + std::to_string(::getpid()));
        // The handler builds the path again because atexit takes a plain function, which cannot
        // capture, and because `dir` is already destroyed when it runs: `dir` finishes
        // construction after this registration, and exit works in reverse order. The error code
        // keeps a failed removal from throwing during exit.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("vor-bench-update-" + std::to_string(::getpid())), ec);
        });
        return d;
    }();
    return dir;
}

const std::string& Archive() {
    static const std::string path = [] {
        fs::create_directories(Scratch());
        const std::string p = (Scratch() / "big.zip").string();
        // A fixed seed gives the same archive contents in each run, so results can be compared
        // between runs.
        std::mt19937 random(7);
        // libzip does not copy these buffers; it reads them in zip_close, so they must outlive the
        // loop. Growing the vector moves the strings, but text of 1 MiB lives on the heap and its
        // address stays the same.
        static std::vector<std::string> bodies;
        zip_t* archive = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (int i = 0; i < 50; ++i) {
            std::string body(1 << 20, '\0');
            // One byte in four gets a value from 0 to 15 and the rest stay zero. That is 262,144
            // random half-bytes, or about 128 KiB of real content, in each 1 MiB body.
            for (std::size_t j = 0; j < body.size(); j += 4) {
                body[j] = static_cast<char>(random() % 16); // compressible, not trivially
            }
            bodies.push_back(std::move(body));
            zip_source_t* source = zip_source_buffer(archive, bodies.back().data(), bodies.back().size(), 0);
            zip_file_add(archive, ("d/f" + std::to_string(i) + ".bin").c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        // The bodies are compressed and written here, not in zip_file_add.
        zip_close(archive);
        return p;
    }();
    return path;
}

void BM_UnzipReference_Wrapper(benchmark::State& state) {
    Archive(); // made once, outside the timing
    for (auto _ : state) {
        const std::string out = (Scratch() / "ref/").string();
        fs::create_directories(out);
        benchmark::DoNotOptimize(vor::ZipTool::UnZipFile(Archive(), out, true));
    }
    // Counts unpacked bytes, 50 entries of 1 MiB, not the smaller archive size. Change it together
    // with the entry count in Archive.
    state.SetBytesProcessed(state.iterations() * (50ll << 20));
}
BENCHMARK(BM_UnzipReference_Wrapper)->Unit(benchmark::kMillisecond);

void BM_Unzip_GUZipTool(benchmark::State& state) {
    Archive();
    for (auto _ : state) {
        // Unpacks into a folder of its own, apart from the wrapper's "ref/", so neither benchmark
        // meets the other's output.
        benchmark::DoNotOptimize(vor::GUZipTool::UnZipFile(Archive(), (Scratch() / "gu").string()));
    }
    state.SetBytesProcessed(state.iterations() * (50ll << 20));
}
BENCHMARK(BM_Unzip_GUZipTool)->Unit(benchmark::kMillisecond);

// Serves one body to every GET on loopback.
class BodyServer {
public:
    // Keeps a reference to the body, not a copy, so the string must outlive the server. The port
    // in the zeroed address is 0, which lets the system pick a free one; getsockname then reads it
    // back. The thread starts last, when the socket is already listening.
    explicit BodyServer(const std::string& body) : m_body(body) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(m_listen, 4);
        socklen_t len = sizeof(addr);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~BodyServer() {
        // The order matters: raise the flag, wait for the thread, then close the socket, so Run
        // does not poll a closed descriptor.
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    int port = 0;

private:
    // Handles one connection at a time, and a client being served is finished before the stop flag
    // is looked at again.
    void Run() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            // The 10 ms limit bounds how long an idle server takes to notice the stop flag.
            if (::poll(&p, 1, 10) <= 0) {
                continue;
            }
            const int client = ::accept(m_listen, nullptr, nullptr);
            char buffer[4096];
            std::string head;
            // Headers may arrive in several pieces, so it reads on until the blank line that ends
            // them. The request itself is not examined. If the client closes early the loop ends,
            // and the answer is still attempted.
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
                if (n <= 0) {
                    break;
                }
                head.append(buffer, static_cast<std::size_t>(n));
            }
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_body.size()) + "\r\nConnection: close\r\n\r\n";
            Send(client, answer.data(), answer.size());
            Send(client, m_body.data(), m_body.size());
            ::close(client);
        }
    }
    // send may take just part of the data, so this repeats from where it stopped. An error ends it
    // without a report, and the client then sees a short body.
    static void Send(int client, const char* data, std::size_t size) {
        while (size > 0) {
            // With MSG_NOSIGNAL a client that has hung up gives an error here instead of a SIGPIPE
            // that would end the process.
            const ssize_t n = ::send(client, data, size, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }
    const std::string& m_body;
    int m_listen = -1;
    // Atomic because the destructor writes it on one thread while Run reads it on another.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

const std::string& BigBody() {
    static const std::string body = [] {
        std::string b(200u << 20, '\0');
        std::mt19937 random(3);
        for (std::size_t i = 0; i < b.size(); i += 64) {
            b[i] = static_cast<char>(random());
        }
        return b;
    }();
    return body;
}

void BM_DownloadReference_Md5(benchmark::State& state) {
    // Fetched before the loop so that building the 200 MiB is not timed.
    const std::string& body = BigBody();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            vor::GUTool::md5Bytes(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size())));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_DownloadReference_Md5)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Download_HttpMd5Write(benchmark::State& state) {
    const std::string& body = BigBody();
    const std::string md5 =
        vor::GUTool::md5Bytes(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
    BodyServer server(body);
    vor::engine::Application::SetDataRoot(Scratch().string());
    const std::string target = (Scratch() / "down/big.zip").string();
    for (auto _ : state) {
        // The size is narrowed to 32 bits: 209,715,200 fits, but a body of 2 GiB or more would
        // not.
        auto job = std::make_shared<vor::GUDownOneFile>("http://127.0.0.1:" + std::to_string(server.port) + "/big.zip",
                                                        target, static_cast<int32_t>(body.size()), md5);
        vor::GUDownList list({job});
        bool done = false;
        // The callback writes to a local by reference, and the loop below keeps that local alive
        // by running until it is set.
        list.BeginDownList([&] { done = true; });
        // Frames paced to real time, as the executable runs them.
        auto last = std::chrono::steady_clock::now();
        while (!done) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            const auto now = std::chrono::steady_clock::now();
            // Passes the time that really went by, so engine time keeps pace with the transfer.
            // The 500 microsecond sleep is part of the measured time.
            vor::engine::Engine::Step(std::chrono::duration<float>(now - last).count());
            last = now;
            vor::CoroutineManager::Instance().Update();
        }
        // `done` says only that the list has ended, so the outcome is checked separately.
        // SkipWithError does not leave the loop by itself, hence the break.
        if (list.state != vor::GUDownList::State::Success) {
            state.SkipWithError("download failed");
            break;
        }
        // Removes the file with the clock stopped, so the next iteration has to download it again
        // and the removal is not counted.
        state.PauseTiming();
        fs::remove(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_Download_HttpMd5Write)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
