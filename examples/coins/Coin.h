/// A coin: when the hero touches it, it plays its sound, tells everyone, and goes.
#ifndef COINS_COIN_H
#define COINS_COIN_H

#include <string>
#include <vellumar/Object.h>

/// The game's own event, sent through the world manager when a coin is picked up.
inline const std::string COIN_EVENT = "Event_Coin";

class Coin : public vl::Object
{
public:
    explicit Coin(vl::Vector where);

    int eventHandler(const vl::Event* p_event) override;
};

#endif
