// Messages per second through NetworkManager over loopback (by the clock and by this thread's
// processor time), the cost of polling idle connections, as the game loop's network step does
// every frame, and the longest network step while one peer does not read.
#include "EventNetwork.h"
#include "LoopbackClient.h"
#include "NetworkManager.h"
#include "Object.h"
#include "WorldManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <time.h>
#include <unistd.h>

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

// Processor time of this thread: unlike the wall clock, it leaves out time spent waiting for
// the processor on a loaded machine.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The process talks to itself: index 0 is the client's end, index 1 the server's.
void throughput(Reader& reader, int payload_bytes, long messages)
{
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
    const std::string payload(payload_bytes, 'p');
    reader.received = 0;
    const Clock::time_point start = Clock::now();
    const double processor_start = threadSeconds();
    for (long sent = 0; sent < messages;)
    {
        for (int batch = 0; batch < 32 && sent < messages; batch++, sent++)
        {
            network.sendMessage(0, payload);
        }
        // As frames do: read what has arrived, then write what the socket takes, until the
        // batch is through.
        for (;;)
        {
            while (network.genDataEvents(1) > 0)
            {
            }
            if (network.getQueued(0) == 0)
            {
                break;
            }
            network.serviceConnections();
        }
    }
    while (reader.received < messages)
    {
        network.genDataEvents(1);
    }
    const double elapsed = seconds(start);
    const double processor = threadSeconds() - processor_start;
    std::printf("%7d-byte messages: %9.0f messages/s, %8.1f MB/s; processor time %9.0f "
                "messages/s\n",
                payload_bytes, messages / elapsed, messages * (payload_bytes + 4.0) / elapsed / 1e6,
                messages / processor);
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
    const double processor_start = threadSeconds();
    for (int pass = 0; pass < passes; pass++)
    {
        for (int i = 0; i < network.getNumConnections(); i++)
        {
            network.genDataEvents(i);
        }
    }
    std::printf("polling %d idle connections: %.1f us per pass (processor time %.1f us)\n",
                network.getNumConnections(), seconds(start) / passes * 1e6,
                (threadSeconds() - processor_start) / passes * 1e6);
    while (network.getNumConnections() > 0)
    {
        network.close(0);
    }
}

// A server relays a 2,048-byte message to every connection each frame, as a chat does; one of
// its two peers reads everything, the other never reads. Prints the longest network step
// (sending plus the loop's service and message polling) over the frames until the
// non-reader is closed for falling too far behind.
void slowReader()
{
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
    network.setMaxSockets(3);
    const int reader_end = network.connect("127.0.0.1", std::to_string(network.getPort()));
    const int non_reader = vltest::connectLoopback(network.getPort(), 4096);
    network.serviceConnections(); // accepts both: indexes 1 (the reader's) and 2
    if (reader_end != 0 || non_reader == -1 || network.getNumConnections() != 3)
    {
        std::printf("slow reader: set-up failed\n");
        return;
    }
    const std::string payload(2044, 's');
    double longest = 0;
    double longest_processor = 0;
    int frames = 0;
    for (; frames < 5000 && network.getNumConnections() == 3; frames++)
    {
        const Clock::time_point start = Clock::now();
        const double processor_start = threadSeconds();
        network.sendMessage(1, payload);
        network.sendMessage(2, payload);
        network.serviceConnections();
        for (int i = 0; i < network.getNumConnections(); i++)
        {
            while (network.genDataEvents(i) > 0)
            {
            }
        }
        longest = std::max(longest, seconds(start));
        longest_processor = std::max(longest_processor, threadSeconds() - processor_start);
    }
    std::printf("one peer not reading 2,048-byte messages: longest network step %.3f ms "
                "(processor time %.3f ms) over %d frames (closed after %d MB queued)\n",
                longest * 1e3, longest_processor * 1e3, frames, network.getMaxSendQueue() >> 20);
    ::close(non_reader);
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
    slowReader();
    network.shutDown();
    return 0;
}
