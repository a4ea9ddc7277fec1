/*
 * Answers HTTP requests on non-blocking sockets, so a test can take turns between this server and
 * the client it drives. Poll accepts connections and hands each open one to Serve, which reads
 * until TryAnswer finds a complete request, calls the handler and fills `out`; Serve then sends
 * what the socket will take. A held or partial answer keeps its remainder in `rest` until Release
 * moves it to `out`. Bytes leave only inside Poll, so a test has to keep calling it, also after
 * Release.
 */
#pragma once
/// A small HTTP/1.1 server for tests, on 127.0.0.1 at a port the system picks. It runs
/// on the test's own thread: `Poll` accepts, reads and answers whatever is ready.
/// Each answer closes its connection.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

class TestHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };
    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        /// Never answer (until released).
        bool hold = false;
        /// Send only this many bytes of the body until released.
        std::size_t sendFirst = std::string::npos;
        /// With `sendFirst`: close the connection after those bytes instead of waiting.
        bool cut = false;
    };
    using Handler = std::function<Response(const Request&)>;

    // The kernel queues connections once `listen` succeeds, so a client may connect before the
    // first Poll. Port 0 lets the system choose, and getsockname then overwrites `address` with
    // the chosen port in network byte order.
    explicit TestHttpServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listen_, 16) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("test server: cannot listen on 127.0.0.1");
        port_ = ntohs(address.sin_port);
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;
    ~TestHttpServer() {
        for (auto& c : connections_)
            ::close(c->fd);
        ::close(listen_);
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // This is the live list: a later Poll may append to it and invalidate references to its
    // elements.
    const std::vector<Request>& Received() const { return received_; }

    /// Sends whatever held or partial answers still owe.
    void Release() {
        for (auto& c : connections_) {
            if (c->held) {
                c->out += c->rest;
                c->rest.clear();
                c->held = false;
            }
        }
    }

    /// Waits up to `waitMs` for socket activity, then serves what is ready.
    void Poll(int waitMs = 1) {
        std::vector<pollfd> fds{{listen_, POLLIN, 0}};
        // POLLOUT is asked for only while bytes wait to go out; an idle socket is normally
        // writable and would end the wait at once.
        for (auto& c : connections_)
            fds.push_back({c->fd, static_cast<short>(c->out.empty() ? POLLIN : POLLIN | POLLOUT), 0});
        ::poll(fds.data(), fds.size(), waitMs);
        // The result of `poll` is not looked at: the sockets never block, so trying them all costs
        // little. A connection accepted here is served in the same pass.
        while (true) {
            int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0)
                break;
            connections_.push_back(std::make_unique<Connection>(Connection{fd}));
        }
        for (auto& c : connections_)
            Serve(*c);
        // Connections are dropped after the loop, so Serve never runs on a list that is changing.
        // One that still owes bytes or is held stays, even when marked as closing.
        std::erase_if(connections_, [](const auto& c) {
            if (!c->closing || !c->out.empty() || c->held)
                return false;
            ::close(c->fd);
            return true;
        });
    }

private:
    struct Connection {
        int fd;
        std::string in;
        std::string out;
        std::string rest;  // owed by a held or partial answer
        bool answered = false;
        bool held = false;
        bool closing = false;
        bool cut = false;
    };

    void Serve(Connection& c) {
        char buffer[4096];
        while (!c.answered) {
            ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
            // Zero means the client closed before its request was complete. A negative result is
            // normally just no data yet, and the next Poll tries again.
            if (n <= 0) {
                if (n == 0)
                    c.closing = true;
                break;
            }
            c.in.append(buffer, static_cast<std::size_t>(n));
            TryAnswer(c);
        }
        while (!c.out.empty()) {
            ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            c.out.erase(0, static_cast<std::size_t>(n));
        }
        // A finished answer closes the connection. A held one stays open for Release, unless it is
        // cut: then `held` is cleared as well, or Poll would keep the connection.
        if (c.answered && c.out.empty() && (!c.held || c.cut)) {
            c.closing = true;
            c.held = false;
        }
    }

    // Parses from the start on every call and changes nothing until the whole request is in, so
    // one split over several reads is simply tried again.
    void TryAnswer(Connection& c) {
        const auto end = c.in.find("\r\n\r\n");
        if (end == std::string::npos)
            return;
        Request request;
        std::size_t lineEnd = c.in.find("\r\n");
        const std::string first = c.in.substr(0, lineEnd);
        const auto space1 = first.find(' '), space2 = first.rfind(' ');
        request.method = first.substr(0, space1);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is 2 characters from index
        // 4: "/a".
        request.path = first.substr(space1 + 1, space2 - space1 - 1);
        // The last header line ends where `end` points, so `at` becomes end + 2 and the loop
        // stops. A repeated name keeps its last value.
        for (std::size_t at = lineEnd + 2; at < end;) {
            const std::size_t next = c.in.find("\r\n", at);
            const std::string line = c.in.substr(at, next - at);
            const auto colon = line.find(':');
            std::string name = line.substr(0, colon);
            for (char& ch : name)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            request.headers[name] = value;
            at = next + 2;
        }
        const std::size_t length =
            request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
        if (c.in.size() < end + 4 + length)
            return;
        request.body = c.in.substr(end + 4, length);
        c.answered = true;
        received_.push_back(request);
        Response response = handler_(request);
        std::string head = "HTTP/1.1 " + std::to_string(response.status) +
                           " Test\r\nContent-Length: " + std::to_string(response.body.size()) +
                           "\r\nConnection: close\r\n";
        for (const auto& [name, value] : response.headers)
            head += name + ": " + value + "\r\n";
        const std::string whole = head + "\r\n" + response.body;
        if (response.hold) {
            c.held = true;
            c.rest = whole;
        } else if (response.sendFirst < response.body.size()) {
            c.held = true;
            c.cut = response.cut;
            // With a body of 1000 bytes and `sendFirst` 400, `now` covers the head, its blank line
            // and 400 bytes; 600 go to `rest`. Content-Length still says 1000.
            const std::size_t now = head.size() + 2 + response.sendFirst;
            c.out = whole.substr(0, now);
            c.rest = whole.substr(now);
        } else {
            c.out = whole;
        }
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::vector<Request> received_;
};

}  // namespace testing_support
