/// The player's figure: walks with W A S D or the arrow keys while they are held; Escape quits.
#ifndef COINS_HERO_H
#define COINS_HERO_H

#include <vellumar/Object.h>

class Hero : public vl::Object
{
public:
    explicit Hero(vl::Vector start);

    int eventHandler(const vl::Event* p_event) override;
};

#endif
