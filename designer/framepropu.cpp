/*
 * The Frame Properties dialog edits one frame, which it finds each time from FrameNode's text in
 * the environment's tree; FormShow loads the fields from that frame on every showing. Helper
 * buttons fill fields from a checklist of style names, a colour dialog, a popup-menu chooser and
 * the main-menu editor. Each bounds field is paired with a spin box whose own text is hidden, and
 * the two are kept in step both ways, while a key filter limits what can be typed. Apply validates
 * the new name, the four bounds, the caption and the popup text before it writes anything.
 */
#include "framepropu.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "FormSupport.h"
#include "FrameWinClasses.h"
#include "Guarded.h"
#include "chklstu.h"
#include "mmainudu.h"
#include "selectmenuu.h"

Tframepropf* framepropf = nullptr;

namespace {

const char* const kNameRefused = "This name already exists or is malformed. The frame will be not updated ";


QString Text(const std::string& s) { return QString::fromStdString(s); }
std::string Std(const QLineEdit* e) { return e->text().toStdString(); }

TStringList Options(const char* list) {
    TStringList options;
    // The split is on commas only, so every entry after the first keeps its leading "|".
    SplitString(',', options, list);
    return options;
}

}  // namespace

const TStringList& Tframepropf::ExStyleOptions() {
    // "|WS_EX_DLGMODALFRAME" stands twice, as it always has.
    static const TStringList options = Options(
        "NULL,|WS_EX_ACCEPTFILES,|WS_EX_APPWINDOW,|WS_EX_COMPOSITED,|WS_EX_CONTEXTHELP,|WS_EX_CONTROLPARENT,"
        "|WS_EX_DLGMODALFRAME,|WS_EX_DLGMODALFRAME,|WS_EX_LAYERED,|WS_EX_LAYOUTRTL,|WS_EX_LEFT,"
        "|WS_EX_LEFTSCROLLBAR,|WS_EX_LTRREADING,|WS_EX_MDICHILD,|WS_EX_NOACTIVATE,|WS_EX_NOINHERITLAYOUT,"
        "|WS_EX_NOPARENTNOTIFY,|WS_EX_NOREDIRECTIONBITMAP,|WS_EX_OVERLAPPEDWINDOW,|WS_EX_PALETTEWINDOW,"
        "|WS_EX_RIGHT,|WS_EX_RIGHTSCROLLBAR,|WS_EX_RTLREADING,|WS_EX_STATICEDGE,|WS_EX_TOOLWINDOW,"
        "|WS_EX_TOPMOST,|WS_EX_TRANSPARENT,|WS_EX_WINDOWEDGE");
    return options;
}

const TStringList& Tframepropf::StyleOptions() {
    static const TStringList options = Options(
        "WS_BORDER,|WS_CAPTION,|WS_CHILD,|WS_CHILDWINDOW,|WS_CLIPCHILDREN,|WS_CLIPSIBLINGS,|WS_DISABLED,"
        "|WS_DLGFRAME,|WS_GROUP,|WS_HSCROLL,|WS_ICONIC,|WS_MAXIMIZE,|WS_MAXIMIZEBOX,|WS_MINIMIZE,"
        "|WS_MINIMIZEBOX,|WS_OVERLAPPED,|WS_OVERLAPPEDWINDOW,|WS_POPUP,|WS_POPUPWINDOW,|WS_SIZEBOX,"
        "|WS_SYSMENU,|WS_THICKFRAME,|WS_TILED,|WS_TILEDWINDOW,|WS_VISIBLE,|WS_VSCROLL");
    return options;
}

