// Makes the list of names a design may not use (model/reserved_names.txt):
// the words of C++, every name the Windows headers of a generated program
// define (macros, types, functions, variables, enumerators, tags) and the
// generator's own fixed identifiers. Names that begin with an underscore are
// left out: the name check refuses them by rule.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace reserved {

// The keywords of C++ (GNU dialect included) and "main".
std::vector<std::string> LanguageWords();

// The names of a "#define" dump ("g++ -E -dM"): one macro per line.
std::set<std::string> MacroNames(std::string_view dump);

// The names declared at file scope by preprocessed C or C++ text ("g++ -E
// -P"): functions, variables, typedef names, struct, union, class and enum
// tags, enumerators and namespaces; not members, parameters or locals.
std::set<std::string> DeclaredNames(std::string_view preprocessed);

// Every identifier of generated code outside comments, literals and the
// words of preprocessor lines, except those that contain marker (the names
// of the sample design and what the generator derives from them).
std::set<std::string> CodeIdentifiers(std::string_view code, std::string_view marker);

// Whether the name check refuses it by rule, so the list need not hold it.
bool RefusedByRule(std::string_view name);

// The sorted list, one name a line, of what the given names hold and the
// rule does not cover.
std::string JoinList(const std::set<std::string>& names);

// The generator's output (both window-procedure variants and "main.cpp"
// included) for a sample design made from the control library below
// workFolder ("controls"), with every kind of frame, control, page and menu,
// every name of it holding marker. predicted, when given, receives what the
// name check's forms (GeneratedForms, the list arrays and the definitions'
// template forms) make from the design's names. Throws on a failure.
std::string SampleCode(const std::string& workFolder, const std::string& marker, std::set<std::string>* predicted);

// The whole list: the cross compiler's preprocessor (compiler, run with the
// include folder of mixed-case header names) on the headers the generated
// main file includes, and the generator's output for a sample design made
// from the control library below workFolder ("controls"), with every kind
// of frame, control, page and menu. False, with the reason, on a failure.
bool MakeReservedList(const std::string& compiler, const std::string& workFolder, std::string& list,
                      std::string& failure);

}  // namespace reserved
