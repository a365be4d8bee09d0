#pragma once
// A loopback HTTP server for the update's requests: fixed answers by path, the request lines it
// got (path with query, Range header), ranges from an offset answered with 206, and answers cut
// short, left hanging or never ending to make transfers fail or stall. One client at a time.
// Shared by the update tests and the loopback peers program.

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vor::test {

class PatchServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        bool ranges = true;                // answers "Range: bytes=N-" with 206
        std::size_t cutAfter = 0;          // sends only this many body bytes, then closes (0: all)
        bool hang = false;                 // sends the head and then nothing until stopped
        std::size_t hangAfter = 0;         // sends this many body bytes, then nothing until stopped (0: off)
        bool endless = false;              // sends the body over and over, without a length, until the client goes
        bool refuseRangeBeyondEnd = false; // a range from the body's end or beyond: 416 (else 200, all of it)
    };
    struct Request {
        std::string target; // path and query
        std::string range;  // the Range header's value, or empty
        std::string body;   // a POST's body
    };

    PatchServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_ok = ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 && ::listen(m_listen, 16) == 0;
        socklen_t len = sizeof(addr);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~PatchServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    PatchServer(const PatchServer&) = delete;
    PatchServer& operator=(const PatchServer&) = delete;

    bool Ok() const { return m_ok; }

    void Serve(const std::string& path, Answer answer) {
        std::lock_guard lock(m_mutex);
        m_answers[path] = std::move(answer);
    }
    // Answers for one path taken in turn, the last one kept.
    void ServeInTurn(const std::string& path, std::vector<Answer> answers) {
        std::lock_guard lock(m_mutex);
        m_turns[path] = std::move(answers);
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    std::vector<Request> Requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void Run() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client >= 0) {
                Reply(client);
                ::close(client);
            }
        }
    }

    void Reply(int client) {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                return;
            }
            head.append(buffer, static_cast<std::size_t>(n));
        }
        Request request;
        const std::size_t start = head.find(' ') + 1;
        request.target = head.substr(start, head.find(' ', start) - start);
        if (const std::size_t r = head.find("\r\nRange: "); r != std::string::npos) {
            request.range = head.substr(r + 9, head.find("\r\n", r + 9) - (r + 9));
        }
        const std::size_t bodyStart = head.find("\r\n\r\n") + 4;
        if (const std::size_t l = head.find("\r\nContent-Length: "); l != std::string::npos && l < bodyStart) {
            const std::size_t length = std::stoul(head.substr(l + 18, head.find("\r\n", l + 18) - (l + 18)));
            request.body = head.substr(bodyStart);
            while (request.body.size() < length) {
                const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
                if (n <= 0) {
                    return;
                }
                request.body.append(buffer, static_cast<std::size_t>(n));
            }
            request.body.resize(length);
        }
        const std::string path = request.target.substr(0, request.target.find('?'));
        Answer answer{404, "missing"};
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
            if (auto t = m_turns.find(path); t != m_turns.end() && !t->second.empty()) {
                answer = t->second.front();
                if (t->second.size() > 1) {
                    t->second.erase(t->second.begin());
                }
            } else if (auto it = m_answers.find(path); it != m_answers.end()) {
                answer = it->second;
            }
        }
        std::string body = answer.body;
        int status = answer.status;
        std::string extra;
        std::size_t offset = 0;
        if (answer.ranges && status == 200 && request.range.rfind("bytes=", 0) == 0) {
            offset = std::stoul(request.range.substr(6));
            if (offset < body.size()) {
                status = 206;
                extra = "Content-Range: bytes " + std::to_string(offset) + "-" + std::to_string(body.size() - 1) + "/" +
                        std::to_string(body.size()) + "\r\n";
                body = body.substr(offset);
            } else if (answer.refuseRangeBeyondEnd) {
                status = 416;
                extra = "Content-Range: bytes */" + std::to_string(body.size()) + "\r\n";
                body.clear();
            }
        }
        if (answer.endless && status == 200 && !body.empty()) {
            Send(client, "HTTP/1.1 200 X\r\nConnection: close\r\n\r\n");
            // Until the client closes; a client that only stops reading is left when stopped.
            for (std::size_t at = 0; !m_stop;) {
                pollfd p{client, POLLOUT, 0};
                if (::poll(&p, 1, 20) <= 0) {
                    continue;
                }
                const ssize_t n = ::send(client, body.data() + at, body.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                    continue;
                }
                if (n <= 0) {
                    return;
                }
                at = (at + static_cast<std::size_t>(n)) % body.size();
            }
            return;
        }
        const std::string response = "HTTP/1.1 " + std::to_string(status) +
                                     " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
                                     "Connection: close\r\n\r\n";
        Send(client, response);
        if (answer.hangAfter > 0) {
            Send(client, body.substr(0, answer.hangAfter));
        }
        if (answer.hang || answer.hangAfter > 0) {
            while (!m_stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return;
        }
        Send(client, answer.cutAfter > 0 ? body.substr(0, answer.cutAfter) : body);
    }

    static void Send(int client, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            sent += static_cast<std::size_t>(n);
        }
    }

    int m_listen = -1;
    int m_port = 0;
    bool m_ok = false;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
    std::map<std::string, std::vector<Answer>> m_turns;
    std::vector<Request> m_requests;
};

} // namespace vor::test
