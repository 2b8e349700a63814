// What the benchmarks of the designer's windows share.
#pragma once

#include <string>
#include <vector>

#include "FileChooser.h"

// Answers every open dialog with one file, every save dialog with Cancel.
class OneFileChooser : public IFileChooser {
public:
    std::string file;
    bool Open(const TFileDialog&, bool, std::vector<std::string>& files) override {
        files = {file};
        return true;
    }
    bool Save(const TFileDialog&, std::string&) override { return false; }
};
