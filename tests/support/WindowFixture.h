/// A test fixture for window tests: the engine with a real window on the tests' private Xvfb.
///
/// Register window tests with vl_add_window_test(FooTest.cpp) (tests/CMakeLists.txt): CTest
/// starts one Xvfb for the run and sets DISPLAY for every window test. Derive the fixture from
/// WindowFixture; SetUp skips the test when there is no display (Xvfb not installed), except
/// in CI (CI=true), where that is a failure. The configuration it writes turns headless off and
/// names a private copy of the font; call writeConfig(windowConfig() + "...") to add keys.
#ifndef VL_TEST_WINDOW_FIXTURE_H
#define VL_TEST_WINDOW_FIXTURE_H

#include "EngineFixture.h"

#include <string>

namespace vltest
{

/// Whether an X display can be opened (DISPLAY set and the server answering).
bool hasDisplay();

/// Asks a window to close as a window manager would: a WM_DELETE_WINDOW client message.
void requestWindowClose(unsigned long window);

class WindowFixture : public EngineFixture
{
protected:
    void SetUp() override;

    /// "headless:false," and the font line: the start of every window test's configuration.
    std::string windowConfig() const;
};

} // namespace vltest

#endif
