/// The score line at the top of the screen: counts the coin events.
#ifndef COINS_SCORE_H
#define COINS_SCORE_H

#include <vellumar/ViewObject.h>

class Score : public vl::ViewObject
{
public:
    explicit Score(int total);

    int eventHandler(const vl::Event* p_event) override;

private:
    void show();

    int coin_count; // in the maze at the start
};

#endif
