/// Turning a termination signal into the end of the game loop.
#include "SignalStop.h"

#include "EventStep.h"
#include "GameManager.h"
#include "LogManager.h"

#include <csignal>

namespace
{

// A handler may do no more than set a flag of this type; the next frame looks at it.
volatile std::sig_atomic_t received_signal = 0;

void onSignal(int signal_number)
{
    received_signal = signal_number;
}

} // namespace

SignalStop::SignalStop()
{
    setType("SignalStop");
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    registerInterest(vl::STEP_EVENT);
}

int SignalStop::eventHandler(const vl::Event* p_event)
{
    if (p_event->getType() != vl::STEP_EVENT || received_signal == 0)
    {
        return 0;
    }
    vl::LogManager::getInstance().writeLog("SignalStop: stopping on signal %d.",
                                           static_cast<int>(received_signal));
    vl::GameManager::getInstance().setGameOver();
    return 1;
}

bool SignalStop::wasSignalled()
{
    return received_signal != 0;
}
