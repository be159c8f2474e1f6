/// A real window through SFML: opening it, drawing cells and polygons, reading its events.
#include "SfmlRenderer.h"

#include "LogManager.h"
#include "Platform.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include <X11/Xlib.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vl
{

namespace
{

// Glyph sizes outside this range are a broken font_scale, not a picture.
const float MIN_CHARACTER_SIZE = 1.0f;
const float MAX_CHARACTER_SIZE = 1024.0f;

// The font's texture keeps a white square at its corner (SFML draws underlines with it): a
// cell's background samples it, so backgrounds and glyphs share one texture and one draw call.
const sf::Vector2f WHITE_TEXEL(1.0f, 1.0f);

// Freed memory the process keeps for the graphics driver's next frame (4 MiB was too little for
// a frame of many small draw calls, measured).
const std::size_t KEPT_FREE_MEMORY = std::size_t{32} << 20;

// As sf::Text pads a glyph's quad on every side.
const float GLYPH_PADDING = 1.0f;

// Whether a corner in clip space is out of the window (the same test in the same arithmetic as
// the graphics driver's).
bool isOutside(sf::Vector2f corner)
{
    return corner.x > 1.0f || corner.x + 1.0f < 0.0f || corner.y > 1.0f || corner.y + 1.0f < 0.0f;
}

// A rectangle given relative to a position, placed there.
DrawnArea::Rectangle placedAt(const DrawnArea::Rectangle& relative, sf::Vector2f position)
{
    return {position.x + relative.left, position.y + relative.top, position.x + relative.right,
            position.y + relative.bottom};
}

sf::Color toSfml(Rgba color)
{
    return sf::Color(color.r, color.g, color.b, color.a);
}

// The events the input manager reads; false for the others (text, wheel, resizing...).
bool toWindowEvent(const sf::Event& event, WindowEvent& out)
{
    switch (event.type)
    {
    case sf::Event::Closed:
        out.type = WindowEvent::Type::CLOSED;
        return true;
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        out.type = event.type == sf::Event::KeyPressed ? WindowEvent::Type::KEY_PRESSED
                                                       : WindowEvent::Type::KEY_RELEASED;
        out.key = event.key.code;
        return true;
    case sf::Event::MouseMoved:
        out.type = WindowEvent::Type::MOUSE_MOVED;
        out.x = event.mouseMove.x;
        out.y = event.mouseMove.y;
        return true;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        out.type = event.type == sf::Event::MouseButtonPressed ? WindowEvent::Type::BUTTON_PRESSED
                                                               : WindowEvent::Type::BUTTON_RELEASED;
        out.button = event.mouseButton.button;
        out.x = event.mouseButton.x;
        out.y = event.mouseButton.y;
        return true;
    case sf::Event::LostFocus:
        out.type = WindowEvent::Type::FOCUS_LOST;
        return true;
    case sf::Event::GainedFocus:
        out.type = WindowEvent::Type::FOCUS_GAINED;
        return true;
    default:
        return false;
    }
}

} // namespace

SfmlRenderer::SfmlRenderer()
    : settings()
    , character_size(0)
{
}

int SfmlRenderer::open(const RendererSettings& new_settings)
{
    settings = new_settings;
    background = toSfml(settings.background);
    if (openWindow() != 0)
    {
        close();
        return -1;
    }
    return 0;
}

int SfmlRenderer::openWindow()
{
    const LogManager& log = LogManager::getInstance();
    // SFML aborts the process when it needs an X display it cannot open: ask first. The probe
    // stays connected until the window holds its own connection, because a server started
    // without -noreset (Xvfb's default) resets when its last client leaves and drops the
    // connections that arrive meanwhile.
    Display* p_probe = XOpenDisplay(nullptr);
    if (p_probe == nullptr)
    {
        const char* display_name = std::getenv("DISPLAY");
        return logFailure("DisplayManager::startUp(): Error! Cannot open the X display '%s'. Run "
                          "under an X server (for example Xvfb), or add 'headless:true,' to "
                          "vl-config.txt to run without a window.",
                          display_name != nullptr ? display_name : "");
    }
    // A software graphics driver allocates and frees megabytes for every frame it draws: if the
    // freed memory went back to the system each time, each frame would fault it all in again,
    // several times the drawing itself for a small frame (measured). Only speed depends on it.
    platform::keepFreedMemory(KEPT_FREE_MEMORY);
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    log.writeLog(5, "DisplayManager::startUp(): window resolution (%d, %d) pixels.",
                 static_cast<int>(desktop.width), static_cast<int>(desktop.height));
    p_window = std::make_unique<sf::RenderWindow>(
        sf::VideoMode(settings.horizontal_pixels, settings.vertical_pixels, 32),
        sf::String(settings.title), static_cast<sf::Uint32>(settings.style), sf::ContextSettings());
    XCloseDisplay(p_probe);
    if (!p_window->isOpen())
    {
        return logFailure("DisplayManager::startUp(): Unable to allocate window!");
    }
    p_window->setMouseCursorVisible(settings.show_mouse);
    p_window->setVerticalSyncEnabled(true);

    if (!font.loadFromFile(settings.font_file))
    {
        return logFailure("DisplayManager::startUp(): Unable to load font from file '%s'.",
                          settings.font_file.c_str());
    }
    if (!(settings.character_size >= MIN_CHARACTER_SIZE &&
          settings.character_size <= MAX_CHARACTER_SIZE))
    {
        return logFailure("DisplayManager::startUp(): Error! Font scale %.2f gives an unusable "
                          "character size of %.2f pixels.",
                          settings.font_scale, settings.character_size);
    }
    cell_size = sf::Vector2f(static_cast<float>(settings.horizontal_pixels) /
                                 static_cast<float>(settings.horizontal_chars),
                             static_cast<float>(settings.vertical_pixels) /
                                 static_cast<float>(settings.vertical_chars));
    character_size = static_cast<unsigned>(settings.character_size);
    projection = p_window->getView().getTransform();
    clip_cell_size = clipScale(cell_size);
    glyphs = {};
    drawn_area.reset(settings.horizontal_pixels, settings.vertical_pixels);
    // A text object loads these two glyphs before its own characters (for its spacing and
    // strike-through): loading them first lays the glyph texture out as the per-character
    // drawing laid it out, so every glyph is sampled at the same texture coordinates.
    font.getGlyph(U'x', character_size, true);
    font.getGlyph(U' ', character_size, true);
    frame.clear();
    painter.open(p_window.get(), background,
                 sf::Vector2u(static_cast<unsigned>(settings.horizontal_pixels),
                              static_cast<unsigned>(settings.vertical_pixels)));
    return 0;
}

void SfmlRenderer::close()
{
    frame.clear();
    painter.close();
    if (p_window != nullptr)
    {
        p_window->close();
        p_window.reset();
    }
}

bool SfmlRenderer::isWindow() const
{
    return true;
}

int SfmlRenderer::drawCell(Vector, Vector pixel, char ch, Rgba color)
{
    if (p_window == nullptr)
    {
        return -1;
    }
    // The background rectangle sits a tenth of a cell left of and a fifth below the glyph's
    // origin; the glyph is where a bold sf::Text at the origin puts it.
    addBackground(sf::Vector2f(pixel.getX() - cell_size.x / 10, pixel.getY() + cell_size.y / 5));
    const GlyphQuad& glyph = glyphOf(ch);
    if (glyph.drawn)
    {
        const sf::Vector2f position(pixel.getX(), pixel.getY());
        // A later background need only cover the bitmap, since what is drawn keeps a pixel of
        // margin, which holds the glyph's filtered edge (two fifths fewer background pixels in
        // a full grid than covering the padded quad).
        drawn_area.add(placedAt(glyph.bitmap, position));
        const DrawnArea::Rectangle area = placedAt(glyph.area, position);
        const sf::Vector2f offset = clipOffset(position);
        addQuad(glyph.top_left + offset, glyph.bottom_right + offset,
                sf::Color(color.r, color.g, color.b, 255), glyph.texture_top_left,
                glyph.texture_bottom_right,
                DrawList::around(area.left, area.top, area.right, area.bottom));
    }
    return 0;
}

void SfmlRenderer::addBackground(sf::Vector2f corner)
{
    // The background is the clear colour: it changes only what was drawn before it in the frame,
    // so only that part of it is drawn. Its own edges keep their exact place.
    const DrawnArea::Rectangle whole{corner.x, corner.y, corner.x + cell_size.x,
                                     corner.y + cell_size.y};
    DrawnArea::Rectangle part = whole;
    if (background.a == 255 && !drawn_area.narrowToHeld(part))
    {
        return;
    }
    const sf::Vector2f offset = clipOffset(corner);
    sf::Vector2f top_left = offset;
    sf::Vector2f bottom_right = offset + clip_cell_size;
    const sf::Vector2f part_top_left = clipOffset(sf::Vector2f(part.left, part.top));
    const sf::Vector2f part_bottom_right = clipOffset(sf::Vector2f(part.right, part.bottom));
    top_left.x = part.left != whole.left ? part_top_left.x : top_left.x;
    top_left.y = part.top != whole.top ? part_top_left.y : top_left.y;
    bottom_right.x = part.right != whole.right ? part_bottom_right.x : bottom_right.x;
    bottom_right.y = part.bottom != whole.bottom ? part_bottom_right.y : bottom_right.y;
    addQuad(top_left, bottom_right, background, WHITE_TEXEL, WHITE_TEXEL,
            DrawList::around(part.left, part.top, part.right, part.bottom));
}

void SfmlRenderer::addQuad(sf::Vector2f top_left,
                           sf::Vector2f bottom_right,
                           sf::Color color,
                           sf::Vector2f texture_top_left,
                           sf::Vector2f texture_bottom_right,
                           const DrawList::PixelBox& box)
{
    // A quad with a corner out of the window is drawn in a call of its own (see FramePainter).
    const bool outside = isOutside(top_left) || isOutside(bottom_right);
    const sf::Vertex corner_1(top_left, color, texture_top_left);
    const sf::Vertex corner_2(sf::Vector2f(bottom_right.x, top_left.y), color,
                              sf::Vector2f(texture_bottom_right.x, texture_top_left.y));
    const sf::Vertex corner_3(sf::Vector2f(top_left.x, bottom_right.y), color,
                              sf::Vector2f(texture_top_left.x, texture_bottom_right.y));
    const sf::Vertex corner_4(bottom_right, color, texture_bottom_right);
    frame.addQuad({corner_1, corner_2, corner_3, corner_3, corner_2, corner_4}, outside, box);
}

sf::Vector2f SfmlRenderer::clipOffset(sf::Vector2f position) const
{
    // Quads are placed in clip space as the graphics driver transforms a text object's corners
    // (the view's projection times the text's translation, then times the corner, in float):
    // adding the translation first rounds differently and moves glyph edges by a colour step.
    // This is the last column of the view's projection times a translation to the position,
    // summed in the driver's order.
    const float* p = projection.getMatrix();
    return sf::Vector2f((p[0] * position.x + p[4] * position.y) + p[12],
                        (p[1] * position.x + p[5] * position.y) + p[13]);
}

sf::Vector2f SfmlRenderer::clipScale(sf::Vector2f local) const
{
    const float* p = projection.getMatrix();
    return sf::Vector2f(p[0] * local.x, p[5] * local.y);
}

const SfmlRenderer::GlyphQuad& SfmlRenderer::glyphOf(char ch)
{
    GlyphQuad& quad = glyphs[static_cast<unsigned char>(ch)];
    if (quad.loaded)
    {
        return quad;
    }
    quad.loaded = true;
    // The same conversion a text object makes of the byte (bytes the locale does not know
    // become a code point the font has no glyph for, drawn as its missing-glyph box).
    const sf::Uint32 code = sf::String(ch)[0];
    quad.drawn = code != ' ' && code != '\t' && code != '\n' && code != '\r';
    if (!quad.drawn)
    {
        return quad;
    }
    // A new glyph may grow and rearrange the glyph texture: draw the next frame whole.
    painter.forget();
    const sf::Glyph& glyph = font.getGlyph(code, character_size, true);
    // Padded on every side, with the baseline one character size below the text's position:
    // the padding's transparent texels give the glyph's edge its filtering.
    const float baseline = static_cast<float>(character_size);
    quad.area = {glyph.bounds.left - GLYPH_PADDING, baseline + (glyph.bounds.top - GLYPH_PADDING),
                 glyph.bounds.left + glyph.bounds.width + GLYPH_PADDING,
                 baseline + (glyph.bounds.top + glyph.bounds.height + GLYPH_PADDING)};
    quad.bitmap = {quad.area.left + GLYPH_PADDING, quad.area.top + GLYPH_PADDING,
                   quad.area.right - GLYPH_PADDING, quad.area.bottom - GLYPH_PADDING};
    quad.top_left = clipScale(sf::Vector2f(quad.area.left, quad.area.top));
    quad.bottom_right = clipScale(sf::Vector2f(quad.area.right, quad.area.bottom));
    const sf::IntRect& rect = glyph.textureRect;
    quad.texture_top_left = sf::Vector2f(static_cast<float>(rect.left) - GLYPH_PADDING,
                                         static_cast<float>(rect.top) - GLYPH_PADDING);
    quad.texture_bottom_right =
        sf::Vector2f(static_cast<float>(rect.left + rect.width) + GLYPH_PADDING,
                     static_cast<float>(rect.top + rect.height) + GLYPH_PADDING);
    return quad;
}

int SfmlRenderer::drawPolygon(const Polygon& polygon)
{
    if (p_window == nullptr)
    {
        return -1;
    }
    drawn_area.addEverywhere();
    // Every corner lies within the radius of the circle's centre, which the rotation turns
    // around the position.
    const float turn = polygon.rotation * 3.14159265f / 180.0f;
    const float centre_x = polygon.x + polygon.radius * (std::cos(turn) - std::sin(turn));
    const float centre_y = polygon.y + polygon.radius * (std::sin(turn) + std::cos(turn));
    frame.addPolygon(polygon,
                     DrawList::around(centre_x - polygon.radius, centre_y - polygon.radius,
                                      centre_x + polygon.radius, centre_y + polygon.radius));
    return 0;
}

void SfmlRenderer::drawPolygonNow(const Polygon& polygon)
{
    painter.drawPolygon(polygon);
}

int SfmlRenderer::present()
{
    if (p_window == nullptr)
    {
        return -1;
    }
    painter.paint(frame, font.getTexture(character_size));
    p_window->display();
    painter.shown(frame);
    drawn_area.reset(settings.horizontal_pixels, settings.vertical_pixels);
    return 0;
}

int SfmlRenderer::capture(PixelImage& image)
{
    if (p_window == nullptr)
    {
        return -1;
    }
    painter.paint(frame, font.getTexture(character_size));
    painter.painted(frame);
    return readWindow(image);
}

int SfmlRenderer::readWindow(PixelImage& image)
{
    sf::Texture texture;
    if (!texture.create(p_window->getSize().x, p_window->getSize().y))
    {
        return -1;
    }
    texture.update(*p_window);
    const sf::Image picture = texture.copyToImage();
    image.width = static_cast<int>(picture.getSize().x);
    image.height = static_cast<int>(picture.getSize().y);
    const sf::Uint8* p_pixels = picture.getPixelsPtr();
    image.pixels.assign(p_pixels, p_pixels + static_cast<std::size_t>(image.width) *
                                                 static_cast<std::size_t>(image.height) * 4);
    return 0;
}

bool SfmlRenderer::pollEvent(WindowEvent& event)
{
    sf::Event sfml_event;
    while (p_window != nullptr && p_window->pollEvent(sfml_event))
    {
        if (toWindowEvent(sfml_event, event))
        {
            return true;
        }
    }
    return false;
}

void SfmlRenderer::setKeyRepeat(bool enabled)
{
    if (p_window != nullptr)
    {
        p_window->setKeyRepeatEnabled(enabled);
    }
}

unsigned long SfmlRenderer::getWindowHandle() const
{
    return p_window != nullptr ? static_cast<unsigned long>(p_window->getSystemHandle()) : 0;
}

bool SfmlRenderer::isOpen() const
{
    return p_window != nullptr;
}

sf::RenderWindow& SfmlRenderer::getWindow() const
{
    return *p_window;
}

const sf::Font& SfmlRenderer::getFont() const
{
    return font;
}

const RendererSettings& SfmlRenderer::getSettings() const
{
    return settings;
}

} // namespace vl
