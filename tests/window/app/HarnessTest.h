#pragma once
// A test over the views harness (tests/tools/ViewsHarness.cpp) on a
// display of its own: started, its window found and measured.

#include <gtest/gtest.h>

#include <memory>

#include "WindowSession.h"

namespace window_test {

class HarnessTest : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds kWait{60};

    void SetUp() override
    {
        std::string missing;
        if (!WindowSession::ToolsPresent(missing))
            GTEST_SKIP() << missing << " is not installed";
        session = std::make_unique<WindowSession>();
        session->StartProgram(VIEWS_HARNESS_PROGRAM, {});
        window = session->WaitForWindow("Ventomap views harness", kWait);
        ASSERT_FALSE(window.empty()) << session->AppErrors();
        geometry = session->Geometry(window);
    }

    std::unique_ptr<WindowSession> session;
    std::string window;
    SGeometry geometry;
};

}  // namespace window_test
