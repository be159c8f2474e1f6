/// What one frame drew on the window, in drawing order: quads on the font's texture and
/// polygons, each with the block of pixels it may change. Compared with the list of the frame
/// the window holds, it tells which pixels need drawing again: a pixel that no changed item
/// touches is covered by the same items in the same order, so it keeps its colour.
#ifndef VL_DRAW_LIST_H
#define VL_DRAW_LIST_H

#include "Renderer.h"

#include <SFML/Graphics/Vertex.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace vl
{

class DrawList
{
public:
    /// The pixels from (left, top) up to but not including (right, bottom).
    struct PixelBox
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    /// One thing drawn: a quad (six vertices, two triangles) or a polygon.
    struct Item
    {
        bool is_polygon = false;
        bool alone = false;    // a quad reaching out of the window: drawn in a call of its own
        std::size_t index = 0; // the quad's first vertex, or the polygon's place among polygons
        PixelBox box;          // every pixel it may change
    };

    using Quad = std::array<sf::Vertex, 6>;

    /// The pixels a shape spanning the rectangle may touch, with a pixel to spare on every side
    /// (the whole plane when it is not a number).
    static PixelBox around(float left, float top, float right, float bottom);

    void clear();
    void addQuad(const Quad& quad, bool alone, const PixelBox& box);
    void addPolygon(const Polygon& polygon, const PixelBox& box);

    const std::vector<Item>& getItems() const;
    const sf::Vertex* getQuad(const Item& item) const;
    const Polygon& getPolygon(const Item& item) const;

    /// The blocks of pixels that may differ between the window showing `before` and showing this
    /// list (overlapping blocks merged into one). False, with `changed` undefined, when more than
    /// `max_items` items changed: drawing everything again is then the cheaper way.
    bool changedSince(const DrawList& before,
                      std::size_t max_items,
                      std::vector<PixelBox>& changed) const;

private:
    bool sameAs(std::size_t at, const DrawList& other, std::size_t other_at) const;

    std::vector<Item> items;
    std::vector<sf::Vertex> vertices;
    std::vector<Polygon> polygons;
};

/// Whether the two blocks share a pixel.
bool overlaps(const DrawList::PixelBox& a, const DrawList::PixelBox& b);

/// The smallest block holding both.
DrawList::PixelBox unite(const DrawList::PixelBox& a, const DrawList::PixelBox& b);

} // namespace vl

#endif
