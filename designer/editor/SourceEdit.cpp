/*
 * Supplies the source editor in three layers: a C++ lexer with fixed colours, a Scintilla editor
 * that moves its text in and out as raw bytes, and the source editor built on it. TSourceEdit adds
 * a gutter, change marks and saved marks, and trailing-blank indicators on the visible lines.
 * Change marks are gathered from modification notifications and applied on a zero-delay timer.
 * Ctrl+Space shows a completion list drawn from a bundled list of prototypes. SetBytes loads
 * without marking anything, while ReplaceBytes rewrites only the changed span as one undo step.
 */
#include "SourceEdit.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "Canvas.h"

namespace {

// ASCII letters, digits and underscore only; any other byte, including bytes of multibyte
// characters, ends a word.
bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Case folding covers ASCII only; an empty prefix matches every text.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

// The line end (SC_EOL_...) that lines typed into bytes take.
int LineEndMode(const std::string& bytes) {
    // For "a\r\nb\nc\n" the counts are CR LF 1, LF 2 and CR 0, so LF is chosen.
    size_t crlf = 0, lf = 0, cr = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++lf;
        } else if (bytes[i] == '\r') {
            // A CR followed by LF counts once, as CR LF, and the LF is skipped so it is not
            // counted again.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        }
    }
    // The most common ending wins (CR LF on a tie); a text without line ends takes LF.
    if (crlf > 0 && crlf >= lf && crlf >= cr) return QsciScintillaBase::SC_EOL_CRLF;
    if (cr > lf) return QsciScintillaBase::SC_EOL_CR;
    return QsciScintillaBase::SC_EOL_LF;
}

}  // namespace

// ------------------------------------------------------------ highlighter

TCppHighlighter::TCppHighlighter(QObject* parent, const QFont& font, bool enabled)
    : QsciLexerCPP(parent), Enabled(enabled), font_(font) {}

QColor TCppHighlighter::StyleColour(int style) {
    // Taking the style modulo 64 gives the lexer's inactive-code styles, numbered 64 above the
    // active ones, the same colours.
    switch (style % 64) {
    case Comment: case CommentLine: case CommentDoc: case CommentLineDoc: case CommentDocKeyword:
    case CommentDocKeywordError: case PreProcessorComment: case PreProcessorCommentLineDoc:
        return ToQColor(12171705);
    case PreProcessor: return ToQColor(226324);
    case UnclosedString: return ToQColor(6711417);
    case Keyword: case KeywordSet2: return ToQColor(14965046);
    case Number: return ToQColor(13516254);
    case DoubleQuotedString: case SingleQuotedString: case RawString: case VerbatimString:
    case TripleQuotedVerbatimString: case HashQuotedString:
        return ToQColor(15408433);
    case Operator: return ToQColor(2624216);
    default: return QColor(Qt::black);
    }
}

// With highlighting off, every style is black; all styles share white paper and the one font.
QColor TCppHighlighter::defaultColor(int style) const { return Enabled ? StyleColour(style) : QColor(Qt::black); }
QColor TCppHighlighter::defaultPaper(int) const { return QColor(Qt::white); }
QFont TCppHighlighter::defaultFont(int) const { return font_; }

// ------------------------------------------------------------ editor component

TByteEdit::TByteEdit(QWidget* parent) : QsciScintilla(parent) { setUtf8(true); }

std::string TByteEdit::Bytes() const {
    // Copies exactly length bytes from the document's buffer, so NUL bytes inside the text survive
    // and no text conversion takes place.
    const long length = SendScintilla(SCI_GETLENGTH);
    const char* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return text ? std::string(text, static_cast<size_t>(length)) : std::string();
}

void TByteEdit::LoadBytes(const std::string& bytes) {
    SendScintilla(SCI_CLEARALL);
    // Appended with its length, so bytes that are not UTF-8 stay as they are.
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.data());
    // Emptying the undo buffer after the load stops undo from removing the loaded text.
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    // Lines typed or pasted into the text end as the text's own lines do,
    // so a generated CR LF file does not come back with bare LFs in it.
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(LineEndMode(bytes)));
    // With paste conversion on, pasted line ends follow the mode just set.
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1UL);
}

