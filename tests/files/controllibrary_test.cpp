/*
 * Tests LoadControlLibrary: it reads a folder whose subfolders are categories of XML control
 * definitions, adds each definition to the project's library and puts one page per category, each
 * with a button per definition, on a MemoryPalette. The fixture writes definitions and 16x16 icons
 * into a temporary folder, records the prompter's messages, and hooks quit requests into a
 * counter. The tests cover sort order, duplicates, rejected and unreadable definitions, oversized
 * files, links, locked folders and named pipes, picture errors, button layout, button clicks and
 * the shipped library.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "ControlLibrary.h"
#include "FrameWinClasses.h"
#include "MemoryViews.h"
#include "Pictures.h"
#include "Seams.h"
#include "TestSupport.h"
#include "XmlReader.h"

namespace fs = std::filesystem;

namespace {

std::string Definition(const std::string& type, const std::string& icon = "icon.png",
                       const std::string& style = "normal") {
    // The arguments are pasted into the XML unescaped, so they must hold no double quote or '<'.
    // Passing a style other than "normal", for example "huge", gives a definition the loader
    // rejects.
    return "<control><basics type=\"" + type + "\" style=\"" + style + "\" icon=\"" + icon +
           "\"/><uservars/><drawing><controlframe width=\"10\" height=\"10\" bgcolor=\"0\" "
           "linecolor=\"0\" border=\"1\" const=\"none\"/><custom/></drawing><code><create/></code></control>";
}

int quitRequests = 0;
// CountQuit captures nothing, so the count it raises lives at namespace scope; SetUp zeroes it.
void CountQuit() { ++quitRequests; }

// Registers the Qt environment while statics are initialised, before any test runs; kQt is only
// the handle for that call.
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

class ControlLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter and the quit flag are reset before the hook is set, so a quit request from
        // an earlier test is not counted here.
        quitRequests = 0;
        ResetQuitRequest();
        Tenviroment::Seams().SetQuitRequestHook(CountQuit);
    }
    void TearDown() override {
        // Removes the hook so that later code never raises this fixture's counter.
        Tenviroment::Seams().SetQuitRequestHook(nullptr);
        ResetQuitRequest();
    }

    // A small picture in the category folder (icons are relative to it).
    void Icon(const std::string& relative) {
        fs::path p = dir.path() / relative;
        fs::create_directories(p.parent_path());
        // QImage::save picks the format from the file's suffix, so ".png" writes a PNG. A failed
        // ASSERT here returns only from this helper.
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(QString::fromStdString(p.string())));
    }
    void Def(const std::string& relative, const std::string& type, const std::string& icon = "icon.png") {
        dir.Write(relative, Definition(type, icon));
        // The category is the first part of the path, for example "additional" for
        // "additional/deep/er/track.xml", so the icon is written once per category as
        // "additional/icon.png".
        fs::path category = *fs::path(relative).begin();
        if (!fs::exists(dir.path() / category / icon)) Icon((category / icon).string());
    }

    void Load() { LoadControlLibrary(dir.path().string(), &project, &pages); }

    std::vector<std::string> Buttons(int page) {
        std::vector<std::string> names;
        for (const auto& b : pages.At(page)->buttons) names.push_back(b.name);
        return names;
    }
    std::vector<std::string> Types() const {
        std::vector<std::string> types;
        for (int i = 0; i < project.Cntrls->Count(); ++i) types.push_back(project.Cntrls->Get(i)->TypeName);
        return types;
    }

    TempDir dir;
    RecordingPrompter prompter;
    // Holds the definitions Load reads; each test starts with an empty library.
    TwfProject project{nullptr};
    MemoryPalette pages;
};

using Names = std::vector<std::string>;

TEST_F(ControlLibraryTest, OnePagePerCategorySortedWithItsButtons) {
    Def("Standard/button.xml", "Button");
    Def("Standard/check.xml", "CheckBox");
    Def("additional/deep/er/track.xml", "TrackBar");
    Def("additional/list.xml", "ListBox");
    Def("Containers/panel.xml", "Panel");
    dir.Write("Standard/readme.txt", "not a definition");
    dir.Write("stray.xml", Definition("Stray"));
    Load();

    // Categories are sorted without regard to case ("additional" before "Containers"). The root's
    // stray.xml and the readme.txt are not definitions, so neither gets a button or a type.
    ASSERT_EQ(pages.PageCount(), 3);
    const char* captions[] = {"additional", "Containers", "Standard"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages.At(i)->Name(), "tab" + std::to_string(i));
        EXPECT_EQ(pages.At(i)->Caption(), captions[i]);
    }
    EXPECT_EQ(Buttons(0), (Names{"TrackBar", "ListBox"}));  // "deep" sorts before "list.xml"
    EXPECT_EQ(Buttons(1), (Names{"Panel"}));
    EXPECT_EQ(Buttons(2), (Names{"Button", "CheckBox"}));
    // The library lists types in page order, then in file order within each page.
    EXPECT_EQ(Types(), (Names{"TrackBar", "ListBox", "Panel", "Button", "CheckBox"}));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(quitRequests, 0);

    const MemoryPalettePage::Button& button = pages.At(2)->buttons.at(0);
    // The hint is the type name, and the glyph keeps the icon's 16x16 size.
    EXPECT_EQ(button.hint, "Button");
    EXPECT_EQ(button.glyph.size(), QSize(16, 16));
}

TEST_F(ControlLibraryTest, ReloadingIntoANewProjectReplacesThePages) {
    Def("a/one.xml", "One");
    Def("b/two.xml", "Two");
    Def("c/three.xml", "Three");
    Load();
    TwfProject fresh(nullptr);
    LoadControlLibrary(dir.path().string(), &fresh, &pages);
    // The pages are replaced, not appended: still three pages, one button on each.
    ASSERT_EQ(pages.PageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages.At(i)->Name(), "tab" + std::to_string(i));
        EXPECT_EQ(Buttons(i).size(), 1u);
    }
    EXPECT_EQ(fresh.Cntrls->Count(), 3);
}

TEST_F(ControlLibraryTest, DuplicateTypeGetsNoButtonAndLoadingGoesOn) {
    Def("a/1.xml", "Button");
    Def("a/2.xml", "BUTTON");
    Def("a/3.xml", "Edit");
    Load();
    // Types are compared without regard to case, so "BUTTON" clashes with "Button". Only the later
    // file is named, and Edit after it still loads.
    EXPECT_EQ(prompter.messages, (Names{"This control name already exists. Name : BUTTON"}));
    EXPECT_EQ(Buttons(0), (Names{"Button", "Edit"}));
    EXPECT_EQ(quitRequests, 0);
}

TEST_F(ControlLibraryTest, RejectedDefinitionStopsLoadingAndAsksToQuit) {
    Def("a/1.xml", "First");
    dir.Write("a/2.xml", Definition("Bad", "icon.png", "huge"));
    Def("a/3.xml", "Later");
    Def("b/1.xml", "OtherPage");
    Load();
    EXPECT_EQ(prompter.messages,
              (Names{"Only the values of \"normal\" and \"container\"  are valid for the style property"}));
    // The bad style stops the load at a/2.xml, so a/3.xml and b/1.xml are never read, and exactly
    // one quit request is made.
    EXPECT_EQ(quitRequests, 1);
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(Types(), (Names{"First"}));
    ASSERT_EQ(pages.PageCount(), 2);  // every page is made before the first file is read
    EXPECT_EQ(Buttons(0), (Names{"First"}));
    EXPECT_TRUE(Buttons(1).empty());
}

TEST_F(ControlLibraryTest, UnreadableFilesRaiseToTheCaller) {
    Def("a/1.xml", "First");
    dir.Write("a/2.xml", "<control><basics>");
    Def("a/3.xml", "Later");
    // Malformed XML throws XmlError out of Load; the definition read before it stays in the
    // library.
    EXPECT_THROW(Load(), XmlError);
    EXPECT_EQ(Types(), (Names{"First"}));
    EXPECT_EQ(Buttons(0), (Names{"First"}));

    TempDir other;
    other.Write("a/1.xml", Definition("NoIcon", "missing.png"));
    TwfProject fresh(nullptr);
    // A missing icon throws std::runtime_error without a prompter message or a quit request.
    EXPECT_THROW(LoadControlLibrary(other.path().string(), &fresh, &pages), std::runtime_error);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(quitRequests, 0);
}

// A definition file far larger than any definition is refused before it is
// read, named with its size.
TEST_F(ControlLibraryTest, AHugeDefinitionIsRefusedByItsSize) {
    Def("a/1.xml", "First");
    // Makes a 64 GiB file (64 << 30 bytes) that starts with "<control>"; the message says it is
    // refused against a 16 MiB limit.
    const fs::path huge = dir.Sparse("a/2.xml", uint64_t{64} << 30, "<control>");
    try {
        Load();
        FAIL() << "no error";
    } catch (const XmlError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open XML file \"" + huge.string() +
                                             "\": it is 64 GiB, larger than any control definition Quorvel reads "
                                             "(at most 16 MiB)");
    }
    EXPECT_EQ(Types(), (Names{"First"}));
}

// Folders reached through a link below a category, and folders that
// cannot be listed (the library's own among them), are left out and named;
// a category folder may be a link.
TEST_F(ControlLibraryTest, FoldersNotReadAreNamed) {
    TempDir outside;
    Def("a/1.xml", "First");
    outside.Write("x/linked.xml", Definition("Linked"));
    // A link inside a category is reported and not followed, while b below becomes a category
    // folder that is itself a link and is read, so Second still loads.
    fs::create_directory_symlink(outside.path() / "x", dir.path() / "a" / "link");
    Def("b/2.xml", "Second");
    fs::rename(dir.path() / "b", outside.path() / "b");
    fs::create_directory_symlink(outside.path() / "b", dir.path() / "b");
    Def("c/locked/3.xml", "Locked");
    Def("c/4.xml", "Fourth");
    // Both temporary folders get 0755 so the child can walk them; the folders given mode 0 below
    // cannot be listed.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(outside.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((dir.path() / "c" / "locked").c_str(), 0), 0);
    // A whole library that cannot be listed.
    outside.Write("lib/a/1.xml", Definition("Hidden"));
    const fs::path lockedLibrary = outside.path() / "lib";
    ASSERT_EQ(::chmod(lockedLibrary.c_str(), 0), 0);
    // Root lists any folder: the load runs as another user.
    const std::string answer = InChild(
        [&] {
            Load();
            const Names types = Types();
            if (types != Names{"First", "Second", "Fourth"})
                return "types: " + std::accumulate(types.begin(), types.end(), std::string(),
                                                   [](std::string a, const std::string& t) { return a + t + " "; });
            const std::string expected = "These folders of the control library were not read:\n\"" +
                                         (dir.path() / "a" / "link").string() + "\": it is reached through a link\n\"" +
                                         (dir.path() / "c" / "locked").string() + "\": Permission denied";
            if (prompter.messages != Names{expected})
                return "messages: " + (prompter.messages.empty() ? std::string("none") : prompter.messages[0]);
            prompter.messages.clear();
            TwfProject fresh(nullptr);
            LoadControlLibrary(lockedLibrary.string(), &fresh, &pages);
            // A library root that cannot be listed gives no pages and no types, only the message
            // that names it.
            if (pages.PageCount() != 0 || fresh.Cntrls->Count() != 0) return std::string("a locked library read");
            if (prompter.messages != Names{"These folders of the control library were not read:\n\"" +
                                           lockedLibrary.string() + "\": Permission denied"})
                return "locked library: " + (prompter.messages.empty() ? std::string("none") : prompter.messages[0]);
            return std::string();
        },
        true);
    ::chmod((dir.path() / "c" / "locked").c_str(), 0755);
    ::chmod(lockedLibrary.c_str(), 0755);
    // rfind with position 0 tests for the "skip:" prefix.
    if (answer.rfind("skip:", 0) == 0) GTEST_SKIP() << answer;
    EXPECT_EQ(answer, "");
}

// A definition or icon file that is no regular file (a named pipe without
// a writer would block a plain open) is refused like a file that cannot be
// opened.
TEST_F(ControlLibraryTest, NamedPipesAmongTheDefinitionsAndIconsAreRefused) {
    Def("a/1.xml", "First");
    PipeWatch pipes;
    // The loader must refuse the pipe without opening it, because an open would wait for a writer
    // that never comes.
    pipes.Make(dir.path() / "a" / "2.xml");
    try {
        Load();
        FAIL() << "no error";
    } catch (const XmlError& e) {
        // Only the end of the message is checked, because the full text holds the pipe's path.
        EXPECT_NE(std::string(e.what()).find("2.xml\": it is a named pipe, not a file"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Types(), (Names{"First"}));

    TempDir other;
    other.Write("a/1.xml", Definition("PipeIcon", "pipe.png"));
    // An icon that is a pipe is refused with the full message that names the picture and its
    // definition.
    pipes.Make(other.path() / "a" / "pipe.png");
    TwfProject fresh(nullptr);
    try {
        LoadControlLibrary(other.path().string(), &fresh, &pages);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot load the picture \"" + (other.path() / "a" / "pipe.png").string() +
                                             "\" of the control definition \"" + (other.path() / "a" / "1.xml").string() +
                                             "\": it is a named pipe, not a file");
    }
}

// A picture that cannot be loaded, a drawing element's or an icon, is named
// by the file it is, without "." or "..", and by the definition that uses
// it; the load stops there.
TEST_F(ControlLibraryTest, ARefusedPictureIsNamedCleanlyWithItsDefinition) {
    // A drawing element's picture is taken below the working folder's
    // "controls", an icon below its category.
    struct Back {
        fs::path to = fs::current_path();
        // Restores the working folder when the test leaves, early exits included.
        ~Back() { fs::current_path(to); }
    } back;
    // The canonical root makes the paths built here match the resolved paths in the messages, even
    // when the temporary folder's path runs through a link.
    const fs::path root = fs::canonical(dir.path());
    const fs::path library = root / "work" / "controls";
    fs::create_directories(library);
    fs::current_path(root / "work");
    dir.Write("obj/x.ico", "not an icon");
    dir.Write("work/controls/Cat/Drawn.xml",
              "<control><basics type=\"Drawn\" style=\"normal\" icon=\"icon.png\"/><uservars/><drawing>"
              "<controlframe width=\"10\" height=\"10\" bgcolor=\"0\" linecolor=\"0\" border=\"1\" const=\"none\"/>"
              "<custom><element x=\"0\" y=\"0\" width=\"1\" height=\"1\" bgcolor=\"0\" linecolor=\"0\" border=\"1\" "
              "transparent=\"false\" autosize=\"false\" valign=\"top\" halign=\"left\" style=\"image\" "
              "pic=\"..\\..\\obj\\.\\x.ico\"/></custom></drawing><code><create/></code></control>");
    Icon("work/controls/Cat/icon.png");
    // The Dog icon "./sub/../gone.png" should be named as library/Dog/gone.png.
    dir.Write("work/controls/Dog/Odd.xml", Definition("Odd", "./sub/../gone.png"));
    const struct {
        fs::path folder;
        std::string message;
    } cases[] = {
        {library,
         "Cannot load the picture \"" + (root / "obj" / "x.ico").string() + "\" of the control definition \"" +
             (library / "Cat" / "Drawn.xml").string() + "\": it is not a picture ("},
        {library / ".." / "controls",
         "Cannot load the picture \"" + (library / "Dog" / "gone.png").string() + "\" of the control definition \"" +
             (library / "Dog" / "Odd.xml").string() + "\": it does not exist"},
    };
    for (const auto& c : cases) {
        TwfProject fresh(nullptr);
        try {
            LoadControlLibrary(c.folder.string(), &fresh, &pages);
            ADD_FAILURE() << "loaded";
        } catch (const PictureLoadError& e) {
            // Only the start of the message is checked; the first case continues with the picture
            // decoder's detail after "(".
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        // The second library has no Cat: its one picture is the icon.
        fs::remove_all(library / "Cat");
    }
}

TEST_F(ControlLibraryTest, EmptyCategoriesAndMissingLibraries) {
    fs::create_directories(dir.path() / "empty");
    Def("full/x.xml", "X");
    Load();
    // An empty category still gets a page; "empty" sorts first, so page 0 has no buttons.
    ASSERT_EQ(pages.PageCount(), 2);
    EXPECT_TRUE(Buttons(0).empty());

    TempDir none;
    TwfProject fresh(nullptr);
    // An empty library and a missing folder both give no pages and no types, and neither throws.
    LoadControlLibrary(none.path().string(), &fresh, &pages);
    EXPECT_EQ(pages.PageCount(), 0);
    EXPECT_EQ(fresh.Cntrls->Count(), 0);
    LoadControlLibrary((none.path() / "absent").string(), &fresh, &pages);
    EXPECT_EQ(pages.PageCount(), 0);
}

TEST_F(ControlLibraryTest, IconPathsMayUseBackslashes) {
    Icon("a/icons/b.png");
    // The backslash in the icon path is taken as a folder separator, so icons/b.png is found.
    dir.Write("a/b.xml", Definition("B", "icons\\b.png"));
    Load();
    EXPECT_EQ(Buttons(0), (Names{"B"}));
}

TEST_F(ControlLibraryTest, ListSubFoldersAppendsNamesSorted) {
    fs::create_directories(dir.path() / "zeta" / "inner");
    fs::create_directories(dir.path() / "Alpha");
    fs::create_directories(dir.path() / "beta");
    dir.Write("file.xml", "<r/>");
    TStringList names{"kept"};
    // Only the direct subfolders are appended, sorted without regard to case, after the names
    // already there; files and "inner" are left out.
    ListSubFolders(dir.path().string(), names);
    EXPECT_EQ(names, (TStringList{"kept", "Alpha", "beta", "zeta"}));
}

TEST_F(ControlLibraryTest, FindPalettePageIgnoresLetterCase) {
    CreatePalettePages({"One", "Two"}, 2, &pages);
    // Pages are found by name ("tab0", "tab1") without regard to case, but not with surrounding
    // spaces, and not past the last page.
    EXPECT_EQ(FindPalettePage("TAB1", &pages), pages.Page(1));
    EXPECT_EQ(FindPalettePage("tab0", &pages), pages.Page(0));
    EXPECT_EQ(FindPalettePage("tab2", &pages), nullptr);
    EXPECT_EQ(FindPalettePage(" tab0", &pages), nullptr);
}

TEST_F(ControlLibraryTest, PageLayoutWrapsRows) {
    CreatePalettePages({"p"}, 1, &pages);
    MemoryPalettePage* page = pages.At(0);
    Icon("i.png");
    for (int i = 0; i < 5; ++i) AddPaletteButton("B" + std::to_string(i), page, (dir.path() / "i.png").string());
    page->Resize(100);
    // At width 100 buttons step 25 across from x=2, so four fit on a row (2, 27, 52, 77); the
    // fifth wraps to the next row at y=24, 22 below the first.
    const std::pair<int, int> expected[] = {{2, 2}, {27, 2}, {52, 2}, {77, 2}, {2, 24}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(page->buttons[i].x, expected[i].first) << i;
        EXPECT_EQ(page->buttons[i].y, expected[i].second) << i;
    }
    page->Resize(40);
    // At width 40 the second button already wraps to the second row.
    EXPECT_EQ(page->buttons[1].x, 2);
    EXPECT_EQ(page->buttons[1].y, 24);
}

TEST_F(ControlLibraryTest, ButtonsAreLaidOutOnceTheLoadEnds) {
    Def("a/b.xml", "Button");
    Def("a/e.xml", "Edit");
    Load();
    EXPECT_EQ(pages.At(0)->buttons[0].x, 2);
    EXPECT_EQ(pages.At(0)->buttons[1].x, 2);  // a page of width 0 holds one button a row
    EXPECT_EQ(pages.At(0)->buttons[1].y, 24);
}

// The click handler works through the global enviroment, so the test installs its own and puts the
// previous one back afterwards.
TEST_F(ControlLibraryTest, ButtonClickSetsTheTool) {
    Tenviroment env;
    Tenviroment* previous = enviroment;
    enviroment = &env;
    Def("a/b.xml", "Button");
    Def("a/e.xml", "Edit");
    LoadControlLibrary(dir.path().string(), env.Project, &pages);
    pages.At(0)->Click("Button");
    EXPECT_EQ(env.Project->Tool, "Button");
    pages.At(0)->Click("Edit");
    EXPECT_EQ(env.Project->Tool, "Edit");
    enviroment = previous;
}

TEST_F(ControlLibraryTest, WithoutAPaletteTheLibraryStillLoadsAndItsIconsAreRead) {
    Def("a/b.xml", "Button");
    // Without a palette the definitions still load and their icons are still read, so a missing
    // icon throws as before.
    LoadControlLibrary(dir.path().string(), &project, nullptr);
    EXPECT_EQ(Types(), (Names{"Button"}));

    TempDir other;
    other.Write("a/1.xml", Definition("NoIcon", "missing.png"));
    TwfProject fresh(nullptr);
    EXPECT_THROW(LoadControlLibrary(other.path().string(), &fresh, nullptr), std::runtime_error);
}

// The shipped library: one page per category folder, one button per
// definition file, and not one message.
TEST_F(ControlLibraryTest, ShippedLibraryLoadsCleanly) {
    const fs::path controls = SourceDir() / "controls";
    std::map<std::string, size_t> perCategory;  // category -> definition files
    size_t files = 0;
    std::error_code ec;
    // With the error code, a missing controls folder yields zero files, and the ASSERT below then
    // names the folder.
    for (const auto& entry : fs::directory_iterator(controls, ec)) {
        if (!entry.is_directory()) continue;
        size_t& n = perCategory[entry.path().filename().string()];
        // Counts every .xml file below each category, nested folders included, as the number of
        // buttons that page should get.
        for (const auto& f : fs::recursive_directory_iterator(entry.path()))
            if (f.is_regular_file() && f.path().extension() == ".xml") ++n;
        files += n;
    }
    ASSERT_GT(files, 0u) << "no definitions in " << controls;

    // Drawing-element pictures are found below the working folder's "controls".
    const fs::path previous = fs::current_path();
    fs::current_path(SourceDir());
    Tenviroment env;
    env.Project->AddName("WinFrameProject1");
    try {
        LoadControlLibrary(controls.string(), env.Project, &pages);
    } catch (const std::exception& e) {
        // The working folder is restored before FAIL, which returns from the test.
        fs::current_path(previous);
        FAIL() << e.what();
    }
    fs::current_path(previous);
    EXPECT_TRUE(prompter.messages.empty()) << (prompter.messages.empty() ? "" : prompter.messages[0]);
    EXPECT_EQ(quitRequests, 0);
    ASSERT_EQ(static_cast<size_t>(pages.PageCount()), perCategory.size());
    for (int i = 0; i < pages.PageCount(); ++i) {
        const std::string category = pages.At(i)->Caption();
        // Every page's caption must be one of the category folders counted above.
        ASSERT_EQ(perCategory.count(category), 1u) << category;
        Names buttons = Buttons(i);
        EXPECT_EQ(buttons.size(), perCategory[category]) << category;
        for (const std::string& b : buttons) {
            const Tcntrl* d = env.Project->FindDefinition(b);
            ASSERT_NE(d, nullptr) << b;
            EXPECT_EQ(d->TypeName, b);
        }
    }
    // Every definition file becomes exactly one library type.
    EXPECT_EQ(static_cast<size_t>(env.Project->Cntrls->Count()), files);
}

}  // namespace
