/// The game started headless for tests.
#include "GameFixture.h"

#include "DisplayManager.h"
#include "EventStep.h"
#include "GameManager.h"
#include "GameResources.h"
#include "InputManager.h"
#include "Sprite.h"
#include "WorldManager.h"

#include <filesystem>

namespace vltest
{

// Lets a test drive the game by hand in place of the engine's loop. startGame() has to come first,
// since it starts the managers and loads the resources the other helpers rely on; after that,
// keys, frames and drawing happen only when the test asks for them.
void loadGameResources()
{
    // The game finds its files relative to the working directory.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(std::string(VL_SOURCE_DIR) + "/data");
    loadResources();
    std::filesystem::current_path(before);
}

void GameFixture::startGame(const std::string& extra_config)
{
    writeConfig("headless:true,\n" + extra_config);
    // A failed assertion returns from this function only: the resources stay unloaded, but the
    // calling test goes on.
    ASSERT_EQ(startEngine(), 0);
    loadGameResources();
}

void GameFixture::frame(int count)
{
    for (int i = 0; i < count; i++)
    {
        // The number runs on across calls, so two calls of frame() give the same steps as one
        // longer call.
        const vl::EventStep step(step_count++);
        vl::GameManager::getInstance().onEvent(&step);
        vl::WorldManager::getInstance().update();
    }
}

std::vector<std::string> GameFixture::screen()
{
    vl::DisplayManager::getInstance().swapBuffers(); // starts from blank cells
    vl::WorldManager::getInstance().draw();
    return vl::DisplayManager::getInstance().getDrawingGrid().getLines();
}

void GameFixture::sendKey(vl::Key key, vl::KeyboardAction action) const
{
    vl::EventKeyboard keyboard;
    keyboard.setKey(key);
    keyboard.setKeyboardAction(action);
    // Handled before the call returns, so its effects can be checked without a frame.
    vl::InputManager::getInstance().onEvent(&keyboard);
}

std::string GameFixture::spriteOf(const vl::Object* p_o)
{
    const vl::Sprite* p_sprite = p_o->getAnimation().getSprite();
    return p_sprite == nullptr ? "" : p_sprite->getLabel();
}

int GameFixture::countOf(const std::string& type)
{
    return vl::WorldManager::getInstance().objectsOfType(type).getCount();
}

} // namespace vltest
