// The application-icon dialog, shown modally by Project > Set Project Icon:
// the project's icon file, loaded or cleared.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class Ticonsf : public QDialog {
    Q_OBJECT
public:
    explicit Ticonsf(QWidget* parent = nullptr);

    QLabel* iconi;  // centred in a bevelled frame
    QPushButton* LoadIcon;
    QPushButton* ClearIcon;

    void FormShow();
    void LoadIconClick();
    void ClearIconClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern Ticonsf* iconsf;
