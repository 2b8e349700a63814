// The editor component on QScintilla: the byte interface both editors use,
// the source editor's component and its C++ highlighter.
#pragma once

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <string>
#include <vector>

// The C++ highlighter: attached so that folding and bracket matching work,
// but switched off, so every style draws as plain text. Switched on it
// colours comments, directives, keywords, numbers, strings and symbols.
class TCppHighlighter : public QsciLexerCPP {
    Q_OBJECT
public:
    TCppHighlighter(QObject* parent, const QFont& font, bool enabled = false);
    const bool Enabled;

    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    // The colour of a style while switched on.
    static QColor StyleColour(int style);

private:
    QFont font_;
};

// The editor component of the Resource window and the source editor. Texts
// go in and out as bytes, so a file that is not UTF-8 is saved back byte for
// byte.
class TByteEdit : public QsciScintilla {
    Q_OBJECT
public:
    explicit TByteEdit(QWidget* parent = nullptr);

    std::string Bytes() const;
    // A new text with nothing to undo; new lines end as its lines do.
    void LoadBytes(const std::string& bytes);
};

class QListWidget;

// The source editor's component: change marks, completion, blanks at line
// ends shown.
class TSourceEdit : public TByteEdit {
    Q_OBJECT
public:
    explicit TSourceEdit(QWidget* parent = nullptr);

    // A new text: no change marks, nothing to undo, caret at the start.
    void SetBytes(const std::string& bytes);
    // The whole text replaced as one undoable edit; only what differs changes.
    void ReplaceBytes(const std::string& bytes);
    // The changed lines become saved lines.
    void MarkSaved();
    bool LineChanged(int line) const;  // marked as changed and not saved
    bool LineSaved(int line) const;    // changed, then saved

    // Ctrl+Space: the prototypes that begin with the word before the caret
    // (letter case ignored); a single one replaces the word at once.
    void ShowCompletion();
    static const std::vector<std::string>& Prototypes();
    // The completion list while it is shown, else null.
    QListWidget* CompletionList() const;
    static constexpr int kCompletionWidth = 262;
    static constexpr int kCompletionLines = 6;
    // The caret's place as line and display column (from 0, tabs expanded).
    void SetCaretColumn(int line, int column);
    void MarkTrailingBlanks();

    static constexpr int kChangedMarker = 1;
    static constexpr int kSavedMarker = 2;
    static constexpr int kTrailingIndicator = 9;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TextModified(int position, int type, int length, int linesAdded);
    void ApplyChangeMarks();
    void UpdateLineNumberWidth();
    void SizeCompletionList();
    bool loading_ = false;
    int markFrom_ = -1, markTo_ = -1;
};
