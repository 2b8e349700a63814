// Every open and save dialog goes through one injectable file chooser, next
// to the prompter, so tests can answer them and check what was asked.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct TFileDialog {
    std::string Caption;
    // Pairs of a description and its masks, all separated by "|":
    // "Trellane Project|*.wfpr" or "c files|*.c|cpp files|*.cpp"; several
    // masks of one pair are separated by ";".
    std::string Filter;
    // Added to a typed name that has no extension (".wfpr").
    std::string DefaultExt;
    std::string InitialDir;
    std::string FileName;
};

class IFileChooser {
public:
    virtual ~IFileChooser() = default;
    // An open dialog for one file, or several when multiple is set; false
    // when cancelled. files receives the chosen paths.
    virtual bool Open(const TFileDialog& dialog, bool multiple, std::vector<std::string>& files) = 0;
    // A save dialog; false when cancelled.
    virtual bool Save(const TFileDialog& dialog, std::string& file) = 0;
};

// The chooser in use: Tenviroment::Seams().FileChooser(), where it is set.
IFileChooser& FileChooser();

// The filter's (description, masks) pairs in order; a description without
// masks at the end gets empty masks.
std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter);

// Whether a file may be saved under that name; else says why. No Windows
// file name holds a double quote, and Qt's dialog reads a name typed with
// quotes as a list of names, keeping only a piece of it.
bool SavableFileName(const std::string& name);

// One file through the open dialog; false when cancelled.
bool ChooseFileToOpen(const TFileDialog& dialog, std::string& file);
