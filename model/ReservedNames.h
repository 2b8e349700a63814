// Names a design may not use, because the generated program would not
// compile with them: the words of C++, the names the Windows headers and
// the generated program define (the committed list reserved_names.txt, made
// by tools/quorvel_reserved_names), names reserved for the compiler, and the
// names the generator makes from a design's names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a name stands for in the generated code: each kind gets its own
// derived identifiers.
enum class TNameKind {
    Other,      // the project's name: no identifier of the program
    Frame,      // a frame: its window, class, procedures and routines
    Control,    // a placed control: window, identifier, routine, tooltip, lists
    TabPage,    // a tab page: window, identifier, routine, group box
    MenuEntry,  // a main-menu item, a popup menu or a popup item
};

// Letter case counts, as in C++.
bool IsReservedWord(std::string_view name);
// Beginning with an underscore: the compiler's and its libraries' (names
// at file scope, as all of a design's are).
bool ReservedByRule(std::string_view name);

// One identifier the generator makes from a name: Prefix + name + Suffix.
struct TNameForm {
    std::string Prefix;
    std::string Suffix;
};
// The identifiers the generator itself makes from a name of the kind, the
// name alone first (a control's list arrays and its definition's own
// templates come on top).
const std::vector<TNameForm>& GeneratedForms(TNameKind kind);
// The forms a definition's code text makes with "$name$": the identifier
// characters written right before and after it (as in "Create$name$" or
// "$name$Itemslen"), each form once.
void AddTemplateForms(std::string_view text, std::vector<TNameForm>& forms);
