// The "About" box: what Quorvel is, and a button that opens its web page in
// the default browser.
#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class QPlainTextEdit;
class QPushButton;

class Tabout : public QDialog {
    Q_OBJECT
public:
    explicit Tabout(QWidget* parent = nullptr);

    static const char* const kWebAddress;

    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;

    void BitBtn1Click();

    // Opens an address in the default browser; tests put their own.
    std::function<bool(const QUrl&)> OpenAddress;
};

extern Tabout* about;
