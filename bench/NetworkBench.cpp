// Messages per second through NetworkManager over loopback, and the cost of polling idle
// connections, as the game loop's network step does every frame.
#include "EventNetwork.h"
#include "NetworkManager.h"
#include "Object.h"
#include "WorldManager.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace
{

using Clock = std::chrono::steady_clock;

// Reads every message it is told about.
class Reader : public vl::Object
{
public:
    Reader() { registerInterest(vl::NETWORK_EVENT); }

    int eventHandler(const vl::Event* p_event) override
    {
        const auto* p_net = static_cast<const vl::EventNetwork*>(p_event);
        std::string payload;
        if (p_net->getLabel() == vl::DATA &&
            vl::NetworkManager::getInstance().receiveMessage(p_net->getSocketIndex(), payload) > 0)
        {
            received++;
        }
        return 1;
    }

    long received = 0;
};

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process talks to itself: index 0 is the client's end, index 1 the server's.
void throughput(Reader& reader, int payload_bytes, long messages)
{
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
    const std::string payload(payload_bytes, 'p');
    reader.received = 0;
    const Clock::time_point start = Clock::now();
    for (long sent = 0; sent < messages;)
    {
        for (int batch = 0; batch < 32 && sent < messages; batch++, sent++)
        {
            network.sendMessage(0, payload);
        }
        while (network.genDataEvents(1) > 0)
        {
        }
    }
    while (reader.received < messages)
    {
        network.genDataEvents(1);
    }
    const double elapsed = seconds(start);
    std::printf("%7d-byte messages: %9.0f messages/s, %8.1f MB/s\n", payload_bytes,
                messages / elapsed, messages * (payload_bytes + 4.0) / elapsed / 1e6);
}

// Each pair is both ends of one loopback connection, so 2 x pairs connections are polled.
void idlePoll(int pairs)
{
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
    network.setMaxSockets(2 * pairs);
    for (int i = 0; i < pairs; i++)
    {
        network.connect("127.0.0.1", std::to_string(network.getPort()));
        while (network.accept() < 0)
        {
        }
    }
    const int passes = 20000;
    const Clock::time_point start = Clock::now();
    for (int pass = 0; pass < passes; pass++)
    {
        for (int i = 0; i < network.getNumConnections(); i++)
        {
            network.genDataEvents(i);
        }
    }
    std::printf("polling %d idle connections: %.1f us per pass\n", network.getNumConnections(),
                seconds(start) / passes * 1e6);
    while (network.getNumConnections() > 0)
    {
        network.close(0);
    }
}

} // namespace

int main()
{
    vl::WorldManager::getInstance().startUp();
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
    network.startUp();
    network.setMaxSockets(2);
    if (network.setServer("0", "127.0.0.1") != 0 ||
        network.connect("127.0.0.1", std::to_string(network.getPort())) != 0)
    {
        return 1;
    }
    while (network.accept() != 1)
    {
    }
    Reader reader;
    throughput(reader, 16, 400000);
    throughput(reader, 1024, 200000);
    throughput(reader, 64 * 1024, 10000);
    network.close(1);
    network.close(0);
    idlePoll(1);
    idlePoll(16);
    idlePoll(64);
    network.shutDown();
    return 0;
}
