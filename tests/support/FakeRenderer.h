// A renderer without a window for tests: it keeps what it is asked to draw and hands out the
// window events a test queues, so that display and input code can be checked without X.
// Put it in place with DisplayManager::setRenderer before starting the engine with
// "headless:false,"; the display owns it, so keep a pointer to the parts you read.
#ifndef VL_TEST_FAKE_RENDERER_H
#define VL_TEST_FAKE_RENDERER_H

#include "Renderer.h"

#include <deque>
#include <memory>
#include <vector>

namespace vltest
{

/// What a FakeRenderer was given, shared with the test beyond the renderer's life.
struct FakeScreen
{
    std::deque<vl::WindowEvent> events; // handed out by pollEvent, oldest first
    std::vector<vl::Polygon> polygons;  // drawn since start-up
    int cells = 0;                      // cells drawn since start-up
    bool key_repeat = true;
    vl::PixelImage picture; // handed out by capture; none while it is empty
};

class FakeRenderer : public vl::Renderer
{
public:
    explicit FakeRenderer(std::shared_ptr<FakeScreen> p_new_screen)
        : p_screen(std::move(p_new_screen))
    {
    }

    int open(const vl::RendererSettings&) override { return 0; }
    void close() override {}
    bool isWindow() const override { return true; }
    int capture(vl::PixelImage& image) override
    {
        if (p_screen->picture.pixels.empty())
        {
            return -1;
        }
        image = p_screen->picture;
        return 0;
    }

    int present() override { return 0; }
    unsigned long getWindowHandle() const override { return 0; }
    void setKeyRepeat(bool enabled) override { p_screen->key_repeat = enabled; }

    int drawCell(vl::Vector, vl::Vector, char, vl::Rgba) override
    {
        p_screen->cells++;
        return 0;
    }

    int drawPolygon(const vl::Polygon& polygon) override
    {
        p_screen->polygons.push_back(polygon);
        return 0;
    }

    bool pollEvent(vl::WindowEvent& event) override
    {
        if (p_screen->events.empty())
        {
            return false;
        }
        event = p_screen->events.front();
        p_screen->events.pop_front();
        return true;
    }

private:
    std::shared_ptr<FakeScreen> p_screen;
};

} // namespace vltest

#endif
