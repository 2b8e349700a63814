// A project in an environment with three definitions made in memory:
// Button, Panel (a container) and TabControl (a container). The environment
// shows an in-memory frames tree and gives frames in-memory design windows.
#pragma once

#include <memory>
#include <string>

#include "FrameWinClasses.h"
#include "MemoryViews.h"
#include "ProjectBuilder.h"
#include "TestSupport.h"

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        TViews views;
        views.Tree = &tree;
        views.Windows = WindowFactory();
        env = std::make_unique<Tenviroment>(views);
        enviroment = env.get();
        p = env->Project;
        button = Def("Button");
        panel = Def("Panel", 1);
        tabs = Def("TabControl", 1);
    }
    void TearDown() override { env.reset(); }
    // The design windows' maker: in-memory windows unless a test wants others.
    virtual IDesignWindowFactory* WindowFactory() { return &windows; }

    Tcntrl* Def(const std::string& type, int style = kStyleNormal) {
        Tcntrl* d = builder::NewDefinition(p, type, style);
        d->Width = 75;
        d->Height = 25;
        d->ConstFlags = kFlagNone;
        return d;
    }
    TWinFrame* Current() const { return p->Frames->Current; }
    // A control of the type on the current frame, or under the named parent.
    Tcomp* Place(const std::string& type, const std::string& parent = "") {
        Tcomp* c = Current()->AddControl("", type, parent, p);
        EXPECT_NE(c, nullptr) << type;
        return c;
    }
    bool Registered(const std::string& name) const { return p->CheckName(name) == 1; }

    MemoryTree tree;
    MemoryWindowFactory windows;
    RecordingPrompter prompter;
    std::unique_ptr<Tenviroment> env;
    TwfProject* p = nullptr;
    Tcntrl* button = nullptr;
    Tcntrl* panel = nullptr;
    Tcntrl* tabs = nullptr;
};

// The same with one frame made and current.
class FrameModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        env->NewFrame("");
        frame = p->Frames->Current;
        ASSERT_NE(frame, nullptr);
    }
    TWinFrame* frame = nullptr;
};
