// Program skeleton: the string functions, InitProgram, SpecialInitControls,
// the InitCode stub and the fixed "main.cpp".
#include "CodeManagerNew.h"

namespace {

void Header(const std::string& line) { AddHeaderLine(line); }

}  // namespace

void WriteHelperFunctions() {
    // QvStrLen
    Header(" ");
    Header("//helping functions");
    // Counts the characters before the terminating zero; a NULL buffer gives 0.
    Header("unsigned long QvStrLen(const WCHAR *buf){");
    Header("unsigned long indx=0,len=0;");
    Header("if (buf!=NULL){");
    Header("while(buf[indx]!=0){");
    Header("len++;");
    Header("indx++;");
    Header("}");
    Header("}");
    Header("return len;");
    Header("}");
    Header(" ");
    Header(" ");
    // QvCompareStr
    Header("int QvCompareStr(const WCHAR *str1,const WCHAR *str2){");
    Header("if((str1!=NULL)&&(str2!=NULL)){");
    Header("if (QvStrLen(str1) > QvStrLen(str2))");
    Header("return 1;");
    Header("else");
    Header("if (QvStrLen(str1)<QvStrLen(str2))");
    Header("return -1;");
    Header("else{");
    Header("     ULONG len=QvStrLen(str1);");
    Header("     for (ULONG i=0;i<len;i++){");
    Header("     if (str1[i]!=str2[i]) return 2;}");
    Header("     return 0;}");
    Header("} return -3; }");
    Header(" ");
    Header(" ");
    // QvIntToStr
    Header("WCHAR *QvIntToStr(long value)");
    Header("{");
    Header("WCHAR *val=new WCHAR [33];");
    Header("ZeroMemory(val,33*2);");
    Header("if (value==0)");
    Header("{");
    Header("  val[0]=48;");
    Header("  return val;");
    Header("}");
    Header("WCHAR m;");
    Header("bool neg=false;");
    Header("int i=0;");
    Header("while (value!=0)");
    Header("{");
    // Only the first pass can see a negative value, so neg is set at most once.
    Header(" if (value<0)");
    Header("    {");
    Header("     value=value*(-1);");
    Header("     neg=true;");
    Header("    }");
    Header("m=value%10;");
    Header("value=value/10;");
    Header("switch (m)");
    Header("{");
    Header(" case 0:val[i]=48;");
    Header("break;");
    // Emits cases 1 to 9, each storing 48 + k for digit k, matching the 48 stored for 0.
    for (int k = 1; k <= 9; ++k) {
        Header("case " + std::to_string(k) + ":");
        Header("val[i]=" + std::to_string(48 + k) + ";");
        Header("break;");
    }
    Header("}");
    Header("i++;");
    Header("}");
    Header("WCHAR *res=new WCHAR[33];");
    Header("ZeroMemory(res,33*2);");
    Header("int j=0;");
    Header("if (neg==true)");
    Header("{");
    Header("j++;");
    Header("res[0]='-';");
    Header("}");
    // Reads val from its last slot down, so the most significant digit lands first in res.
    Header("for(int i=32;i>-1;i--)");
    Header("{");
    Header("if (val[i]>0)");
    Header("{");
    Header("res[j]=val[i];");
    Header("j++;");
    Header("}");
    Header("}");
    Header("delete [] val;");
    Header("return res;");
    Header("}");
    Header(" ");
    Header(" ");
    // QvStrToInt
    Header("long QvStrToInt(WCHAR * num)");
    Header("{");
    Header("");
    Header("     long ret=0;");
    Header("    bool neg=false;");
    Header("    int stop=0;");
    Header("    int strl=QvStrLen(num);");
    Header("");
    Header("    if (strl==0) return 0;");
    Header("");
    Header("    if (num[0]=='-')");
    Header("    {");
    Header("        neg=true;");
    Header("        stop=1;");
    Header("    }");
    Header("");
    Header("");
    Header("    int dekindex=1;");
    Header("");
    Header("    for (int i=(strl-1);i>=stop;i--)");
    Header("    {");
    Header("        if ((num[i]>57)||(num[i]<48)) return 0;");
    Header("");
    Header("        switch (num[i])");
    Header("        {");
    // Digit 48 needs no case because it adds nothing; the place value still grows after it.
    for (int k = 1; k <= 9; ++k) {
        Header("            case " + std::to_string(48 + k) + ":ret=ret+(" + std::to_string(k) + "*dekindex);");
        Header("            break;");
    }
    Header("        }");
    Header("");
    Header("");
    Header("        dekindex=dekindex*10;");
    Header("    }");
    Header("");
    Header("    if (neg) (ret=(-ret));");
    Header("");
    Header("    return ret;");
    Header("");
    Header("}");
}

