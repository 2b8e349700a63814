// The designer's editors over a project made as the designer makes it: the
// shipped control library, a frame "MainWindow", in-memory frames tree and
// design windows (or Qt design windows where a test wants them).
#pragma once

#include <QLineEdit>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "FrameWinClasses.h"
#include "ProjectCommands.h"
#include "QtTreeView.h"
#include "WidgetTest.h"

class EditorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        // Definitions load their pictures below the working folder.
        std::filesystem::current_path(SourceDir());
        TViews views;
        views.Tree = &frames;
        views.Windows = Windows();
        commands = std::make_unique<TProjectCommands>(SourceDir().string(), views, nullptr, nullptr);
        commands->Start();
        env = commands->Environment();
        p = env->Project;
        env->NewFrame("MainWindow");
        frame = p->Frames->Current;
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        commands.reset();
        std::filesystem::current_path(previous_);
    }
    // The design windows' maker.
    virtual IDesignWindowFactory* Windows() { return &memoryWindows; }

    bool Registered(const std::string& name) const { return p->CheckName(name) == 1; }

    // A control of the type on the frame or under the named parent.
    Tcomp* Place(const std::string& type, const std::string& parent = "") {
        Tcomp* c = frame->AddControl("", type, parent, p);
        EXPECT_NE(c, nullptr) << type;
        return c;
    }

    // "Root[0](Child[1],Other[1](Deep[1]))": the nodes of a Qt tree view by
    // texts and image indexes.
    static std::string Outline(QTreeWidget* tree) {
        std::string out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (i > 0) out += ",";
            out += Outline(tree->topLevelItem(i));
        }
        return out;
    }
    static std::string Outline(QTreeWidgetItem* item) {
        std::string out = item->text(0).toStdString() + "[" +
                          std::to_string(item->data(0, TQtTreeView::kImageRole).toInt()) + "]";
        if (item->childCount() == 0) return out;
        out += "(";
        for (int i = 0; i < item->childCount(); ++i) {
            if (i > 0) out += ",";
            out += Outline(item->child(i));
        }
        return out + ")";
    }
    // The node of that text becomes the only selected one.
    static void Select(TQtTreeView* tree, const std::string& text) {
        TTreeNode* node = tree->FindNode(text);
        ASSERT_NE(node, nullptr) << text;
        tree->Select(node);
    }
    static void Type(QLineEdit* edit, const std::string& text) {
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    static std::string Shown(const QLineEdit* edit) { return edit->text().toStdString(); }

    RecordingPrompter prompter;
    ScriptedChooser chooser;
    MemoryTree frames;
    MemoryWindowFactory memoryWindows;
    std::unique_ptr<TProjectCommands> commands;
    Tenviroment* env = nullptr;
    TwfProject* p = nullptr;
    TWinFrame* frame = nullptr;

private:
    std::filesystem::path previous_;
};
