// Loading the control library folder into a project and the palette.
#pragma once

#include <string>

#include "FrameWinClasses.h"
#include "FileBytes.h"

// The shipped definitions are 9 KiB at most.
inline constexpr TFileBound kDefinitionFileBound{16 * kMiB, "any control definition Quorvel reads"};

// A null palette loads the definitions alone (their icons are still read,
// so a broken library fails alike everywhere). A picture that cannot be
// loaded, an icon or a drawing element's, stops the load with
// PictureLoadError, naming the picture's file and the definition's without
// "." or "..".
void LoadControlLibrary(const std::string& folder, TwfProject* project, IPalette* pages);
void ListSubFolders(const std::string& folder, TStringList& names);
void CreatePalettePages(const TStringList& categories, int count, IPalette* pages);
IPalettePage* FindPalettePage(const std::string& name, IPalette* pages);
// Throws PictureLoadError when the icon cannot be loaded.
void AddPaletteButton(const std::string& typeName, IPalettePage* page, const std::string& iconPath);
