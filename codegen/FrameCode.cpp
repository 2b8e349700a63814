// Frame code: declarations, creation routine and initialisation routine of
// one frame, and the order in which the frame's pieces reach the lists.
#include "CodeManagerNew.h"

#include <unordered_set>

#include "Placeholders.h"

// The project comes from the frame only when a frame is given; with a null frame it stays null
// until SetFrame supplies one. The menu and tab generators are owned here and freed in the
// destructor.
TCodeFrame::TCodeFrame(TWinFrame* f) : frame(f), project(f ? f->Project : nullptr) {
    mainMenuGen = new TCodeMainMenu(f);
    tabGen = new TCodeTabControl(f);
}

TCodeFrame::~TCodeFrame() {
    delete mainMenuGen;
    delete tabGen;
}

// The old generators are deleted before new ones are built for the new frame, so any pointer to
// them held elsewhere goes stale. The project is set only if still null, so a frame from another
// project does not replace it. The class name stored here is what the WNDCLASSEX string line
// written by WriteFrame uses.
void TCodeFrame::SetFrame(TWinFrame* f, std::string windowClass) {
    className = std::move(windowClass);
    delete mainMenuGen;
    mainMenuGen = nullptr;
    delete tabGen;
    tabGen = nullptr;
    frame = f;
    if (!project && f) project = f->Project;
    mainMenuGen = new TCodeMainMenu(f);
    tabGen = new TCodeTabControl(f);
}

// The order of writing matters. Menu IDs and then tab IDs both draw on the shared
// Output().IdCounter, so menu IDs are numbered before tab IDs. Header declarations come before any
// code. The creation routine is then written ahead of controls, callback and initialisation. frame
// must be non-null here.
void TCodeFrame::WriteFrame() {
    const std::string& name = frame->Name;
    HeaderBanner(name);
    mainMenuGen->WriteMenuIds(Output().IdCounter);
    tabGen->WriteTabIds(Output().IdCounter);
    AddHeaderLine("HWND " + name + " ;");
    mainMenuGen->WriteMenuHandles();
    tabGen->WriteTabHandles();
    AddHeaderLine("void Create" + name + "();");
    mainMenuGen->WriteMenuPrototype();
    tabGen->WriteTabHeader();
    mainMenuGen->WriteMenuCode();
    tabGen->WriteTabCode();
    AddHeaderLine("WNDCLASSEX " + name + "wcl ;");
    AddHeaderLine("WCHAR " + name + "wclstr[] = L\"" + className + "\" ;");
    AddHeaderLine(" ");
    AddCodeLine(CreationRoutine());
    WriteControls();
    WriteCallback();
    WriteInitialize();
}

std::vector<std::string> FrameClassNames(const TWinFrameList& frames) {
    // Window class names compare without case: a frame whose class name an
    // earlier frame's already holds in other letter case gets a number on it.
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(frames.Count()));
    // Holds the lower-cased form of each name already handed out, so each later name is checked
    // against all earlier ones.
    std::unordered_set<std::string> taken;  // in lower case
    for (int32_t i = 0; i < frames.Count(); ++i) {
        const TWinFrame* f = frames.Get(i);
        std::string name = f->Name + "Win";
        // For frames named "Main" then "main", the first gets "MainWin". The second tries
        // "mainWin", whose lower case "mainwin" is taken, so it gets "mainWin2".
        for (int k = 2; taken.count(AsciiLower(name)) > 0; ++k) name = f->Name + "Win" + std::to_string(k);
        taken.insert(AsciiLower(name));
        names.push_back(std::move(name));
    }
    return names;
}

