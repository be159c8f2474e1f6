/// A real window through SFML: opening it, drawing cells and polygons, reading its events.
#include "SfmlRenderer.h"

#include "LogManager.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include <X11/Xlib.h>
#include <cstdlib>

namespace vl
{

namespace
{

// Glyph sizes outside this range are a broken font_scale, not a picture.
const float MIN_CHARACTER_SIZE = 1.0f;
const float MAX_CHARACTER_SIZE = 1024.0f;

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
        out.type = WindowEvent::CLOSED;
        return true;
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        out.type = event.type == sf::Event::KeyPressed ? WindowEvent::KEY_PRESSED
                                                       : WindowEvent::KEY_RELEASED;
        out.key = event.key.code;
        return true;
    case sf::Event::MouseMoved:
        out.type = WindowEvent::MOUSE_MOVED;
        out.x = event.mouseMove.x;
        out.y = event.mouseMove.y;
        return true;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        out.type = event.type == sf::Event::MouseButtonPressed ? WindowEvent::BUTTON_PRESSED
                                                               : WindowEvent::BUTTON_RELEASED;
        out.button = event.mouseButton.button;
        out.x = event.mouseButton.x;
        out.y = event.mouseButton.y;
        return true;
    case sf::Event::LostFocus:
        out.type = WindowEvent::FOCUS_LOST;
        return true;
    case sf::Event::GainedFocus:
        out.type = WindowEvent::FOCUS_GAINED;
        return true;
    default:
        return false;
    }
}

} // namespace

SfmlRenderer::SfmlRenderer()
    : settings()
    , polygon_shape(0.0f, 30)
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
        log.writeLog("DisplayManager::startUp(): Error! Cannot open the X display '%s'. Run "
                     "under an X server (for example Xvfb), or add 'headless:true,' to "
                     "vl-config.txt to run without a window.",
                     display_name != nullptr ? display_name : "");
        return -1;
    }
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    log.writeLog(5, "DisplayManager::startUp(): window resolution (%d, %d) pixels.",
                 static_cast<int>(desktop.width), static_cast<int>(desktop.height));
    p_window = std::make_unique<sf::RenderWindow>(
        sf::VideoMode(settings.horizontal_pixels, settings.vertical_pixels, 32),
        sf::String(settings.title), static_cast<sf::Uint32>(settings.style), sf::ContextSettings());
    XCloseDisplay(p_probe);
    if (!p_window->isOpen())
    {
        log.writeLog("DisplayManager::startUp(): Unable to allocate window!");
        return -1;
    }
    p_window->setMouseCursorVisible(settings.show_mouse);
    p_window->setVerticalSyncEnabled(true);

    if (!font.loadFromFile(settings.font_file))
    {
        log.writeLog("DisplayManager::startUp(): Unable to load font from file '%s'.",
                     settings.font_file.c_str());
        return -1;
    }
    if (!(settings.character_size >= MIN_CHARACTER_SIZE &&
          settings.character_size <= MAX_CHARACTER_SIZE))
    {
        log.writeLog("DisplayManager::startUp(): Error! Font scale %.2f gives an unusable "
                     "character size of %.2f pixels.",
                     settings.font_scale, settings.character_size);
        return -1;
    }
    const float cell_width = static_cast<float>(settings.horizontal_pixels) /
                             static_cast<float>(settings.horizontal_chars);
    const float cell_height =
        static_cast<float>(settings.vertical_pixels) / static_cast<float>(settings.vertical_chars);
    rectangle.setSize(sf::Vector2f(cell_width, cell_height));
    rectangle.setFillColor(background);
    text.setFont(font);
    text.setStyle(sf::Text::Bold);
    text.setCharacterSize(static_cast<unsigned>(settings.character_size));
    p_window->clear(background);
    return 0;
}

void SfmlRenderer::close()
{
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
    const float cell_width = rectangle.getSize().x;
    const float cell_height = rectangle.getSize().y;
    rectangle.setPosition(pixel.getX() - cell_width / 10, pixel.getY() + cell_height / 5);
    p_window->draw(rectangle);
    text.setString(sf::String(ch));
    text.setPosition(pixel.getX(), pixel.getY());
    text.setFillColor(sf::Color(color.r, color.g, color.b, 255));
    p_window->draw(text);
    return 0;
}

int SfmlRenderer::drawPolygon(const Polygon& polygon)
{
    if (p_window == nullptr)
    {
        return -1;
    }
    polygon_shape.setPointCount(polygon.points);
    polygon_shape.setRadius(polygon.radius);
    polygon_shape.setPosition(polygon.x, polygon.y);
    polygon_shape.setRotation(polygon.rotation);
    polygon_shape.setFillColor(toSfml(polygon.fill));
    p_window->draw(polygon_shape);
    return 0;
}

int SfmlRenderer::present()
{
    if (p_window == nullptr)
    {
        return -1;
    }
    p_window->display();
    p_window->clear(background);
    return 0;
}

int SfmlRenderer::capture(PixelImage& image)
{
    if (p_window == nullptr)
    {
        return -1;
    }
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
