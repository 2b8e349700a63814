#include "ControlLibrary.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "DefinitionReader.h"
#include "XmlReader.h"

namespace fs = std::filesystem;

namespace {

// Lays the page's buttons out again whenever the page changes size.
class PageResizeFilter : public QObject {
public:
    explicit PageResizeFilter(QWidget* page) : QObject(page) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == parent())
            TCHClass::PalettePageResize(static_cast<QWidget*>(watched));
        return false;
    }
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Letter case ignored first, so "Buttons" and "buttons2" sort as a user
// expects; bytes break ties, so the order is total.
bool NameLess(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char x = Lower(a[i]), y = Lower(b[i]);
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
    std::string ext = p.extension().string();
    for (char& c : ext) c = Lower(c);
    return ext == ".xml";
}

// Every "*.xml" file in the folder and the folders below it, sorted by
// their paths relative to the folder.
std::vector<fs::path> FindDefinitionFiles(const fs::path& folder) {
    std::vector<fs::path> relative;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fileEc;
        if (it->is_regular_file(fileEc) && IsXmlFile(it->path()))
            relative.push_back(it->path().lexically_relative(folder));
    }
    std::sort(relative.begin(), relative.end(), PathLess);
    std::vector<fs::path> files;
    files.reserve(relative.size());
    for (const fs::path& r : relative) files.push_back(folder / r);
    return files;
}

std::string AsciiUpper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Library texts may name sub-folders with Windows separators.
std::string NativeRelative(const std::string& p) {
#ifndef _WIN32
    return ReplaceChar(p, '\\', '/');
#else
    return p;
#endif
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

void CreatePalettePages(const TStringList& categories, int count, QTabWidget* pages) {
    for (int i = 0; i < count && i < static_cast<int>(categories.size()); ++i) {
        auto* page = new QWidget();
        page->setObjectName(QString("tab%1").arg(i));
        page->installEventFilter(new PageResizeFilter(page));
        pages->addTab(page, QString::fromStdString(categories[i]));
    }
}

QWidget* FindPalettePage(const std::string& name, QTabWidget* pages) {
    const std::string wanted = AsciiUpper(name);
    for (int i = 0; i < pages->count(); ++i) {
        QWidget* page = pages->widget(i);
        if (AsciiUpper(page->objectName().toStdString()) == wanted) return page;
    }
    return nullptr;
}

QToolButton* AddPaletteButton(const std::string& typeName, QWidget* page, const std::string& iconPath) {
    QImage picture;
    if (!picture.load(QString::fromStdString(iconPath)))
        throw std::runtime_error("Cannot load the picture \"" + iconPath + "\"");
    auto* button = new QToolButton(page);
    button->setObjectName(QString::fromStdString(typeName));
    button->setToolTip(QString::fromStdString(typeName));
    button->setIcon(QIcon(QPixmap::fromImage(picture)));
    button->setIconSize(picture.size().boundedTo(QSize(20, 18)));
    button->resize(23, 22);
    button->setAutoRaise(true);
    QObject::connect(button, &QToolButton::clicked, button,
                     [button] { TCHClass::PaletteButtonClick(button); });
    button->show();
    return button;
}

void LoadControlLibrary(const std::string& folder, TwfProject* project, QTabWidget* pages) {
    TStringList categories;
    ListSubFolders(folder, categories);

    while (pages->count() > 0) {
        QWidget* page = pages->widget(0);
        pages->removeTab(0);
        delete page;
    }
    CreatePalettePages(categories, static_cast<int>(categories.size()), pages);

    // Buttons added after a page got its size are placed once more at the end.
    struct LayOut {
        QTabWidget* pages;
        ~LayOut() {
            for (int i = 0; i < pages->count(); ++i) TCHClass::PalettePageResize(pages->widget(i));
        }
    } layOut{pages};

    for (size_t i = 0; i < categories.size(); ++i) {
        const fs::path categoryFolder = fs::path(folder) / categories[i];
        for (const fs::path& file : FindDefinitionFiles(categoryFolder)) {
            std::unique_ptr<XmlDocument> document = XmlDocument::LoadFile(file.string());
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
        }
    }
}
