/// Drawing draw lists on a window, whole or only where they changed.
#include "FramePainter.h"

#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <utility>

namespace vl
{

namespace
{

// A view whose projection is the identity: the quads' corners are already in clip space (see
// SfmlRenderer for why they are computed there).
const sf::View CLIP_SPACE(sf::Vector2f(0.0f, 0.0f), sf::Vector2f(2.0f, -2.0f));

// The most vertices one draw call gets (whole quads): the graphics driver cuts longer lists of
// triangles every 4095 vertices, which would part a quad's two triangles, and it draws a quad
// whose triangles arrive together as a rectangle, sampled a little differently from two
// separate triangles.
const std::size_t MAX_DRAWN_VERTICES = 4092;

// Beyond this many changed items, or this share of the window, drawing the frame again whole
// is cheaper than drawing the changed blocks.
const std::size_t MAX_CHANGED_ITEMS = 256;
const double MAX_CHANGED_SHARE = 0.5;

// The most blocks drawn in a frame, each one pass over the frame's items under its own scissor
// box: more are joined into this many larger ones, which bounds the passes (and the graphics
// driver's memory for them) in a frame of many scattered changes; fewer would add pixels.
const std::size_t MAX_BLOCKS = 24;

void addRectangle(std::vector<sf::Vertex>& vertices,
                  sf::Vector2f top_left,
                  sf::Vector2f bottom_right,
                  sf::Color color)
{
    const sf::Vertex corner_1(top_left, color);
    const sf::Vertex corner_2(sf::Vector2f(bottom_right.x, top_left.y), color);
    const sf::Vertex corner_3(sf::Vector2f(top_left.x, bottom_right.y), color);
    const sf::Vertex corner_4(bottom_right, color);
    vertices.insert(vertices.end(), {corner_1, corner_2, corner_3, corner_3, corner_2, corner_4});
}

} // namespace

void FramePainter::open(sf::RenderWindow* p_new_window,
                        sf::Color new_background,
                        sf::Vector2u new_size)
{
    p_window = p_new_window;
    background = new_background;
    size = new_size;
    held.clear();
    holds_held = false;
    keeps_picture = keepsPicture();
}

void FramePainter::close()
{
    p_window = nullptr;
    held.clear();
    holds_held = false;
    batch.clear();
}

bool FramePainter::keepsPicture()
{
    // One pixel a colour step off the background, shown: is it still there afterwards?
    sf::Color marker = background;
    marker.r = static_cast<sf::Uint8>(marker.r ^ 1);
    p_window->clear(background);
    if (!p_window->setActive(true))
    {
        return false;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    p_window->clear(marker);
    glDisable(GL_SCISSOR_TEST);
    p_window->display();
    GLubyte pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    p_window->clear(background);
    return pixel[0] == marker.r && pixel[1] == marker.g && pixel[2] == marker.b;
}

void FramePainter::paint(const DrawList& list, const sf::Texture& texture)
{
    // Blocks of pixels are only known while the window has its own size (one pixel drawn is
    // one pixel shown); a new size also means a new picture.
    const sf::Vector2u now = p_window->getSize();
    const bool changes_known = holds_held && now == size && held_size == size &&
                               list.changedSince(held, MAX_CHANGED_ITEMS, changed);
    if (!changes_known || !paintChanged(list, texture))
    {
        p_window->clear(background);
        drawItems(list, texture, nullptr);
    }
    held_size = now;
}

bool FramePainter::paintChanged(const DrawList& list, const sf::Texture& texture)
{
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    for (DrawList::PixelBox& box : changed)
    {
        box = {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, width),
               std::min(box.bottom, height)};
    }
    changed.erase(std::remove_if(changed.begin(), changed.end(),
                                 [](const DrawList::PixelBox& box)
                                 { return box.left >= box.right || box.top >= box.bottom; }),
                  changed.end());
    coalescer.coalesce(changed, MAX_BLOCKS);
    double area = 0;
    for (const DrawList::PixelBox& box : changed)
    {
        area += static_cast<double>(box.right - box.left) * (box.bottom - box.top);
    }
    if (area > MAX_CHANGED_SHARE * width * height)
    {
        return false;
    }
    // The scissor needs the window's context; without it the frame is drawn whole, before any
    // block is cleared.
    if (!p_window->setActive(true))
    {
        return false;
    }
    // The blocks are cleared by drawing them in the background colour over what is there (a
    // scissored clear costs the graphics driver far more); their edges lie on pixel edges, so
    // each covers exactly its pixels, and they do not overlap.
    for (const DrawList::PixelBox& box : changed)
    {
        addRectangle(batch, sf::Vector2f(box.left, box.top), sf::Vector2f(box.right, box.bottom),
                     background);
    }
    drawBatch(p_window->getView(), sf::RenderStates(sf::BlendNone));
    // Inside the scissor box (counted from the window's bottom edge) every pixel comes out as
    // drawing the frame whole gives; none outside it is touched.
    glEnable(GL_SCISSOR_TEST);
    for (const DrawList::PixelBox& box : changed)
    {
        glScissor(box.left, height - box.bottom, box.right - box.left, box.bottom - box.top);
        drawItems(list, texture, &box);
    }
    glDisable(GL_SCISSOR_TEST);
    return true;
}

void FramePainter::drawItems(const DrawList& list,
                             const sf::Texture& texture,
                             const DrawList::PixelBox* p_within)
{
    // A quad reaching out of the window is drawn in a call of its own: a draw call with a corner
    // out of the window goes through the driver's clipping in full, which draws its quads as
    // separate triangles, so only that quad may take that path, as in the per-cell drawing.
    const sf::RenderStates on_texture(&texture);
    for (const DrawList::Item& item : list.getItems())
    {
        if (p_within != nullptr && !overlaps(item.box, *p_within))
        {
            continue;
        }
        if (item.is_polygon || item.alone)
        {
            drawBatch(CLIP_SPACE, on_texture);
        }
        if (item.is_polygon)
        {
            drawPolygon(list.getPolygon(item));
            continue;
        }
        const sf::Vertex* p_quad = list.getQuad(item);
        batch.insert(batch.end(), p_quad, p_quad + 6);
        if (item.alone)
        {
            drawBatch(CLIP_SPACE, on_texture);
        }
    }
    drawBatch(CLIP_SPACE, on_texture);
}

void FramePainter::drawBatch(const sf::View& view, const sf::RenderStates& states)
{
    if (batch.empty())
    {
        return;
    }
    const sf::View previous = p_window->getView();
    p_window->setView(view);
    for (std::size_t first = 0; first < batch.size(); first += MAX_DRAWN_VERTICES)
    {
        p_window->draw(batch.data() + first, std::min(MAX_DRAWN_VERTICES, batch.size() - first),
                       sf::Triangles, states);
    }
    p_window->setView(previous);
    batch.clear();
}

void FramePainter::drawPolygon(const Polygon& polygon)
{
    polygon_shape.setPointCount(polygon.points);
    polygon_shape.setRadius(polygon.radius);
    polygon_shape.setPosition(polygon.x, polygon.y);
    polygon_shape.setRotation(polygon.rotation);
    polygon_shape.setFillColor(
        sf::Color(polygon.fill.r, polygon.fill.g, polygon.fill.b, polygon.fill.a));
    p_window->draw(polygon_shape);
}

void FramePainter::shown(DrawList& list)
{
    std::swap(held, list);
    list.clear();
    holds_held = keeps_picture;
}

void FramePainter::painted(const DrawList& list)
{
    held = list;
    holds_held = true;
}

void FramePainter::forget()
{
    holds_held = false;
}

} // namespace vl
