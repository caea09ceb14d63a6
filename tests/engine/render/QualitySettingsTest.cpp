/*
 * Checks that the vertical sync count is one value shared by QualitySettings and Application, and
 * that QualitySettings limits it to 0 to 4.
 */
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"

namespace {

using engine::Application;
using engine::QualitySettings;

TEST(QualitySettings, VSyncCountIsTheApplicationsWithinTheDisplaysRange) {
    struct Case {
        int set;
        int kept;
    };
    for (Case c : {Case{2, 2}, Case{0, 0}, Case{9, 4}, Case{-1, 0}}) {
        SCOPED_TRACE(c.set);
        QualitySettings::SetVSyncCount(c.set);
        EXPECT_EQ(Application::VSyncCount(), c.kept);
        EXPECT_EQ(QualitySettings::vSyncCount(), c.kept);
    }
    Application::SetVSyncCount(3);
    EXPECT_EQ(QualitySettings::vSyncCount(), 3) << "one count, whichever side sets it";
    // The count is static state, so it is put back to 0 for later tests.
    Application::SetVSyncCount(0);
}

}  // namespace
