// Builds small projects in memory for the generator tests and compares
// generated text byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CodeManagerNew.h"
#include "FrameWinClasses.h"
#include "ProjectBuilder.h"
#include "TestSupport.h"

// Expected text written readably: every "\n" becomes CR LF and every "·"
// (middle dot) a blank, so blanks at line ends stay visible in the source.
inline std::string Crlf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            out += "\r\n";
        } else if (text.compare(i, 2, "\xC2\xB7") == 0) {
            out += ' ';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The slice of lines [from, from + count) of a list, joined as in a file.
inline std::string Slice(const TStringList& lines, size_t from, size_t count) {
    TStringList part(lines.begin() + from, lines.begin() + std::min(lines.size(), from + count));
    return JoinLines(part);
}

// Index of the first item equal to text at or after from; npos when absent.
inline size_t IndexOf(const TStringList& lines, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i] == text) return i;
    return std::string::npos;
}

class GenTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        project = std::make_unique<TwfProject>(nullptr);
    }
    void TearDown() override {
        gen.reset();
        project.reset();
    }

    TWinFrame* AddFrame(const std::string& name) {
        EXPECT_EQ(project->Frames->AddFrame(name, project.get()), 0);
        return project->Frames->FindFrame(name);
    }

    Tcntrl* AddDefinition(const std::string& type, const std::string& createCode = "") {
        Tcntrl* d = builder::NewDefinition(project.get(), type);
        d->CreateProc.Code = createCode;
        return d;
    }

    // A control placed by hand: on the frame when parent is null.
    Tcomp* AddComp(TWinFrame* frame, Tcomp* parent, const std::string& name, const std::string& type, int left = 0,
                   int top = 0, int width = 10, int height = 10) {
        Tcomp* c = builder::NewControl(frame, parent, type, name, left, top, width, height);
        c->SetCaption("");
        if (SameName(type, "TAB")) c->RealParent.clear();
        return c;
    }

    static void AddVar(Tcomp* c, const std::string& name, int32_t kind, const std::string& value) {
        builder::AddVariable(c->Vars, name, kind, value);
    }

    TCodeProject& Generator() {
        gen.reset();
        gen = std::make_unique<TCodeProject>(project.get());
        return *gen;
    }

    std::unique_ptr<TwfProject> project;
    std::unique_ptr<TCodeProject> gen;
};
