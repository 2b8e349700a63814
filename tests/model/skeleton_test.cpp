/*
 * Checks that text passed to ShowMessage is recorded by a live RecordingPrompter.
 */
#include <gtest/gtest.h>

#include "FrameWinClasses.h"
#include "TestSupport.h"

TEST(Prompter, RecordsMessages) {
    RecordingPrompter prompter;
    ShowMessage("hello");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], "hello");
}
