// The program skeleton: string functions, InitProgram, SpecialInitControls,
// the InitCode stub and "main.cpp", byte for byte.
#include "CodegenFixture.h"

namespace {

const char* kHelperFunctions = R"(·
//helping functions
unsigned long QvStrLen(const WCHAR *buf){
unsigned long indx=0,len=0;
if (buf!=NULL){
while(buf[indx]!=0){
len++;
indx++;
}
}
return len;
}
·
·
int QvCompareStr(const WCHAR *str1,const WCHAR *str2){
if((str1!=NULL)&&(str2!=NULL)){
if (QvStrLen(str1) > QvStrLen(str2))
return 1;
else
if (QvStrLen(str1)<QvStrLen(str2))
return -1;
else{
     ULONG len=QvStrLen(str1);
     for (ULONG i=0;i<len;i++){
     if (str1[i]!=str2[i]) return 2;}
     return 0;}
} return -3; }
·
·
WCHAR *QvIntToStr(long value)
{
WCHAR *val=new WCHAR [33];
ZeroMemory(val,33*2);
if (value==0)
{
  val[0]=48;
  return val;
}
WCHAR m;
bool neg=false;
int i=0;
while (value!=0)
{
 if (value<0)
    {
     value=value*(-1);
     neg=true;
    }
m=value%10;
value=value/10;
switch (m)
{
 case 0:val[i]=48;
break;
case 1:
val[i]=49;
break;
case 2:
val[i]=50;
break;
case 3:
val[i]=51;
break;
case 4:
val[i]=52;
break;
case 5:
val[i]=53;
break;
case 6:
val[i]=54;
break;
case 7:
val[i]=55;
break;
case 8:
val[i]=56;
break;
case 9:
val[i]=57;
break;
}
i++;
}
WCHAR *res=new WCHAR[33];
ZeroMemory(res,33*2);
int j=0;
if (neg==true)
{
j++;
res[0]='-';
}
for(int i=32;i>-1;i--)
{
if (val[i]>0)
{
res[j]=val[i];
j++;
}
}
delete [] val;
return res;
}
·
·
long QvStrToInt(WCHAR * num)
{

     long ret=0;
    bool neg=false;
    int stop=0;
    int strl=QvStrLen(num);

    if (strl==0) return 0;

    if (num[0]=='-')
    {
        neg=true;
        stop=1;
    }


    int dekindex=1;

    for (int i=(strl-1);i>=stop;i--)
    {
        if ((num[i]>57)||(num[i]<48)) return 0;

        switch (num[i])
        {
            case 49:ret=ret+(1*dekindex);
            break;
            case 50:ret=ret+(2*dekindex);
            break;
            case 51:ret=ret+(3*dekindex);
            break;
            case 52:ret=ret+(4*dekindex);
            break;
            case 53:ret=ret+(5*dekindex);
            break;
            case 54:ret=ret+(6*dekindex);
            break;
            case 55:ret=ret+(7*dekindex);
            break;
            case 56:ret=ret+(8*dekindex);
            break;
            case 57:ret=ret+(9*dekindex);
            break;
        }


        dekindex=dekindex*10;
    }

    if (neg) (ret=(-ret));

    return ret;

}
)";

const char* kMainCpp = R"(#if !defined(_UNICODE) && !defined(UNICODE)
    #define UNICODE
#elif defined(UNICODE) && !defined(_UNICODE)
    #define _UNICODE
#elif defined(_UNICODE) && !defined(UNICODE)
    #define UNICODE
#endif

#ifndef WINVER
#define WINVER 0x0501
#define _WIN32_WINNT 0x0600
#else
#if defined(_WIN32_WINNT) && (WINVER < 0x0400) && (_WIN32_WINNT > 0x0400)
#error WINVER setting conflicts with _WIN32_WINNT setting
#endif
#endif

#define _WIN32_IE 0x0501

#ifndef WINDOWS
#define WINDOWS
#include<windows.h>
#endif

#ifndef COMMCTRL
#define COMMCTRL
#include <COMMCTRL.h>
#endif

#ifndef WINDOWSX
#define WINDOWSX
#include <Windowsx.h>
#endif

#ifndef WINUSER
#define WINUSER
#include <Winuser.h>
#endif

#include "WinFrames.h"
#include "wfCallbacks.h"


int WINAPI WinMain (HINSTANCE hThisInstance,
                     HINSTANCE hPrevInstance,
                     LPSTR lpszArgument,
                     int nCmdShow)
{
    MSG messages ;··········

    InitProgram() ;

  //Show the main window
    ShowWindow ( ProgramMainWindow , SW_SHOW );

    /* Run the message loop. It will run until GetMessage() returns 0 */
    while (GetMessage (&messages, NULL, 0, 0))
    {
      if (NULL == hDlgCurrent || !IsDialogMessage(hDlgCurrent, &messages))
       {··
        /* Translate virtual-key messages into character messages */
        TranslateMessage(&messages);
        /* Send message to WindowProcedure */
        DispatchMessage(&messages);
       }··

    }

    /* The program return-value is 0 - The value that PostQuitMessage() gave */
    return messages.wParam;
}
)";

