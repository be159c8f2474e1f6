/// Drawing and input that go nowhere, for headless runs (the screen capture still works: the
/// display keeps it).
#include "HeadlessRenderer.h"

#include "LogManager.h"

namespace vl
{

int HeadlessRenderer::open(const RendererSettings&)
{
    LogManager::getInstance().writeLog(
        1, "DisplayManager::startUp(): not doing graphics since in headless mode.");
    return 0;
}

void HeadlessRenderer::close()
{
}

bool HeadlessRenderer::isWindow() const
{
    return false;
}

int HeadlessRenderer::drawCell(Vector, Vector, char, Rgba)
{
    return -1;
}

int HeadlessRenderer::drawPolygon(const Polygon&)
{
    return -1;
}

int HeadlessRenderer::present()
{
    return -1;
}

} // namespace vl
