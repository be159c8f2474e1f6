/// The scenes whose pictures the display must keep drawing exactly: every colour, every
/// character, a full grid, scattered cells, overlapping sprites, shapes among cells, other
/// backgrounds and cell sizes, and the game's title and first level. The window test and the
/// reference capture (tools/capture-references.sh) draw them the same way.
#ifndef VL_REFERENCE_SCENES_H
#define VL_REFERENCE_SCENES_H

#include <SFML/Graphics/Image.hpp>

#include <string>
#include <vector>

namespace vlref
{

struct Scene
{
    std::string name;   // the picture is tests/data/display/<name>.png
    std::string config; // configuration lines besides a window and the font
    void (*draw)();     // draws the whole scene through the engine; null for a game scene
    int game_frame;     // a game scene: the frame of the recorded route to capture
};

/// Every scene, the game's last.
const std::vector<Scene>& scenes();

/// The scene of that name, or null.
const Scene* findScene(const std::string& name);

/// The whole configuration of a scene: a window, the font file, the scene's lines and, for a
/// game scene, the recorded route and the game's own configuration (data/vl-config.txt).
std::string sceneConfig(const Scene& scene, const std::string& font_file);

/// With the engine started on sceneConfig: draws the scene and returns its picture as it is
/// before being shown. A game scene runs the game loop up to its frame.
sf::Image drawScene(const Scene& scene);

/// What has been drawn in the window this frame.
sf::Image captureFrame();

/// The folder of the committed pictures.
std::string referenceFolder();

} // namespace vlref

#endif
