// The "Resource" window: the user's own part of the project's resource
// script. The text lives in the model (ResourceScriptText) and nowhere else:
// every edit here is written there at once, and the window shows the
// model's text again whenever a command may have replaced it.
#pragma once

#include <QWidget>
#include <string>

class QsciScintilla;

class Tresf : public QWidget {
    Q_OBJECT
public:
    explicit Tresf(QWidget* parent = nullptr);

    QsciScintilla* synedit;

    // The editor's text as bytes.
    std::string EditorText() const;
    // Shows the model's text when the editor holds another one (an open or
    // New Project replaced it); nothing to undo afterwards.
    void ShowModelText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EditorChanged();
    bool loading_ = false;
};

extern Tresf* resf;
