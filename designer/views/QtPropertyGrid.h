// The property grid: a two-column "Property" / "Value" table whose value
// cells are edited as plain text, through an ellipsis button, or from a
// pick list, and which says when an edit has ended.
#pragma once

#include <QTableWidget>

#include "Views.h"

class TQtPropertyGrid : public QTableWidget, public IPropertyGrid {
    Q_OBJECT
public:
    explicit TQtPropertyGrid(QWidget* parent = nullptr);

    void Clear() override;
    int RowCount() override;
    int AppendRow(const std::string& key, const std::string& value) override;
    std::string Key(int row) override;
    std::string Value(int row) override;
    void SetValue(int row, const std::string& value) override;
    bool ReadOnly(int row) override;
    void SetReadOnly(int row, bool readOnly) override;
    TRowEditor Editor(int row) override;
    void SetEditor(int row, TRowEditor editor) override;
    TStringList PickList(int row) override;
    void SetPickList(int row, const TStringList& items) override;
    int CurrentRow() override;
    void SetCurrentRow(int row) override;
    int FixedCols() override;
    void SetFixedCols(int count) override;
    // Whether an editor is open on the row's value.
    bool Editing(int row);

    // The width that shows both columns whole beside the vertical scroll
    // bar (a narrower grid scrolls the keys out of sight when a value cell
    // takes the keyboard).
    int WholeWidth() const;

    using IPropertyGrid::SetValue;

signals:
    // The ellipsis button of a row was clicked.
    void ButtonClicked(int row);
    // An edit of a value cell has ended (its editor closed).
    void EditingDone(int row);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void UpdateFlags(int row);
    QTableWidgetItem* ValueItem(int row) const;

    int fixedCols_ = 0;
    friend class TPropertyDelegate;
};