Tframepropf::Tframepropf(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Frame Properties");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(400, 300);

    // Labels sit 4 pixels lower than the 24-pixel-high fields at the same y, so their text lines
    // up with the fields.
    auto label = [this](const char* text, int x, int y) { (new QLabel(text, this))->move(x, y + 4); };
    auto edit = [this](const char* name, const char* text, int x, int y, int width) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        e->setGeometry(x, y, width, 24);
        return e;
    };
    label("Name ", 8, 8);
    frn = edit("frn", "", 70, 8, 170);
    label("Caption ", 8, 36);
    frc = edit("frc", "", 70, 36, 170);

    // A bounds field with its up-down beside it.
    auto bound = [&](const char* name, const char* text, int x, int y, QSpinBox*& ud, const char* udName) {
        label(text, x, y);
        QLineEdit* e = edit(name, "0", x + 50, y, 52);
        ud = new QSpinBox(this);
        ud->setObjectName(udName);
        // The range limits only the arrows. A typed value such as 5000 stays in the field and is
        // checked by Apply.
        ud->setRange(0, 3000);
        ud->setWrapping(false);
        ud->setValue(0);
        ud->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        ud->setGeometry(x + 102, y, 18, 24);
        // The spin box's own text is hidden, leaving only its 18-pixel-wide arrows beside the
        // field.
        ud->findChild<QLineEdit*>()->setVisible(false);
        connect(ud, &QSpinBox::valueChanged, e, [e](int v) { e->setText(QString::number(v)); });
        // Text that is not a number is ignored. The blocker stops the spin box from writing back
        // into the field mid-edit: typing "5000" clamps the spin box to 3000, but the field keeps
        // "5000".
        connect(e, &QLineEdit::textChanged, ud, [ud](const QString& s) {
            bool ok = false;
            const int v = s.toInt(&ok);
            if (!ok) return;
            const QSignalBlocker quiet(ud);
            ud->setValue(v);
        });
        // One filter serves all four fields, and eventFilter tells them apart by pointer.
        e->installEventFilter(this);
        return e;
    };
    t = bound("t", "Top", 8, 66, ud3, "ud3");
    l = bound("l", "Left", 130, 66, ud4, "ud4");
    w = bound("w", "Width ", 8, 94, ud1, "ud1");
    h = bound("h", "Height ", 130, 94, ud2, "ud2");

    label("PopMenu", 8, 124);
    popmenue = edit("popmenue", "", 70, 124, 140);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->setText("...");
    SpeedButton2->setGeometry(212, 124, 28, 24);

    label("dwExStyle", 8, 154);
    dwExStyle = edit("dwExStyle", "NULL", 70, 154, 250);
    // The style fields are read-only, so they change only through their "..." buttons.
    dwExStyle->setReadOnly(true);
    Button1 = new QPushButton("...", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(324, 154, 30, 24);
    label("dwStyle", 8, 184);
    dwStyle = edit("dwStyle", "WS_OVERLAPPEDWINDOW", 70, 184, 250);
    dwStyle->setReadOnly(true);
    Button2 = new QPushButton("...", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(324, 184, 30, 24);

    Button3 = new QPushButton("Choose Frame Color", this);
    Button3->setObjectName("Button3");
    Button3->setGeometry(256, 8, 128, 26);
    encol = new QCheckBox("Enable", this);
    encol->setObjectName("encol");
    encol->move(256, 112);
    mn = new QCheckBox("Main", this);
    mn->setObjectName("mn");
    mn->move(256, 130);

    SpeedButton1 = new QPushButton("Main Menu", this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setGeometry(8, 222, 110, 28);
    SpeedButton3 = new QPushButton("Apply", this);
    SpeedButton3->setObjectName("SpeedButton3");
    SpeedButton3->setGeometry(274, 222, 110, 28);

    BindCommand(this, Button1, &QPushButton::clicked, &Tframepropf::Button1Click);
    BindCommand(this, Button2, &QPushButton::clicked, &Tframepropf::Button2Click);
    BindCommand(this, Button3, &QPushButton::clicked, &Tframepropf::Button3Click);
    BindCommand(this, SpeedButton1, &QPushButton::clicked, &Tframepropf::SpeedButton1Click);
    BindCommand(this, SpeedButton2, &QToolButton::clicked, &Tframepropf::SpeedButton2Click);
    BindCommand(this, SpeedButton3, &QPushButton::clicked, &Tframepropf::SpeedButton3Click);
}

// The bounds fields take only Backspace, Tab, "." and digits.
bool Tframepropf::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == t || watched == l || watched == w || watched == h)) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys with no text or several characters pass through, as do non-printing ones. A
        // printing character outside the set, such as "a" or "-", is swallowed by returning true.
        if (text.size() == 1) {
            const QChar c = text[0];
            const bool admitted = c == '\b' || c == '\t' || c == '.' || (c >= '0' && c <= '9');
            if (!admitted && c.isPrint()) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

ITreeView* Tframepropf::Tree() {
    Tenviroment* env = CurrentEnvironment();
    // Without an environment there is no tree, so Frame returns null and FormShow and Apply do
    // nothing.
    return env ? env->Tree : nullptr;
}

TWinFrame* Tframepropf::Frame() const {
    TwfProject* p = CurrentProject();
    ITreeView* tree = Tree();
    if (!p || !tree || !FrameNode) return nullptr;
    // The frame is looked up again on every call rather than kept, so a frame deleted since then
    // gives null.
    return p->Frames->FindFrame(tree->NodeText(FrameNode));
}

void Tframepropf::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Guarded([this] { FormShow(); });
}

void Tframepropf::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The QRect corners are inclusive, hence the -1s: the swatch covers 128×50 pixels.
    painter.fillRect(QRect(QPoint(kSwatchLeft, kSwatchTop), QPoint(kSwatchRight - 1, kSwatchBottom - 1)),
                     ToQColor(ChosenColor));
}