std::string TCodeFrame::CreationRoutine() const {
    const std::string& name = frame->Name;
    // Only the main frame is parented to the desktop; every other frame uses the owner window held
    // by the output.
    const std::string parentLine = frame->IsMain ? std::string("HWND_DESKTOP") : Output().OwnerWindow;
    // $...$ tokens are filled in later from the table below. The frame name, escaped caption and
    // parent are put straight into the text.
    const TStringList lines = {
        "void Create" + name + "()" + "{",
        "$class$.hInstance = (HINSTANCE)GetModuleHandle(NULL);",
        "$class$.lpszClassName = $class$str;",
        "$class$.lpfnWndProc = $callbackproc$; /* This function is called by windows */",
        "$class$.style = CS_DBLCLKS; /* Catch double-clicks */",
        "$class$.cbSize = sizeof (WNDCLASSEX);",
        "",
        "/* Use default icon and mouse-pointer */",
        "$class$.hIcon = (HICON)LoadImage((HINSTANCE)GetModuleHandle(NULL),",
        "MAKEINTRESOURCE(ID_MAIN_ICON),",
        "IMAGE_ICON,",
        "GetSystemMetrics(SM_CXSMICON),",
        "GetSystemMetrics(SM_CYSMICON),",
        "LR_DEFAULTCOLOR);",
        "",
        "$class$.hIconSm = (HICON)LoadImage((HINSTANCE)GetModuleHandle(NULL),",
        "MAKEINTRESOURCE(ID_MAIN_ICON),",
        "IMAGE_ICON,",
        "GetSystemMetrics(SM_CXSMICON),",
        "GetSystemMetrics(SM_CYSMICON),",
        "LR_DEFAULTCOLOR);",
        "",
        "",
        "$class$.hCursor = LoadCursor (NULL, IDC_ARROW);",
        "$class$.lpszMenuName = NULL; /* No menu */",
        "$class$.cbClsExtra = 0; /* No extra bytes after the window class */",
        "$class$.cbWndExtra = 0; /* structure or the window instance */",
        "/* Use Windows default colour as the background of the window */",
        "$class$.hbrBackground = (HBRUSH) CreateSolidBrush($frcolor$);",
        "",
        "/* Register the window class, and if it fails quit the program */",
        "RegisterClassEx (& $class$);",
        "",
        "",
        name + " = CreateWindowEx (",
        "$exstyle$, /* Extended possibilites for variation */",
        "$class$str, /* Classname */",
        "L\"" + CEscape(frame->Caption) + "\", /* Title Text */",
        "$style$, /* default window */",
        "$x$, ",
        "$y$, /* where the window ends up on the screen */",
        "$w$, /* The programs width */",
        "$h$, /* and height in pixels */",
        parentLine + ", /* The window is a child-window to desktop */",
        "NULL, /* No menu */",
        "(HINSTANCE)GetModuleHandle(NULL), /* Program Instance handler */",
        "NULL /* No Window Creation data */",
        ");",
        "}",
    };
    // Position and size become decimal text. With ColorEnabled the colour is written as its
    // decimal number; otherwise the generated code asks for the system button-face colour at run
    // time.
    const std::string klass = name + "wcl", callback = name + "clbproc", x = std::to_string(frame->Left),
                      y = std::to_string(frame->Top), w = std::to_string(frame->Width),
                      h = std::to_string(frame->Height),
                      color = frame->ColorEnabled ? std::to_string(frame->Color) : "GetSysColor(COLOR_BTNFACE)";
    // ExStyle and Style are taken from the frame as text and inserted unchanged.
    const TokenValue table[] = {
        {TokenOf(FramePlaceholder::Class), klass}, {TokenOf(FramePlaceholder::CallbackProc), callback},
        {TokenOf(FramePlaceholder::ExStyle), frame->ExStyle}, {TokenOf(FramePlaceholder::Style), frame->Style},
        {TokenOf(FramePlaceholder::X), x}, {TokenOf(FramePlaceholder::Y), y},
        {TokenOf(FramePlaceholder::W), w}, {TokenOf(FramePlaceholder::H), h},
        {TokenOf(FramePlaceholder::FrColor), color},
    };
    // The lines are joined into one text before tokens are expanded, so a token must not span two
    // template lines.
    return ExpandInCode(JoinLines(lines), table);
}

// Writes the header prototype, then the function body.
void TCodeFrame::WriteInitialize() {
    const std::string& name = frame->Name;
    AddHeaderLine("void Initialize" + name + "() ;");
    AddCodeLine("void Initialize" + name + "()");
    AddCodeLine("{");
    AddCodeLine(" ");
    // Create calls follow the order of the frame's component list.
    for (const Tcomp* control : frame->Comps.Items()) WriteCreateCalls(control);
    // The tab structure setup call is emitted only when the tab generator reports tab controls,
    // keeping the call out of frames without tabs.
    if (tabGen->hasTabControls) {
        AddCodeLine(" ");
        AddCodeLine(name + "TabcStructInitialization();");
    }
    AddCodeLine(" ");
    // The menu create call is added only for frames that have a main menu.
    if (frame->MainMenu) AddCodeLine(mainMenuGen->GetCreateCall());
    AddCodeLine(" ");
    AddCodeLine("}");
    AddCodeLine(" ");
}