TSourceEdit::TSourceEdit(QWidget* parent) : TByteEdit(parent) {
    QFont font("DejaVu Sans Mono");
    // Scintilla takes sizes in points: 13 pixels at the screen's resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At 96 dpi this gives 13 × 72 / 96 = 9.75 points; with no screen, 96 dpi is assumed.
    font.setPointSizeF(13.0 * 72.0 / (screen ? screen->logicalDotsPerInchY() : 96.0));
    font.setFixedPitch(true);
    font.setStyleHint(QFont::Monospace);
    setFont(font);
    setMarginsFont(font);

    // The gutter: marks, line numbers, change marks, a separator, folding.
    const int changeMask = (1 << kChangedMarker) | (1 << kSavedMarker);
    setMarginType(0, SymbolMargin);
    setMarginWidth(0, 24);
    setMarginMarkerMask(0, ~(SC_MASK_FOLDERS | changeMask));
    setMarginType(1, NumberMargin);
    setMarginLineNumbers(1, true);
    setMarginMarkerMask(1, 0);
    setMarginType(2, SymbolMargin);
    setMarginWidth(2, 4);
    setMarginMarkerMask(2, changeMask);
    setMarginType(3, SymbolMarginColor);
    setMarginWidth(3, 2);
    setMarginMarkerMask(3, 0);
    setMarginBackgroundColor(3, QColor(Qt::gray));
    setFolding(BoxedTreeFoldStyle, 4);
    setMarginWidth(4, 10);
    markerDefine(FullRectangle, kChangedMarker);
    setMarkerBackgroundColor(ToQColor(59900), kChangedMarker);
    markerDefine(FullRectangle, kSavedMarker);
    setMarkerBackgroundColor(QColor(Qt::green), kSavedMarker);
    UpdateLineNumberWidth();

    // Scroll width starts at 1 pixel and grows with the widest line displayed, so the horizontal
    // bar appears only once it is needed.
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    setBraceMatching(SloppyBraceMatch);
    setCaretLineVisible(false);
    SendScintilla(SCI_INDICSETSTYLE, kTrailingIndicator, INDIC_ROUNDBOX);
    SendScintilla(SCI_INDICSETFORE, kTrailingIndicator, QColor(Qt::darkGray));
    SendScintilla(SCI_INDICSETALPHA, kTrailingIndicator, 90);

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int linesAdded, int, int, int, int, int) {
                TextModified(position, type, length, linesAdded);
            });
    // Trailing blanks are marked again on every UI update, which covers both scrolling and edits.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { MarkTrailingBlanks(); });
    connect(this, &QsciScintilla::linesChanged, this, [this] { UpdateLineNumberWidth(); });
}

void TSourceEdit::SetBytes(const std::string& bytes) {
    // loading_ makes TextModified ignore the load's insert notifications, so a freshly loaded text
    // shows no change marks.
    loading_ = true;
    LoadBytes(bytes);
    // Deletes markers of every number (-1), then sets the save point so the loaded text counts as
    // unmodified.
    SendScintilla(SCI_MARKERDELETEALL, -1);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0L);
    loading_ = false;
    // Drops any range queued before the load; a timer still pending then finds markFrom_ at -1 and
    // does nothing.
    markFrom_ = markTo_ = -1;
}

void TSourceEdit::ReplaceBytes(const std::string& bytes) {
    const std::string old = Bytes();
    // Finds the common prefix, then the common suffix, limited so it never overlaps the prefix.
    // For old "abcXdef" and new "abcYYdef", head and tail are both 3, and the target 3 to 4 is
    // replaced by "YY".
    size_t head = 0;
    while (head < old.size() && head < bytes.size() && old[head] == bytes[head]) ++head;
    size_t tail = 0;
    while (tail < old.size() - head && tail < bytes.size() - head &&
           old[old.size() - 1 - tail] == bytes[bytes.size() - 1 - tail])
        ++tail;
    // Identical texts leave the document, its undo history and the caret untouched.
    if (head == old.size() && head == bytes.size()) return;
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const std::string middle = bytes.substr(head, bytes.size() - head - tail);
    // The begin and end calls make the replacement a single undo step.
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(head));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(old.size() - tail));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(middle.size()), middle.data());
    SendScintilla(SCI_ENDUNDOACTION);
    // The caret returns to its old byte offset, clamped to the new length; the edit does not shift
    // it.
    SendScintilla(SCI_GOTOPOS, std::min<long>(caret, static_cast<long>(bytes.size())));
}

