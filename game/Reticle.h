/// The aiming mark: follows the mouse pointer.
#ifndef RETICLE_H
#define RETICLE_H

#include "Object.h"

class Reticle : public vl::Object
{
public:
    /// Spectral, drawn at the lowest altitude; stays at (1, 1) until the pointer moves.
    Reticle();

    int eventHandler(const vl::Event* p_event) override;
};

#endif
