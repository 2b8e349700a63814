// What the build writes its messages to: the compiler messages window, which
// the designer's start wires to the source editor (tests wire their own).
#pragma once

#include <QStringList>

class IBuildMessages {
public:
    virtual ~IBuildMessages() = default;
    virtual void Clear() = 0;
    virtual void AddLines(const QStringList& lines) = 0;
    virtual void ShowMessages() = 0;
};
