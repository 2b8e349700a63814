// What the build writes its messages to: the compiler messages window, which
// the designer's start wires to the source editor (tests wire their own).
#pragma once

#include <QString>
#include <QStringList>

class IBuildMessages {
public:
    virtual ~IBuildMessages() = default;
    virtual void Clear() = 0;
    // The tools' lines, as they are.
    virtual void AddLines(const QStringList& lines) = 0;
    // A message of the designer's own, broken into lines that fit the window.
    virtual void Say(const QString& message) = 0;
    // After a build: its last lines are shown.
    virtual void ShowEnd() = 0;
    virtual void ShowMessages() = 0;
};
