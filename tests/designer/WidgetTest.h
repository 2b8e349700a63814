// Tests of the designer's widgets: every test program of this folder runs
// with one QApplication on Qt's offscreen platform (WidgetTestMain.cpp), so
// a test makes real widgets and sends them real events:
//
//   TEST(PaletteWidget, ClickSetsTheTool) {
//       TQtPalette palette;
//       ...
//       QTest::mouseClick(button, Qt::LeftButton);
//       EXPECT_EQ(enviroment->Project->Tool, "Button");
//   }
//
// Positions are read from the model, not from widget coordinates, except
// where the widget's own placement is what the test is about.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "TestSupport.h"

// Runs action once the event loop is entered next (a modal dialog's loop,
// for instance): QTimer with no delay.
void WhenIdle(std::function<void()> action);

// Runs open, which shows a modal window and waits on it (a question, a
// chooser); act is given that window once it shows, and the window is then
// closed, as the user would.
void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act);

// Processes pending events until done answers true or timeoutMs pass. The
// bound is generous, since a loaded machine may be slow to get there; a
// wait that is met returns at once.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 60000);
