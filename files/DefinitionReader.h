// Turns a control-definition document into a control definition of the
// project's library, answering a status text ("NO_ERROR" on success).
#pragma once

#include <cstdint>
#include <string>

#include "FrameWinClasses.h"
#include "XmlReader.h"

std::string ReadControlDefinition(const XmlDocument& document, TwfProject* project);

std::string ReadBasicsTag(const XmlDocument& document, Tcntrl* definition);
std::string ReadCodeVarsTag(const XmlDocument& document, Tcntrl* definition, TwfProject* project);
std::string ReadUserVarsTag(const XmlDocument& document, Tcntrl* definition, TwfProject* project);
std::string ReadDrawingTag(const XmlDocument& document, Tcntrl* definition);
std::string ReadCustomTag(const XmlNode& custom, Tcntrl* definition);
std::string ReadCodeTag(const XmlDocument& document, Tcntrl* definition);
std::string ReadCreateTag(const XmlNode& create, Tcntrl* definition);
void ReadExtraCodeTag(const XmlNode& extracode, Tcntrl* definition);
void ReadInitCodeTag(const XmlNode& initcode, Tcntrl* definition);
void ReadProcsTag(const XmlNode& procs, Tcntrl* definition);
void ReadPlainCodeTag(const XmlNode& plaincode, Tcntrl* definition);
void ReadChildrenTag(const XmlNode& children, Tcntrl* definition);

// ASCII upper-case of both, then equality; no trimming.
bool SameKeyword(const std::string& a, const std::string& b);
bool IsTrue(const std::string& text);
// The word occurs in the text, letter case counting.
bool ContainsKeyword(const std::string& text, const std::string& word);
int32_t ParseConstFlags(const std::string& text);
