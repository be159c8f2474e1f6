// capture-references OUT_DIR SCENE | capture-references --list
//
// Draws one of the display's reference scenes in a real window with the per-cell reference
// drawing and writes its picture to OUT_DIR/SCENE.png; --list prints the scenes' names. One
// scene a process, so that no setting of one scene's configuration reaches the next. Run it
// through tools/capture-references.sh, which gives it a private Xvfb and writes into
// tests/data/display.
#include "DisplayManager.h"
#include "GameManager.h"
#include "PerCellRenderer.h"
#include "ReferenceScenes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

// Starts the engine on the scene's configuration in a private folder, draws and saves it.
int capture(const vlref::Scene& scene, const std::string& out_dir)
{
    char dir_name[] = "/tmp/vl-capture-XXXXXX";
    if (mkdtemp(dir_name) == nullptr)
    {
        std::perror("mkdtemp");
        return -1;
    }
    const std::string dir = dir_name;
    std::ofstream(dir + "/vl-config.txt")
        << vlref::sceneConfig(scene, std::string(VL_SOURCE_DIR) + "/data/vl-font.ttf");
    setenv("VELLUMAR_CONFIG", (dir + "/vl-config.txt").c_str(), 1);
    setenv("VELLUMAR_LOG", (dir + "/capture.log").c_str(), 1);
    vl::DisplayManager::getInstance().setRenderer(std::make_unique<vlref::PerCellRenderer>());
    vl::GameManager& game_manager = vl::GameManager::getInstance();
    if (game_manager.startUp() != 0)
    {
        std::fprintf(stderr, "capture-references: the engine did not start; see %s/capture.log\n",
                     dir.c_str());
        game_manager.shutDown();
        return -1;
    }
    const sf::Image image = vlref::drawScene(scene);
    game_manager.shutDown();
    const std::string file = out_dir + "/" + scene.name + ".png";
    if (image.getSize().x == 0 || !image.saveToFile(file))
    {
        std::fprintf(stderr, "capture-references: no picture of '%s'; see %s/capture.log\n",
                     scene.name.c_str(), dir.c_str());
        return -1;
    }
    std::filesystem::remove_all(dir);
    std::printf("wrote %s\n", file.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--list")
    {
        for (const vlref::Scene& scene : vlref::scenes())
        {
            std::printf("%s\n", scene.name.c_str());
        }
        return 0;
    }
    const vlref::Scene* p_scene = argc == 3 ? vlref::findScene(argv[2]) : nullptr;
    if (p_scene == nullptr)
    {
        std::fprintf(stderr, "usage: capture-references OUT_DIR SCENE, or capture-references "
                             "--list for the scenes\n");
        return 2;
    }
    return capture(*p_scene, argv[1]) == 0 ? 0 : 1;
}
