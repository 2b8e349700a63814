// The "Frame Properties" dialog: one frame's name, caption, bounds, popup
// menu, styles, colour and main flag. Apply checks every field before it
// changes anything.
#pragma once

#include <QDialog>

#include "Canvas.h"

class QCheckBox;
class QColorDialog;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QPushButton;
class ITreeView;
class TWinFrame;
struct TTreeNode;

class Tframepropf : public QDialog {
    Q_OBJECT
public:
    explicit Tframepropf(QWidget* parent = nullptr);

    // The frames-tree node of the frame being edited; the frame is found
    // by its text.
    TTreeNode* FrameNode = nullptr;
    // The colour applied to the frame, shown in the swatch.
    TColor ChosenColor = 0;

    QLineEdit* frn;
    QLineEdit* frc;
    QLineEdit* t;
    QLineEdit* l;
    QLineEdit* w;
    QLineEdit* h;
    QSpinBox* ud1;  // w
    QSpinBox* ud2;  // h
    QSpinBox* ud3;  // t
    QSpinBox* ud4;  // l
    QLineEdit* popmenue;
    QToolButton* SpeedButton2;  // the popup-menu chooser
    QLineEdit* dwExStyle;
    QPushButton* Button1;  // extended styles
    QLineEdit* dwStyle;
    QPushButton* Button2;  // styles
    QPushButton* Button3;  // "Choose Frame Color"
    QColorDialog* ColorDialog1 = nullptr;  // made on first use
    QCheckBox* encol;
    QCheckBox* mn;
    QPushButton* SpeedButton1;  // "Main Menu"
    QPushButton* SpeedButton3;  // apply

    // The swatch, in the dialog's own coordinates.
    static constexpr int kSwatchLeft = 256, kSwatchTop = 58, kSwatchRight = 384, kSwatchBottom = 108;

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    static const TStringList& ExStyleOptions();
    static const TStringList& StyleOptions();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frames tree FrameNode belongs to, and its frame; null when gone.
    static ITreeView* Tree();
    TWinFrame* Frame() const;
    void ChooseStyle(QLineEdit* field, const TStringList& options);
};

extern Tframepropf* framepropf;
