// The "Resource" window: the user's own part of the resource script of the
// current project (TwfProject's ResourceScript). Every edit here is written
// into that project at once; when a command replaces the project, the
// window is told to show the new one's script.
#pragma once

#include <QWidget>
#include <string>

class TByteEdit;

class Tresf : public QWidget {
    Q_OBJECT
public:
    explicit Tresf(QWidget* parent = nullptr);

    TByteEdit* synedit;

    // The editor's text as bytes.
    std::string EditorText() const;
    // Shows the current project's script (empty without a project); nothing
    // to undo afterwards.
    void ShowProjectScript();

private:
    void EditorChanged();
    bool loading_ = false;
};

extern Tresf* resf;
