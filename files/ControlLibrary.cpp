#include "ControlLibrary.h"

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "DefinitionReader.h"
#include "Pictures.h"
#include "XmlReader.h"

namespace fs = std::filesystem;

namespace {

// Letter case ignored first, so "Buttons" and "buttons2" sort as a user
// expects; bytes break ties, so the order is total.
bool NameLess(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char x = AsciiLower(a[i]), y = AsciiLower(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

bool PathLess(const fs::path& a, const fs::path& b) {
    auto i = a.begin(), j = b.begin();
    for (; i != a.end() && j != b.end(); ++i, ++j) {
        std::string x = i->string(), y = j->string();
        if (x != y) return NameLess(x, y);
    }
    return i == a.end() && j != b.end();
}

bool IsXmlFile(const fs::path& p) {
    return AsciiLower(p.extension().string()) == ".xml";
}

// Every "*.xml" entry in the folder and the folders below it, sorted by
// their paths relative to the folder: files, and whatever else bears the
// name (a pipe, a link to nothing), which the XML reader then refuses with
// its reason. Folders that cannot be listed, and folders reached through a
// link (which could lead back up, or anywhere), are not read; notRead gets
// a line for each.
std::vector<fs::path> FindDefinitionFiles(const fs::path& folder, std::vector<std::string>& notRead) {
    std::vector<fs::path> relative;
    std::vector<fs::path> folders{fs::path()};  // still to list, relative to folder
    while (!folders.empty()) {
        const fs::path sub = folders.back();
        folders.pop_back();
        const fs::path here = sub.empty() ? folder : folder / sub;
        std::error_code ec;
        fs::directory_iterator it(here, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const fs::path entry = sub / it->path().filename();
            std::error_code statusEc;
            const fs::file_status own = it->symlink_status(statusEc);
            if (fs::is_directory(own)) {
                folders.push_back(entry);
            } else if (fs::is_symlink(own) && fs::is_directory(it->status(statusEc))) {
                notRead.push_back("\"" + (folder / entry).string() + "\": it is reached through a link");
            } else if (IsXmlFile(entry)) {
                relative.push_back(entry);
            }
        }
        if (ec) notRead.push_back("\"" + here.string() + "\": " + ec.message());
    }
    std::sort(relative.begin(), relative.end(), PathLess);
    std::vector<fs::path> files;
    files.reserve(relative.size());
    for (const fs::path& r : relative) files.push_back(folder / r);
    return files;
}

// Library texts may name sub-folders with Windows separators.
std::string NativeRelative(const std::string& p) {
#ifndef _WIN32
    return ReplaceChar(p, '\\', '/');
#else
    return p;
#endif
}

// The file a path names, without "." and ".." (a picture named as
// "controls/../../obj/x.ico"), links followed as far as it exists.
std::string CleanPath(const std::string& path) {
    std::error_code ec;
    const fs::path clean = fs::weakly_canonical(fs::path(path), ec);
    return ec ? fs::path(path).lexically_normal().string() : clean.string();
}

}  // namespace

void ListSubFolders(const std::string& folder, TStringList& names) {
    TStringList found;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code dirEc;
        if (it->is_directory(dirEc)) found.push_back(it->path().filename().string());
    }
    std::sort(found.begin(), found.end(), NameLess);
    names.insert(names.end(), found.begin(), found.end());
}

void CreatePalettePages(const TStringList& categories, int count, IPalette* pages) {
    if (!pages) return;
    for (int i = 0; i < count && i < static_cast<int>(categories.size()); ++i)
        pages->AddPage("tab" + std::to_string(i), categories[i]);
}

IPalettePage* FindPalettePage(const std::string& name, IPalette* pages) {
    if (!pages) return nullptr;
    const std::string wanted = AsciiUpper(name);
    for (int i = 0; i < pages->PageCount(); ++i) {
        IPalettePage* page = pages->Page(i);
        if (AsciiUpper(page->Name()) == wanted) return page;
    }
    return nullptr;
}

void AddPaletteButton(const std::string& typeName, IPalettePage* page, const std::string& iconPath) {
    const std::shared_ptr<const QImage> picture = LoadPicture(iconPath);
    if (page && picture) page->AddButton(typeName, typeName, *picture);
}

void LoadControlLibrary(const std::string& folder, TwfProject* project, IPalette* pages) {
    TStringList categories;
    ListSubFolders(folder, categories);
    std::vector<std::string> notRead;
    // A library that is missing is empty; one that cannot be listed is named.
    if (std::error_code ec; categories.empty() && fs::exists(folder, ec)) {
        fs::directory_iterator probe(fs::path(folder), ec);
        if (ec) notRead.push_back("\"" + folder + "\": " + ec.message());
    }

    if (pages) pages->Clear();
    CreatePalettePages(categories, static_cast<int>(categories.size()), pages);

    // Buttons added after a page got its size are placed once more at the end.
    struct LayOut {
        IPalette* pages;
        ~LayOut() {
            if (!pages) return;
            for (int i = 0; i < pages->PageCount(); ++i) TCHClass::PalettePageResize(pages->Page(i));
        }
    } layOut{pages};

    for (size_t i = 0; i < categories.size(); ++i) {
        const fs::path categoryFolder = fs::path(folder) / categories[i];
        for (const fs::path& file : FindDefinitionFiles(categoryFolder, notRead)) {
            std::unique_ptr<XmlDocument> document = XmlDocument::LoadFile(file.string(), kDefinitionFileBound);
            try {
                const int32_t before = project->Cntrls->Count();
                const std::string status = ReadControlDefinition(*document, project);
                if (status != "NO_ERROR") {
                    ShowMessage(status);
                    RequestQuit();
                    return;
                }
                if (project->Cntrls->Count() > before) {
                    Tcntrl* added = project->Cntrls->Get(project->Cntrls->Count() - 1);
                    AddPaletteButton(added->TypeName, FindPalettePage("tab" + std::to_string(i), pages),
                                     (categoryFolder / NativeRelative(added->Icon)).string());
                }
            } catch (const PictureLoadError& e) {
                // Whoever mends it needs the file it is and the definition
                // that names it.
                throw PictureLoadError(CleanPath(e.Path()), e.Reason(), CleanPath(file.string()));
            }
        }
    }
    if (!notRead.empty()) {
        std::string text = "These folders of the control library were not read:";
        for (const std::string& line : notRead) text += "\n" + line;
        ShowMessage(text);
    }
}
