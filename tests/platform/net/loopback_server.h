/*
 * Plays a scripted list of replies to whatever connects, one connection at a time. The constructor
 * binds a port, listens and only then starts the thread running Serve, so url() works as soon as
 * the object exists. For each connection Serve reads the request, stores it for lastRequest(),
 * then sends the next reply and hangs up or leaves the socket open. The test and server threads
 * share the stop flag, the connection count and, under the mutex, the last request.
 */
#pragma once
// A one-thread HTTP server on 127.0.0.1 for tests of the client: each connection gets the next scripted
// behaviour: write these bytes and hang up (a whole answer, or only its start), or never say anything.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace wexo::testing {

class LoopbackServer {
public:
    enum class Behaviour { Answer, Silent };
    struct Reply {
        Behaviour behaviour = Behaviour::Answer;
        std::string bytes;  // written before hanging up
    };

    explicit LoopbackServer(std::vector<Reply> replies) : replies_(std::move(replies)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // The port was left at zero, so the system picks a free one at bind; reading the address
        // back tells which.
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // Sockets are closed only after the join, because the server thread still uses them and
        // open_ has no lock. The join may wait for a running ReadRequest.
        stop_ = true;
        thread_.join();
        for (int c : open_) ::close(c);
        ::close(fd_);
    }
    int port() const { return port_; }
    std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int connections() const { return connections_; }
    // The last request's bytes as received (headers and body).
    std::string lastRequest() const {
        std::lock_guard lock(mutex_);
        return lastRequest_;
    }

    static std::string Http(int status, const std::string& body, const std::string& type = "application/json") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + type +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void Serve() {
        size_t next = 0;
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 50 ms timeout brings an idle loop back to check stop_.
            if (::poll(&p, 1, 50) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            // Counted before the request is read, so connections() can rise while lastRequest()
            // still holds the previous one.
            ++connections_;
            std::string request = ReadRequest(c);
            {
                std::lock_guard lock(mutex_);
                lastRequest_ = request;
            }
            // Once the script runs out its last reply repeats: with two replies, the third
            // connection gets the second again. The list needs at least one entry.
            Reply r = next < replies_.size() ? replies_[next++] : replies_.back();
            if (r.behaviour == Behaviour::Silent) {
                open_.push_back(c);  // kept open, never answered
                continue;
            }
            ::send(c, r.bytes.data(), r.bytes.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::string ReadRequest(int c) {
        std::string got;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // npos means the end of the headers has not been seen yet.
        size_t need = std::string::npos;
        while (std::chrono::steady_clock::now() < until && (need == std::string::npos || got.size() < need)) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buf[4096];
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
            auto end = got.find("\r\n\r\n");
            if (end != std::string::npos && need == std::string::npos) {
                size_t length = 0;
                auto at = got.find("Content-Length: ");
                if (at != std::string::npos && at < end) length = std::stoul(got.substr(at + 16));
                // With the blank line at offset 60 and a length of 5, reading goes on until 60 + 4
                // + 5 = 69 bytes are in.
                need = end + 4 + length;
            }
        }
        return got;
    }

    std::vector<Reply> replies_;
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<int> open_;
    mutable std::mutex mutex_;
    std::string lastRequest_;
    std::thread thread_;
};

}  // namespace wexo::testing