// The stub goes to the callbacks output, where user code replaces its body; InitProgram calls it.
void WriteInitCodeStub() {
    AddCallbackLine("void InitCode()");
    AddCallbackLine("{");
    AddCallbackLine("// Put your own initialization code here");
    AddCallbackLine("}");
    AddCallbackLine(" ");
    AddCallbackLine("HBRUSH trbrush = NULL ;");
}

namespace {

// A program without a main frame has no window whose end ends it: it ends
// instead once no frame is shown, when a frame is closed or destroyed, and
// at once when none is shown after InitCode. Each frame's window is
// subclassed after InitCode, so the callbacks file stays as it is. Code that
// sets ProgramMainWindow makes that window the main one again.
void WriteFrameWatch(const TWinFrameList& frames) {
    // With no frames there is nothing to watch, so QvWatchFrames only quits unless InitCode has
    // set a main window.
    if (frames.Count() == 0) {
        for (const char* line : {"void QvWatchFrames()", "{", "if (ProgramMainWindow == NULL)", "    PostQuitMessage(0);",
                                 "}", " "})
            AddCodeLine(line);
        return;
    }
    AddCodeLine("// No main frame: the program ends once no frame is shown.");
    // The tables hold one slot per frame, in the same order as the project's frame list.
    AddCodeLine("#define QvFrameCount " + std::to_string(frames.Count()));
    // The watch procedure calls the frame's saved procedure first and only then checks. A frame
    // closed or destroyed by that message therefore already counts as not shown, and a window
    // missing from the table falls back to DefWindowProc.
    for (const char* line : {
             "HWND QvFrameWindow[QvFrameCount];",
             "WNDPROC QvFrameProc[QvFrameCount];",
             " ",
             "bool QvFrameShown()",
             "{",
             "for (int i = 0; i < QvFrameCount; i++)",
             "    if (IsWindow(QvFrameWindow[i]) && IsWindowVisible(QvFrameWindow[i])) return true;",
             "return false;",
             "}",
             " ",
             "LRESULT CALLBACK QvFrameWatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)",
             "{",
             "WNDPROC qvProc = DefWindowProc;",
             "for (int i = 0; i < QvFrameCount; i++)",
             "    if (QvFrameWindow[i] == hwnd) qvProc = QvFrameProc[i];",
             "LRESULT qvResult = CallWindowProc(qvProc, hwnd, message, wParam, lParam);",
             "if ((message == WM_CLOSE || message == WM_DESTROY) && ProgramMainWindow == NULL && !QvFrameShown())",
             "    PostQuitMessage(0);",
             "return qvResult;",
             "}",
             " ",
             "void QvWatchFrames()",
             "{",
         })
        AddCodeLine(line);
    // The frame handles are read when QvWatchFrames runs, after InitProgram has created the
    // frames.
    for (int32_t i = 0; i < frames.Count(); ++i)
        AddCodeLine("QvFrameWindow[" + std::to_string(i) + "] = " + frames.Get(i)->Name + ";");
    // A frame whose handle is NULL keeps its own procedure and leaves its saved slot unset.
    for (const char* line : {
             "for (int i = 0; i < QvFrameCount; i++)",
             "    if (QvFrameWindow[i] != NULL)",
             "        QvFrameProc[i] = (WNDPROC)SetWindowLongPtr(QvFrameWindow[i], GWLP_WNDPROC, (LONG_PTR)QvFrameWatchProc);",
             "if (ProgramMainWindow == NULL && !QvFrameShown())",
             "    PostQuitMessage(0);",
             "}",
             " ",
         })
        AddCodeLine(line);
}

}  // namespace

