/// The renderer of a display without a window: it draws nothing and never has input.
#ifndef VL_HEADLESS_RENDERER_H
#define VL_HEADLESS_RENDERER_H

#include "Renderer.h"

namespace vl
{

class HeadlessRenderer : public Renderer
{
public:
    int open(const RendererSettings& settings) override;
    void close() override;
    bool isWindow() const override;
    int drawCell(Vector cell, Vector pixel, char ch, Rgba color) override;
    int drawPolygon(const Polygon& polygon) override;
    int present() override;
};

} // namespace vl

#endif
