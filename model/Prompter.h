// Every message box, confirmation and input box goes through one injectable
// prompter, so tests can answer them and check their texts.
#pragma once

#include <string>

// The answers of a question that can also be dismissed (Escape, the close
// box): the main window's close question tells them apart.
enum class TAnswer { Yes, No, Cancel };

class IPrompter {
public:
    virtual ~IPrompter() = default;
    // Information box.
    virtual void Message(const std::string& text) = 0;
    // Yes/No question; true on Yes.
    virtual bool Confirm(const std::string& caption, const std::string& text) = 0;
    // Input box; false when cancelled, value holds the default on entry.
    virtual bool Input(const std::string& caption, const std::string& prompt, std::string& value) = 0;
    // Yes/No question that answers Cancel when it is dismissed instead.
    virtual TAnswer Ask(const std::string& caption, const std::string& text) {
        return Confirm(caption, text) ? TAnswer::Yes : TAnswer::No;
    }
};

// The prompter in use: Tenviroment::Seams().Prompter(), where it is set.
IPrompter& Prompter();

inline void ShowMessage(const std::string& text) { Prompter().Message(text); }
