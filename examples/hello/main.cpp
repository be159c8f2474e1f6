/// A first Vellumar program: start the engine, put a greeting on the screen, run until the
/// window is closed, stop. Run headless with the screen capture, it prints its last screen.
#include <iostream>
#include <vellumar/Vellumar.h>

int main()
{
    vl::GameManager& game_manager = vl::GameManager::getInstance();
    if (game_manager.startUp() != 0) // reads vl-config.txt, opens the window
    {
        game_manager.shutDown();
        return 1; // vellumar.log says why
    }
    const vl::DisplayManager& display = vl::DisplayManager::getInstance();
    const vl::Vector middle(display.getHorizontal() / 2.0f, display.getVertical() / 2.0f);

    // Objects are made with new; from then on the world manager owns and deletes them.
    auto* p_greeting = new vl::ViewObject(); // text that stays in place on the screen
    p_greeting->setViewString("Hello, Vellumar!");
    p_greeting->setDrawValue(false);
    p_greeting->setColor(vl::YELLOW);
    p_greeting->setPosition(middle);

    auto* p_hint = new vl::ViewObject();
    p_hint->setViewString("Close the window to quit.");
    p_hint->setDrawValue(false);
    p_hint->setPosition(middle + vl::Vector(0, 2));

    game_manager.run(); // a frame every 33 ms until the window is closed

    // With screen_capture:true, in the configuration the last screen shown is kept as text.
    for (const std::string& line : display.getShownGrid().getLines())
    {
        std::cout << line << '\n';
    }
    game_manager.shutDown(); // deletes the objects
    return 0;
}