class SkeletonTest : public GenTest {};

TEST_F(SkeletonTest, StringFunctionsFollowTheFirstTwoHeaderLinesOnce) {
    Generator().Generate();
    const TStringList& header = Output().Header;
    ASSERT_GE(header.size(), 161u);
    EXPECT_EQ(header[0], "#define ID_MAIN_ICON 201");
    EXPECT_EQ(header[1], "HWND ProgramMainWindow = NULL ;");
    EXPECT_EQ(Slice(header, 2, 159), Crlf(kHelperFunctions));
    EXPECT_EQ(IndexOf(header, "//helping functions", 4), std::string::npos);
}

TEST_F(SkeletonTest, MainCppIsTheFixedFile) {
    const TStringList lines = MainCppLines();
    ASSERT_EQ(lines.size(), 71u);
    EXPECT_EQ(JoinLines(lines), Crlf(kMainCpp));
    EXPECT_EQ(lines[12].rfind("#if defined(_WIN32_WINNT) &&", 0), 0u);
}

TEST_F(SkeletonTest, InitProgramWithFramesAndMainFrame) {
    AddFrame("MainWindow");
    TWinFrame* second = AddFrame("Second");
    project->MainFrame = second;
    Generator().Generate();

    const TStringList& header = Output().Header;
    const size_t h = IndexOf(header, "//================================================= InitProgram");
    ASSERT_NE(h, std::string::npos);
    EXPECT_EQ(Slice(header, h, 7), Crlf(R"(//================================================= InitProgram
HWND hDlgCurrent = NULL;
void InitProgram();
//================================================= InitCode
void InitCode();
//================================================= SpecialInitControls
void SpecialInitControls();
)"));
    EXPECT_EQ(h + 7, header.size());  // the last lines of the header list

    const TStringList& code = Output().Code;
    const size_t c = IndexOf(code, "void InitProgram()");
    ASSERT_NE(c, std::string::npos);
    EXPECT_EQ(Slice(code, c, code.size() - c), Crlf(R"(void InitProgram()
{
·
InitCommonControls();
·
CreatePopUpMenus();
·
CreateMainWindow();
InitializeMainWindow();
CreateSecond();
InitializeSecond();
·
CreatePopUpMenus();
·
FillPopMenuStruct(popcontrols);
·
SpecialInitControls();·
·
ProgramMainWindow = Second ;
·
InitCode();
·
}
·
)"));
}

TEST_F(SkeletonTest, InitProgramWithoutFramesOrMainFrame) {
    Generator().Generate();
    const TStringList& code = Output().Code;
    const size_t c = IndexOf(code, "void InitProgram()");
    ASSERT_NE(c, std::string::npos);
    EXPECT_EQ(Slice(code, c, 12), Crlf(R"(void InitProgram()
{
·
InitCommonControls();
·
CreatePopUpMenus();
·
·
CreatePopUpMenus();
·
FillPopMenuStruct(popcontrols);
·
)"));
    EXPECT_NE(IndexOf(code, "ProgramMainWindow = NULL ;", c), std::string::npos);
}

TEST_F(SkeletonTest, MainFrameUnsetGivesNullEvenWithFrames) {
    AddFrame("Frame0")->IsMain = true;  // flagged, but not the project's main frame
    Generator().Generate();
    EXPECT_NE(IndexOf(Output().Code, "ProgramMainWindow = NULL ;"), std::string::npos);
    EXPECT_EQ(Output().OwnerWindow, "Frame0");
}

TEST_F(SkeletonTest, EmptySpecialInitListGivesSevenItems) {
    Generator().Generate();
    const TStringList& code = Output().Code;
    const size_t s = IndexOf(code, "void SpecialInitControls()");
    ASSERT_NE(s, std::string::npos);
    const TStringList expected = {"void SpecialInitControls()", "{", "", "", "", "}", ""};
    EXPECT_EQ(TStringList(code.begin() + s, code.begin() + s + 7), expected);
}

TEST_F(SkeletonTest, SpecialInitItemEndsEachLineWithCrLf) {
    TStringList special = {"a();", "b();"};
    Generator().WriteSpecialInit(special);
    const TStringList& code = Output().Code;
    ASSERT_EQ(code.size(), 7u);
    EXPECT_EQ(code[3], "a();\r\nb();\r\n");
}

TEST_F(SkeletonTest, CallbacksOfAProjectWithoutFramesHoldOnlyTheStub) {
    Generator().Generate();
    EXPECT_EQ(JoinLines(Output().Callbacks), Crlf(R"(void InitCode()
{
// Put your own initialization code here
}
·
HBRUSH trbrush = NULL ;
)"));
    EXPECT_EQ(IndexOf(Output().Header, "struct TabControlStruct"), std::string::npos);
    EXPECT_EQ(Output().OwnerWindow, "HWND_DESKTOP");
}

}  // namespace
