/// Set-up shared by the benchmarks that draw in or read from a real window.
#ifndef VL_BENCH_WINDOW_BENCH_H
#define VL_BENCH_WINDOW_BENCH_H

#include "Config.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vlbench
{

/// Makes a private folder whose configuration names the source tree's font, points the engine's
/// configuration and log there and loads the configuration. Returns the folder, or "" after a
/// message when there is no X display.
inline std::string prepareWindowBench(const char* name)
{
    char dir[] = "/tmp/vl-window-bench-XXXXXX";
    if (mkdtemp(dir) == nullptr || std::getenv("DISPLAY") == nullptr)
    {
        std::fprintf(stderr, "%s needs an X display (run it under Xvfb).\n", name);
        return "";
    }
    const std::string config_path = std::string(dir) + "/vl-config.txt";
    std::ofstream(config_path) << "font_file:" VL_SOURCE_DIR "/data/vl-font.ttf,\n";
    setenv("VELLUMAR_CONFIG", config_path.c_str(), 1);
    setenv("VELLUMAR_LOG", (std::string(dir) + "/bench.log").c_str(), 1);
    vl::Config::getInstance().loadConfig();
    return dir;
}

} // namespace vlbench

#endif