// The frame watch is written only when the project has no main frame; in that case its prototype
// is also added to the header.
void TCodeProject::WriteInitProgram() {
    HeaderBanner("InitProgram");
    AddHeaderLine("HWND hDlgCurrent = NULL;");
    AddHeaderLine("void InitProgram();");
    HeaderBanner("InitCode");
    AddHeaderLine("void InitCode();");
    HeaderBanner("SpecialInitControls");
    AddHeaderLine("void SpecialInitControls();");
    const bool watched = !project->MainFrame;
    if (watched) {
        HeaderBanner("QvWatchFrames");
        AddHeaderLine("void QvWatchFrames();");
    }

    AddCodeLine("void InitProgram()");
    AddCodeLine("{");
    AddCodeLine(" ");
    // Runs before any frame is created, since the frames' creation code makes their controls.
    AddCodeLine("InitCommonControls();");
    AddCodeLine(" ");
    AddCodeLine(popupGen->GetCreateCall());
    AddCodeLine(" ");
    const TWinFrameList& frames = project->Frames->List;
    // Each frame is created and then initialized, in list order, before the next one.
    for (int32_t i = 0; i < frames.Count(); ++i) {
        AddCodeLine("Create" + frames.Get(i)->Name + "();");
        AddCodeLine("Initialize" + frames.Get(i)->Name + "();");
    }
    AddCodeLine(" ");
    AddCodeLine("CreatePopUpMenus();");
    AddCodeLine(" ");
    // Runs after every frame exists, because the entries copy the owners' window handles.
    AddCodeLine("FillPopMenuStruct(popcontrols);");
    AddCodeLine(" ");
    AddCodeLine("SpecialInitControls(); ");
    AddCodeLine(" ");
    if (project->MainFrame)
        AddCodeLine("ProgramMainWindow = " + project->MainFrame->Name + " ;");
    else
        AddCodeLine("ProgramMainWindow = NULL ;");
    AddCodeLine(" ");
    // Runs after ProgramMainWindow is set, so InitCode can replace it; QvWatchFrames comes later
    // so it sees that choice.
    AddCodeLine("InitCode();");
    AddCodeLine(" ");
    if (watched) {
        AddCodeLine("QvWatchFrames();");
        AddCodeLine(" ");
    }
    AddCodeLine("}");
    AddCodeLine(" ");
    // The watch definitions follow InitProgram in the code output; the prototype written above
    // makes the call resolve.
    if (watched) WriteFrameWatch(frames);
}


// The body is the given lines joined as they stand, so an empty list gives an empty routine.
void TCodeProject::WriteSpecialInit(const TStringList& specialInit) {
    AddCodeLine("void SpecialInitControls()");
    AddCodeLine("{");
    AddCodeLine("");
    AddCodeLine(JoinLines(specialInit));
    AddCodeLine("");
    AddCodeLine("}");
    AddCodeLine("");
}

// Fixed text of main.cpp: it sets the Unicode and WINVER macros when they are missing, includes
// the Windows headers and the generated WinFrames.h and wfCallbacks.h, and defines WinMain.
TStringList MainCppLines() {
    return {
        "#if !defined(_UNICODE) && !defined(UNICODE)",
        "    #define UNICODE",
        "#elif defined(UNICODE) && !defined(_UNICODE)",
        "    #define _UNICODE",
        "#elif defined(_UNICODE) && !defined(UNICODE)",
        "    #define UNICODE",
        "#endif",
        "",
        "#ifndef WINVER",
        "#define WINVER 0x0501",
        "#define _WIN32_WINNT 0x0600",
        "#else",
        // Only reached when WINVER comes from outside (the command line).
        "#if defined(_WIN32_WINNT) && (WINVER < 0x0400) && (_WIN32_WINNT > 0x0400)",
        "#error WINVER setting conflicts with _WIN32_WINNT setting",
        "#endif",
        "#endif",
        "",
        "#define _WIN32_IE 0x0501",
        "",
        "#ifndef WINDOWS",
        "#define WINDOWS",
        "#include<windows.h>",
        "#endif",
        "",
        "#ifndef COMMCTRL",
        "#define COMMCTRL",
        "#include <COMMCTRL.h>",
        "#endif",
        "",
        "#ifndef WINDOWSX",
        "#define WINDOWSX",
        "#include <Windowsx.h>",
        "#endif",
        "",
        "#ifndef WINUSER",
        "#define WINUSER",
        "#include <Winuser.h>",
        "#endif",
        "",
        "#include \"WinFrames.h\"",
        "#include \"wfCallbacks.h\"",
        "",
        "",
        "int WINAPI WinMain (HINSTANCE hThisInstance,",
        "                     HINSTANCE hPrevInstance,",
        "                     LPSTR lpszArgument,",
        "                     int nCmdShow)",
        "{",
        "    MSG messages ;          ",
        "",
        "    InitProgram() ;",
        "",
        "  //Show the main window",
        "    ShowWindow ( ProgramMainWindow , SW_SHOW );",
        "",
        "    /* Run the message loop. It will run until GetMessage() returns 0 */",
        "    while (GetMessage (&messages, NULL, 0, 0))",
        "    {",
        "      if (NULL == hDlgCurrent || !IsDialogMessage(hDlgCurrent, &messages))",
        "       {  ",
        "        /* Translate virtual-key messages into character messages */",
        "        TranslateMessage(&messages);",
        "        /* Send message to WindowProcedure */",
        "        DispatchMessage(&messages);",
        "       }  ",
        "",
        "    }",
        "",
        "    /* The program return-value is 0 - The value that PostQuitMessage() gave */",
        "    return messages.wParam;",
        "}",
    };
}
