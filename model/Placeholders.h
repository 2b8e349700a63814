// The placeholders of control texts and frame routines, and the one
// expander of token tables that the preview, the code generator and the
// project writer's escaping share.
//
// A token table lists (token, value) pairs in the order of their passes. Its
// meaning is always the passes one after another: ReplaceAll of the first
// token by its value over the whole text, then of the second over the result,
// and so on, so a value may hold a later token (it is replaced then) and text
// that joins up around a replaced token may spell a later one.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct TokenValue {
    std::string_view token;
    std::string_view value;
};

// The passes one after another, as written: the meaning of every table.
std::string ExpandTokenPasses(std::string_view text, std::span<const TokenValue> table);

// The passes in one scan of the text, where that provably gives what the
// passes give: the tokens found in the text do not overlap one another, no
// inserted value can take part in a later token, and no later token can form
// across an inserted value. Answers false, out untouched, for any other text.
bool ExpandTokensOnePass(std::string_view text, std::span<const TokenValue> table, std::string& out);

// ExpandTokensOnePass, else the passes. Answers "$$error$$" when memory runs out.
std::string ExpandTokens(std::string_view text, std::span<const TokenValue> table);

// ------------------------------------------------------------ placeholders

// Placeholders of a placed control's texts (drawing elements, code templates).
// The code generator adds "$firstchild$", and "$child$" in children code.
enum class Placeholder : unsigned char {
    Left,
    Top,
    Width,
    Height,
    Parent,
    RealParent,
    Cid,
    Name,
    Frame,
    FirstChild,
    Child,
};

// Placeholders of a frame's creation routine.
enum class FramePlaceholder : unsigned char {
    Class,
    CallbackProc,
    ExStyle,
    Style,
    X,
    Y,
    W,
    H,
    FrColor,
};

constexpr std::string_view kPlaceholderTokens[] = {
    "$left$", "$top$", "$width$", "$height$", "$parent$", "$realparent$",
    "$CID$",  "$name$", "$frame$", "$firstchild$", "$child$",
};

constexpr std::string_view kFramePlaceholderTokens[] = {
    "$class$", "$callbackproc$", "$exstyle$", "$style$", "$x$", "$y$", "$w$", "$h$", "$frcolor$",
};

constexpr std::string_view TokenOf(Placeholder p) { return kPlaceholderTokens[static_cast<size_t>(p)]; }
constexpr std::string_view TokenOf(FramePlaceholder p) { return kFramePlaceholderTokens[static_cast<size_t>(p)]; }

// A user variable's placeholder: "$" + name + "$".
std::string VariableToken(std::string_view name);
