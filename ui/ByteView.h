#pragma once

// Qt first: moc cannot parse the standard <compare> (BoundedIndex.h) when
// it comes before the Qt headers have set up their definitions.
#include <QWidget>

#include "model/SaveImage.h"

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QModelIndex;
class QTableView;

namespace valgard {

class ByteTableModel;

// "バイナリ表示": the selected slot's bytes r = 0..2730 as hex rows of 16
// with file and slot-relative offsets, read-only. Moving over or selecting
// a byte names its field in the status line; bytes a save would change are
// highlighted, and the side list names the pending changes field by field.
//
// What it shows is the image a save would write: the working image with the
// typed values committed and the checksums recomputed, against the file as
// last read or written. The window has it refresh when the session
// announces a change; only the cells whose byte or highlight changed are
// repainted. Hidden, it reads nothing and costs nothing.
class ByteView : public QWidget {
    Q_OBJECT
public:
    struct Source {
        // The file as last read or written; null when no file is open.
        std::function<const SaveImage*()> pristine;
        // The image a save would write now.
        std::function<SaveImage()> preview;
        std::function<SlotIndex()> slot;
    };

    explicit ByteView(Source source, QWidget* parent = nullptr);
    ~ByteView() override;

    // Reads the slot again; does nothing while hidden.
    void refresh();
    // Cells repainted by the last refresh (all of them for another slot).
    int lastRepaintedCells() const;

    // The status line: the field of the byte under the mouse or selected.
    QString statusText() const;
    // The text of each byte's cell, and whether it is highlighted.
    QString cellText(int r) const;
    bool highlighted(int r) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void describe(const QModelIndex& index);
    void selectChange(int row);

    Source source_;
    ByteTableModel* model_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* notice_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* status_ = nullptr;
    QListWidget* changes_ = nullptr;
    std::vector<int> changeOffsets_; // the first r of each listed change
    int describedR_ = -1;            // the byte the status line names
};

} // namespace valgard
