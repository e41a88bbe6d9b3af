#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

// A LAN of a chosen round trip on one machine: a TCP proxy on the loopback address in front of a
// server's unix socket, which holds every chunk for half the round trip in each direction. It counts
// the round trips it carried: each time a client speaks again after the server answered.
class DelayProxy
{
public:
    explicit DelayProxy(QString serverSocket);
    ~DelayProxy();
    DelayProxy(const DelayProxy &) = delete;
    DelayProxy &operator=(const DelayProxy &) = delete;

    // 0 when no port could be opened.
    quint16 port() const { return port_; }
    void setRoundTrip(std::chrono::microseconds roundTrip) { halfTrip_ = roundTrip.count() / 2; }
    unsigned long long roundTrips() const { return roundTrips_; }

private:
    void serve(int listener);

    QString serverSocket_;
    quint16 port_ = 0;
    int wake_[2] = {-1, -1}; // written to stop the proxy
    std::atomic<long long> halfTrip_{0};
    std::atomic<unsigned long long> roundTrips_{0};
    std::thread thread_;
};
