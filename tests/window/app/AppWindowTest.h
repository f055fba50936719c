#pragma once
// The fixture of every window test: a session of its own (skipped when the
// display tools are missing), and what the sanitizers report from the
// application counted as a failure.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WindowSession.h"

namespace window_test {

class AppWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string missing;
        if (!WindowSession::ToolsPresent(missing))
            GTEST_SKIP() << missing << " is not installed";
        session = std::make_unique<WindowSession>();
        // The tests of maps start with a new map, not the start-up window.
        if (m_newMapAtStart)
            session->Run({PREFERENCE_VALUE_PROGRAM, "set", "StartupAction", "1"});
    }
    void TearDown() override
    {
        if (!session)
            return;
        std::string const errors = session->AppErrors();
        EXPECT_EQ(errors.find("runtime error:"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("ERROR: AddressSanitizer"), std::string::npos) << errors;
    }

    std::unique_ptr<WindowSession> session;
    // Cleared by tests of the start-up window, before SetUp.
    bool m_newMapAtStart = true;
};

}  // namespace window_test
