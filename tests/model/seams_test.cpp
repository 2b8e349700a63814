#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "FrameWinClasses.h"
#include "Guarded.h"
#include "Seams.h"
#include "TestSupport.h"

namespace {

const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

// New and Open Project replace the environment: what was set at start-up
// still answers for the next one, and what a test set and took back leaves
// the silent defaults, never a dangling one.
TEST(SeamsTest, OutliveAReplacedEnvironmentAndNullRestoresTheDefaults) {
    std::vector<std::string> files;
    {
        RecordingPrompter prompter;
        prompter.confirmAnswers = {true};
        ScriptedChooser chooser;
        chooser.answers = {{"a.wfpr"}};
        auto first = std::make_unique<Tenviroment>();
        enviroment = first.get();
        first.reset();
        auto second = std::make_unique<Tenviroment>();
        enviroment = second.get();
        second->NewFrame("1 bad");
        EXPECT_EQ(prompter.messages.size(), 1u);  // the refused name
        EXPECT_TRUE(Prompter().Confirm("Close Project ?", "Sure?"));
        EXPECT_TRUE(FileChooser().Open(TFileDialog{}, false, files));
        EXPECT_EQ(files, (std::vector<std::string>{"a.wfpr"}));
        second.reset();
    }
    files.clear();
    std::string value = "kept";
    EXPECT_FALSE(Prompter().Confirm("Close Project ?", "Sure?"));
    EXPECT_FALSE(Prompter().Input("Frame Name", "A name", value));
    EXPECT_EQ(value, "kept");
    EXPECT_FALSE(FileChooser().Open(TFileDialog{}, false, files));
    EXPECT_TRUE(files.empty());
    EXPECT_FALSE(FileChooser().Save(TFileDialog{}, value));
}

// The random tests repeat a run by its seed: every caller draws from the
// one generator the seed sets.
// What a guarded command's error shows: the program's own errors as they
// are; running out of memory, and a fault of the standard library, in words
// a user can act on, never a bare name such as "std::bad_alloc".
TEST(GuardedTest, ErrorsAreShownInWordsAUserCanActOn) {
    RecordingPrompter prompter;
    const std::string internal = "An internal error of Quorvel stopped the command (";
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { throw std::runtime_error("Cannot load the picture \"x.ico\": it does not exist"); },
         "Cannot load the picture \"x.ico\": it does not exist"},
        {[] { throw std::bad_alloc(); }, kNoMemoryMessage},
        {[] { std::vector<char>().reserve(std::vector<char>().max_size() + 1); }, kNoMemoryMessage},
        {[] { throw std::out_of_range("vector::_M_range_check"); }, internal + "vector::_M_range_check)."},
        {[] { std::function<void()>()(); }, internal + "bad_function_call)."},
        {[] { throw 42; }, internal + "no details)."},
    };
    for (const auto& [command, message] : cases) {
        prompter.messages.clear();
        Guarded(command);
        EXPECT_EQ(prompter.messages, std::vector<std::string>{message});
    }
}

TEST(SeamsTest, TheSameSeedGivesTheSameNumbers) {
    const auto draw = [] {
        Tenviroment::Seams().SeedRandom(42);
        std::vector<int> numbers;
        for (int i = 0; i < 50; ++i) numbers.push_back(RandomBelow(10));
        return numbers;
    };
    const std::vector<int> first = draw();
    EXPECT_EQ(draw(), first);
    for (int n : first) EXPECT_TRUE(n >= 0 && n < 10) << n;
}

}  // namespace
