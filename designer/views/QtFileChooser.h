// Open and save dialogs through Qt's own (not the platform's) file dialog,
// so that a test on a virtual display can type a path.
#pragma once

#include <QString>

#include "FileChooser.h"

class TQtFileChooser : public IFileChooser {
public:
    bool Open(const TFileDialog& dialog, bool multiple, std::vector<std::string>& files) override;
    bool Save(const TFileDialog& dialog, std::string& file) override;
};

// "Trellane Project|*.wfpr|c files|*.c;*.h" as Qt writes it:
// "Trellane Project (*.wfpr);;c files (*.c *.h)".
QString QtFilterText(const std::string& filter);
