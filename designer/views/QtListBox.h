// A Qt list widget seen by the model as a list box of lines.
#pragma once

#include <QListWidget>

#include "Views.h"

class TQtListBox : public QListWidget, public IListBox {
    Q_OBJECT
public:
    explicit TQtListBox(QWidget* parent = nullptr) : QListWidget(parent) {}

    void Clear() override { clear(); }
    void Add(const std::string& line) override { addItem(QString::fromStdString(line)); }
    int Count() override { return count(); }
    std::string Line(int index) override {
        QListWidgetItem* it = item(index);
        return it ? it->text().toStdString() : std::string();
    }
};
