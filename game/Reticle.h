/// The aiming mark: follows the mouse pointer, drawn above everything it passes over.
#ifndef RETICLE_H
#define RETICLE_H

#include "Object.h"

class Reticle : public vl::Object
{
public:
    /// Spectral, on the top layer. It starts where the reticle of the level before was (that
    /// one is still in the world while the next level is built), or hidden until the pointer
    /// first moves.
    Reticle();

    int eventHandler(const vl::Event* p_event) override;
};

#endif