void Tframepropf::FormShow() {
    TWinFrame* f = Frame();
    if (!f) return;
    frn->setText(Text(Tree()->NodeText(FrameNode)));
    frc->setText(Text(f->Caption));
    w->setText(QString::number(f->Width));
    h->setText(QString::number(f->Height));
    t->setText(QString::number(f->Top));
    l->setText(QString::number(f->Left));
    dwStyle->setText(Text(f->Style));
    dwExStyle->setText(Text(f->ExStyle));
    mn->setChecked(f->IsMain);
    encol->setChecked(f->ColorEnabled);
    // The swatch is reset to the frame's colour on each showing, and update repaints it.
    ChosenColor = f->Color;
    update();
    // A popup menu deleted since no longer binds the frame; an entry with
    // entries of its own, which Apply binds as well, still does.
    if (!f->PopupName.empty() && !f->Project->PopupBinding(f->PopupName).empty()) {
        popmenue->setText(Text(f->PopupName));
    } else {
        popmenue->clear();
        f->PopupName.clear();
    }
}

void Tframepropf::ChooseStyle(QLineEdit* field, const TStringList& options) {
    // Without the checklist nothing happens. An empty CheckedText leaves the field unchanged.
    if (!chklist) return;
    chklist->Execute(options, Std(field));
    if (chklist->CheckedText.empty()) return;
    field->setText(Text(chklist->Value()));
}

void Tframepropf::Button1Click() { ChooseStyle(dwExStyle, ExStyleOptions()); }

void Tframepropf::Button2Click() { ChooseStyle(dwStyle, StyleOptions()); }

// The dialog opens with the colour last chosen in it, not the frame's. It is
// made when first wanted: its buttons' icons would cost the start-up more
// than any other window does.
void Tframepropf::Button3Click() {
    if (!ColorDialog1) {
        ColorDialog1 = new QColorDialog(this);
        ColorDialog1->setObjectName("ColorDialog1");
        ColorDialog1->setCurrentColor(Qt::black);
    }
    // Cancelling keeps the previously chosen colour.
    if (RunModal(*ColorDialog1) != QDialog::Accepted) return;
    ChosenColor = FromQColor(ColorDialog1->currentColor());
    update();
}

void Tframepropf::SpeedButton1Click() {
    // The editor works on the frame edited here, whatever frame is current.
    if (mmainud) mmainud->ShowFor(Frame());
}

void Tframepropf::SpeedButton2Click() {
    // The field changes only when the chooser reports acceptance.
    if (selectmenuf && selectmenuf->Execute()) popmenue->setText(Text(selectmenuf->MenuName));
}

void Tframepropf::SpeedButton3Click() {
    TWinFrame* f = Frame();
    if (!f) return;
    TwfProject* p = f->Project;
    ITreeView* tree = Tree();
    const std::string name = Std(frn);
    // Every field is checked before anything changes.
    if (!p->AcceptsName(tree->NodeText(FrameNode), name, TNameKind::Frame)) {
        ShowMessage(p->RefusalText(name, TNameKind::Frame, tree->NodeText(FrameNode), kNameRefused));
        return;
    }
    struct Field {
        QLineEdit* edit;
        const char* label;
        int value;
    } bounds[] = {{w, "Width", 0}, {h, "Height", 0}, {t, "Top", 0}, {l, "Left", 0}};
    for (Field& field : bounds) {
        // The first bad field shows its message and returns before anything has been changed.
        switch (ParseCoordinate(Std(field.edit), field.value)) {
        case TNumberCheck::Ok: break;
        case TNumberCheck::NotANumber: ShowMessage(kConversionMessage); return;
        case TNumberCheck::OutOfRange: ShowMessage(OutOfRangeMessage(field.label)); return;
        }
    }
    if (!SavableText("The caption", Std(frc)) || !SavableText("The popup menu", Std(popmenue))) return;

    // Renaming is the first change made. When it is refused, no other field has been written yet.
    if (p->RenameFrame(f, name) != 0) {
        ShowMessage(p->RefusalText(name, TNameKind::Frame, f->Name, kNameRefused));
        return;
    }
    f->Caption = Std(frc);
    f->Width = bounds[0].value;
    f->Height = bounds[1].value;
    f->Top = bounds[2].value;
    f->Left = bounds[3].value;
    // What is stored is PopupBinding's result for the typed name, and FormShow later shows it only
    // while its binding is not empty.
    f->PopupName = p->PopupBinding(Std(popmenue));
    f->ExStyle = Std(dwExStyle);
    f->Style = Std(dwStyle);
    f->Color = ChosenColor;
    f->ColorEnabled = encol->isChecked();
    // Only a checked box changes the main flags; unchecking Main leaves this frame's flag and the
    // project's main frame as they were.
    if (mn->isChecked()) {
        // Every frame's flag is cleared first, so afterwards exactly one frame is marked main.
        for (int32_t i = 0; i < p->Frames->Count(); ++i) p->Frames->GetFrame(i)->IsMain = false;
        f->IsMain = true;
        p->MainFrame = f;
        if (Tenviroment* env = CurrentEnvironment()) env->MarkMainFrame();
    }
    // The new bounds are applied and then the frame is repainted, so the new colour and size both
    // show.
    f->ApplyBounds();
    f->InvalidatePaint();
}
