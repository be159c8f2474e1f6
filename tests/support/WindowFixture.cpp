/// Display checks, window capture and the window-test fixture.
#include "WindowFixture.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

namespace vltest
{

namespace
{

// Put in place by tools/setup.sh.
const std::string FONT_SOURCE = std::string(VL_SOURCE_DIR) + "/data/vl-font.ttf";

// Mesa's software driver under Xvfb (Debian's path).
const char* const GL_DRIVER = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";

// Mesa unloads its driver when the window's display connection closes, before the leak check
// at exit; what the driver keeps would then be reported without a module name for
// tools/lsan.supp to match. Loaded once more, never to be unloaded, it keeps its name.
void pinGlDriver()
{
    dlopen(GL_DRIVER, RTLD_LAZY | RTLD_NODELETE);
}

bool inCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

} // namespace

void requestWindowClose(unsigned long window)
{
    Display* p_display = XOpenDisplay(nullptr);
    if (p_display == nullptr)
    {
        return;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(p_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(p_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(p_display, window, False, NoEventMask, &event);
    XCloseDisplay(p_display);
}

bool hasDisplay()
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        return false;
    }
    Display* p_display = XOpenDisplay(nullptr);
    if (p_display == nullptr)
    {
        return false;
    }
    XCloseDisplay(p_display);
    return true;
}

void WindowFixture::SetUp()
{
    EngineFixture::SetUp();
    if (!hasDisplay())
    {
        if (inCi())
        {
            FAIL() << "No X display for a window test in CI: is Xvfb installed?";
        }
        GTEST_SKIP() << "No X display (install xvfb to run the window tests)";
    }
    pinGlDriver();
    // A private copy keeps the configured path free of anything the configuration would strip.
    std::error_code error;
    std::filesystem::copy_file(FONT_SOURCE, path("vl-font.ttf"), error);
    ASSERT_FALSE(error) << "Cannot copy the font " << FONT_SOURCE
                        << " (run tools/setup.sh): " << error.message();
    writeConfig(windowConfig());
}

std::string WindowFixture::windowConfig() const
{
    return "headless:false,\nfont_file:" + path("vl-font.ttf") + ",\n";
}

} // namespace vltest