void TSourceEdit::TextModified(int position, int type, int length, int linesAdded) {
    // Only inserts and deletes count; other notifications, such as style or marker changes, also
    // arrive here.
    if (loading_ || !(type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))) return;
    // Markers are set once Scintilla has finished the change.
    const int first = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    // last covers the lines an insertion added; a deletion, with a negative linesAdded, marks only
    // the line where it happened.
    const int last = first + std::max(0, linesAdded);
    const bool queued = markFrom_ >= 0;
    // Changes made before the timer fires widen one pending range; only the first of them queues
    // the timer.
    markFrom_ = queued ? std::min(markFrom_, first) : first;
    markTo_ = queued ? std::max(markTo_, last) : last;
    if (!queued) QTimer::singleShot(0, this, [this] { ApplyChangeMarks(); });
    (void)length;
}

void TSourceEdit::ApplyChangeMarks() {
    if (markFrom_ < 0) return;
    const int lines = static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
    // Lines past the end, left by deletions, are skipped. Each line loses its saved mark and gains
    // a changed mark only if it has none, so the marker is not added twice.
    for (int line = markFrom_; line <= markTo_ && line < lines; ++line) {
        SendScintilla(SCI_MARKERDELETE, line, kSavedMarker);
        if (!LineChanged(line)) SendScintilla(SCI_MARKERADD, line, kChangedMarker);
    }
    markFrom_ = markTo_ = -1;
}

void TSourceEdit::MarkSaved() {
    // Pending changes are marked first, so they also become saved.
    ApplyChangeMarks();
    // SCI_MARKERNEXT gives the next line at or after the start that has a changed mark, or -1 when
    // none is left; each found line trades it for a saved mark.
    for (int line = static_cast<int>(SendScintilla(SCI_MARKERNEXT, 0L, 1L << kChangedMarker)); line >= 0;
         line = static_cast<int>(SendScintilla(SCI_MARKERNEXT, line + 1, 1L << kChangedMarker))) {
        SendScintilla(SCI_MARKERDELETE, line, kChangedMarker);
        SendScintilla(SCI_MARKERADD, line, kSavedMarker);
    }
    SendScintilla(SCI_SETSAVEPOINT);
}

bool TSourceEdit::LineChanged(int line) const {
    // SCI_MARKERGET returns a bit mask of the line's markers, where bit n is marker number n.
    return SendScintilla(SCI_MARKERGET, line) & (1L << kChangedMarker);
}

bool TSourceEdit::LineSaved(int line) const { return SendScintilla(SCI_MARKERGET, line) & (1L << kSavedMarker); }

void TSourceEdit::UpdateLineNumberWidth() {
    int digits = 1;
    // Counts the digits of the line count: 1234 lines give 4, so the margin is sized to "00000".
    // At least two digits plus one spare are kept, so "000" is the narrowest width.
    for (int n = std::max(1, lines()); n >= 10; n /= 10) ++digits;
    setMarginWidth(1, QString(std::max(2, digits) + 1, '0'));
}

void TSourceEdit::MarkTrailingBlanks() {
    SendScintilla(SCI_SETINDICATORCURRENT, kTrailingIndicator);
    // The first visible display line is turned into a document line because folding makes the two
    // differ; the extra line covers a partly shown bottom line.
    const int first = static_cast<int>(SendScintilla(SCI_DOCLINEFROMVISIBLE, SendScintilla(SCI_GETFIRSTVISIBLELINE)));
    const int count = static_cast<int>(SendScintilla(SCI_LINESONSCREEN)) + 1;
    const int lineCount = static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
    for (int line = first; line < first + count && line < lineCount; ++line) {
        const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
        // Clearing the line first unmarks blanks that have since been followed by text; the scan
        // back from the line end stops at the first byte that is not a space or tab.
        SendScintilla(SCI_INDICATORCLEARRANGE, start, end - start);
        long blank = end;
        while (blank > start) {
            const char c = static_cast<char>(SendScintilla(SCI_GETCHARAT, blank - 1));
            if (c != ' ' && c != '\t') break;
            --blank;
        }
        if (blank < end) SendScintilla(SCI_INDICATORFILLRANGE, blank, end - blank);
    }
}

const std::vector<std::string>& TSourceEdit::Prototypes() {
    // Loaded once, on first use, from the compiled-in resource, with empty lines skipped; an
    // unreadable resource gives an empty list, and so no completion.
    static const std::vector<std::string> entries = [] {
        Q_INIT_RESOURCE(editoru);
        std::vector<std::string> list;
        QFile file(":/quorvel/winapi.txt");
        if (file.open(QIODevice::ReadOnly))
            for (auto& line : SplitLines(file.readAll().toStdString()))
                if (!line.empty()) list.push_back(std::move(line));
        return list;
    }();
    return entries;
}

