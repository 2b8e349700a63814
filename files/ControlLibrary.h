// Loading the control library folder into a project and the palette.
#pragma once

#include <string>

#include "FrameWinClasses.h"

class QTabWidget;
class QWidget;
class QToolButton;

void LoadControlLibrary(const std::string& folder, TwfProject* project, QTabWidget* pages);
void ListSubFolders(const std::string& folder, TStringList& names);
void CreatePalettePages(const TStringList& categories, int count, QTabWidget* pages);
QWidget* FindPalettePage(const std::string& name, QTabWidget* pages);
QToolButton* AddPaletteButton(const std::string& typeName, QWidget* page, const std::string& iconPath);
