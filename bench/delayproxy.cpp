/*
 * Passes bytes between TCP clients and a unix socket, holding each chunk back for a set time. The
 * constructor opens the listening port and starts one thread, which runs serve() until the
 * destructor writes to the wake pipe. Each pass of serve() waits for traffic or the next due time,
 * queues what arrived with the time it may go on, and sends what is due. The links belong to that
 * thread alone; the delay and the round-trip count are atomics because other threads use them
 * while it runs.
 */
#include "bench/delayproxy.h"

#include <QFile>

#include <cstring>
#include <deque>
#include <list>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
// How long before a chunk is due the thread stops sleeping and polls without pause.
constexpr auto spinBefore = std::chrono::microseconds(300);

// Bytes as one recv() returned them, with the earliest time they may be sent on. A queue is sent
// strictly in order, so a chunk never overtakes the one before it.
struct Chunk
{
    Clock::time_point due;
    QByteArray bytes;
};

// One client's connection and the server's, with what each way still holds back.
struct Link
{
    int client = -1;
    int server = -1;
    std::deque<Chunk> toServer;
    std::deque<Chunk> toClient;
    bool answered = true; // the server spoke last: the client's next word starts a round trip
    bool open = true;

    // The link owns both sockets, so removing it from the list closes them. It must not be copied,
    // or the copy's end would close sockets still in use.
    ~Link()
    {
        ::close(client);
        ::close(server);
    }
};

// Returns -1 when the server cannot be reached; the caller then drops the client too.
int connectTo(const QString &path)
{
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // At most one byte less than the field is copied, and the address was zeroed, so the name
    // always ends in a zero byte.
    std::memcpy(address.sun_path, name.constData(),
                size_t(qMin(name.size(), qsizetype(sizeof address.sun_path - 1))));
    if (::connect(server, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(server);
        return -1;
    }
    return server;
}

// send() may take only part of the bytes, so it is repeated from where it stopped. MSG_NOSIGNAL
// makes a closed connection return an error instead of raising SIGPIPE.
bool sendAll(int socket, const QByteArray &bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t written =
            ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        sent += written;
    }
    return true;
}

// Reads what is there; false at the end of the connection.
bool readInto(int socket, std::deque<Chunk> &queue, Clock::time_point due)
{
    char buffer[65536];
    const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
    if (got <= 0)
        return false;
    queue.push_back({due, QByteArray(buffer, got)});
    return true;
}

// Hands on what is due; false when the other side is gone.
bool deliver(int socket, std::deque<Chunk> &queue, Clock::time_point now)
{
    while (!queue.empty() && queue.front().due <= now) {
        if (!sendAll(socket, queue.front().bytes))
            return false;
        queue.pop_front();
    }
    return true;
}

} // namespace

DelayProxy::DelayProxy(QString serverSocket) : serverSocket_(std::move(serverSocket))
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left 0, so bind() takes a free one and getsockname() reads back which. If a
    // step fails, port_ stays 0 and no thread is started, which is why the destructor asks
    // joinable().
    if (::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0 || ::pipe(wake_) != 0) {
        ::close(listener);
        return;
    }
    // Set before the thread starts and not changed afterwards. The socket is already listening, so
    // clients may connect as soon as the constructor returns.
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, listener] { serve(listener); });
}

// The thread uses the members and the wake pipe, so it is joined before the pipe is closed.
DelayProxy::~DelayProxy()
{
    if (thread_.joinable()) {
        const char stop = 0;
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &stop, 1);
        thread_.join();
    }
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void DelayProxy::serve(int listener)
{
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    std::list<Link> links;
    for (;;) {
        std::vector<pollfd> waits{{wake_[0], POLLIN, 0}, {listener, POLLIN, 0}};
        // Becomes the earliest due time at the head of any queue; max() means that nothing is held
        // back.
        Clock::time_point next = Clock::time_point::max();
        for (Link &link : links) {
            waits.push_back({link.client, POLLIN, 0});
            waits.push_back({link.server, POLLIN, 0});
            for (const auto *queue : {&link.toServer, &link.toClient})
                if (!queue->empty())
                    next = std::min(next, queue->front().due);
        }
        timespec timeout{};
        // Stays null when nothing is held back, and ppoll() then sleeps until a descriptor has
        // something to report.
        timespec *wait = nullptr;
        if (next != Clock::time_point::max()) {
            // The last stretch is waited out awake: a sleeping thread wakes late by about as much as
            // the shortest round trip measured.
            auto left = std::max(Clock::duration::zero(), next - Clock::now());
            // A chunk due in 500 microseconds gives a sleep of 200; with less than 300 left the
            // timeout is zero, and the loop spins until the chunk is due.
            if (left < spinBefore)
                left = Clock::duration::zero();
            else
                left -= spinBefore;
            const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            timeout = {time_t(nanoseconds / 1000000000), long(nanoseconds % 1000000000)};
            wait = &timeout;
        }
        // An interrupted wait leaves nothing usable in revents, so the pass starts again with a
        // fresh list and timeout.
        if (::ppoll(waits.data(), waits.size(), wait, nullptr) < 0)
            continue;
        if (waits[0].revents)
            break;
        const Clock::time_point now = Clock::now();
        // The delay is read anew on each pass, so a new round trip applies to chunks read from
        // then on; those already queued keep their time. A round trip of 1000 microseconds holds
        // each chunk for 500.
        const auto due = now + std::chrono::microseconds(halfTrip_.load());
        if (waits[1].revents & POLLIN) {
            const int client = ::accept(listener, nullptr, nullptr);
            const int server = connectTo(serverSocket_);
            if (client >= 0 && server >= 0) {
                const int noDelay = 1;
                ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
                links.emplace_back();
                links.back().client = client;
                links.back().server = server;
            } else {
                ::close(client);
                ::close(server);
            }
        }
        size_t at = 2;
        for (Link &link : links) {
            const short fromClient = waits[at++].revents;
            const short fromServer = waits[at++].revents;
            // A hang-up counts as an event too: recv() then returns 0 or an error, and the link is
            // marked closed.
            if (fromClient) {
                // Only the first chunk after an answer counts: client, client, server, client
                // makes two round trips.
                if (link.answered)
                    ++roundTrips_;
                link.answered = false;
                link.open = readInto(link.client, link.toServer, due) && link.open;
            }
            if (fromServer) {
                link.answered = true;
                link.open = readInto(link.server, link.toClient, due) && link.open;
            }
        }
        // link.open is tested last, so chunks already due are still sent on a link whose end has
        // just been read.
        for (Link &link : links)
            link.open = deliver(link.server, link.toServer, Clock::now()) &&
                        deliver(link.client, link.toClient, Clock::now()) && link.open;
        links.remove_if([](const Link &link) { return !link.open; });
    }
    ::close(listener);
}