void TSourceEdit::ShowCompletion() {
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    long start = caret;
    while (start > 0 && IsWordByte(static_cast<char>(SendScintilla(SCI_GETCHARAT, start - 1)))) --start;
    std::string word;
    for (long p = start; p < caret; ++p) word += static_cast<char>(SendScintilla(SCI_GETCHARAT, p));
    std::string list;
    int matches = 0;
    for (const auto& entry : Prototypes()) {
        if (!StartsWithNoCase(entry, word)) continue;
        // The post-increment puts a separator before every entry but the first.
        if (matches++) list += '\n';
        list += entry;
    }
    if (matches == 0) return;
    const int charWidth = std::max(1, QFontMetrics(font()).averageCharWidth());
    SendScintilla(SCI_AUTOCSETSEPARATOR, static_cast<long>('\n'));
    // Moves the type separator off Scintilla's default '?', so a '?' inside a prototype stays part
    // of its text.
    SendScintilla(SCI_AUTOCSETTYPESEPARATOR, 0x1FL);
    SendScintilla(SCI_AUTOCSETIGNORECASE, 1L);
    // A single match is inserted at once instead of being shown; no list is then active, and
    // SizeCompletionList returns.
    SendScintilla(SCI_AUTOCSETCHOOSESINGLE, 1L);
    SendScintilla(SCI_AUTOCSETORDER, static_cast<long>(SC_ORDER_PERFORMSORT));
    SendScintilla(SCI_AUTOCSETMAXHEIGHT, static_cast<long>(kCompletionLines));
    // The maximum width is set in characters, so the pixel width is divided by the average
    // character width.
    SendScintilla(SCI_AUTOCSETMAXWIDTH, static_cast<long>(kCompletionWidth / charWidth));
    // Typing one of these characters closes the list without inserting an entry.
    SendScintilla(SCI_AUTOCSTOPS, 0UL, "()[].");
    // The typed word's length tells the list how much text before the caret a chosen entry
    // replaces.
    SendScintilla(SCI_AUTOCSHOW, static_cast<uintptr_t>(caret - start), list.c_str());
    SizeCompletionList();
}

QListWidget* TSourceEdit::CompletionList() const {
    if (!SendScintilla(SCI_AUTOCACTIVE)) return nullptr;
    // The component makes a list for every showing and lets the earlier
    // ones go later: the one shown is the newest.
    const QList<QListWidget*> lists = findChildren<QListWidget*>(Qt::FindDirectChildrenOnly);
    // Searches from the newest child back and skips hidden or empty lists.
    for (auto it = lists.rbegin(); it != lists.rend(); ++it)
        if ((*it)->isVisible() && (*it)->count() > 0) return *it;
    return nullptr;
}

void TSourceEdit::SizeCompletionList() {
    // The component measures the width in its own font's characters and
    // leaves the lines no room for the horizontal scroll bar that the long
    // prototypes bring, so the list is given its size here.
    QListWidget* list = CompletionList();
    if (!list || list->count() == 0) return;
    // The height is the row count, capped at kCompletionLines, times the first row's height, plus
    // both frame edges.
    const int rows = std::min(list->count(), kCompletionLines);
    const int frame = 2 * list->frameWidth();
    int height = rows * list->sizeHintForRow(0) + frame;
    int width = kCompletionWidth;
    const int extent = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    const bool vertical = list->count() > rows;
    // When the longest entry is wider than the room inside the frame and beside any vertical bar,
    // a horizontal bar will show, so its height is added.
    if (list->sizeHintForColumn(0) > width - frame - (vertical ? extent : 0)) height += extent;
    const QRect old = list->geometry();
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const int caretTop = mapToGlobal(QPoint(0, static_cast<int>(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, caret)))).y();
    // Shown above the caret's line (no room below): it keeps its bottom there.
    const int top = old.top() < caretTop ? old.bottom() + 1 - height : old.top();
    list->setGeometry(old.left(), top, width, height);
}

void TSourceEdit::SetCaretColumn(int line, int column) {
    const int lines = static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
    // The line is clamped to the document; SCI_FINDCOLUMN counts tabs at their expanded width and
    // stops at the line end when the column lies beyond it.
    line = std::clamp(line, 0, std::max(0, lines - 1));
    const long position = SendScintilla(SCI_FINDCOLUMN, line, std::max(0, column));
    SendScintilla(SCI_GOTOPOS, position);
}

void TSourceEdit::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Space is taken here before Scintilla sees the key.
    if (event->key() == Qt::Key_Space && (event->modifiers() & Qt::ControlModifier)) {
        ShowCompletion();
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}
