#pragma once

// Qt first: moc cannot parse the standard <compare> (BoundedIndex.h) when
// it comes before the Qt headers have set up their definitions.
#include <QWidget>

#include "model/SaveImage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QKeySequence;
class QLabel;
class QModelIndex;
class QTableView;
class QTableWidget;

namespace valgard {

class ByteTableModel;
class GlyphFont;
class NoticeLabel;

// What "移動" accepts: a file offset, or with "r" before it a slot-relative
// one; hex as 0x1A0 or 1A0h, else decimal (full-width digits too).
struct OffsetInput {
    std::size_t value = 0;
    bool slotRelative = false;
};
std::optional<OffsetInput> parseOffset(const QString& text);
// What "検索" accepts: bytes in hex, separated by spaces or commas or
// written together in pairs ("3F 00 1a", "3f001a", "0x3F,0x00"). Nothing
// for text that is not such a list.
std::optional<std::vector<std::uint8_t>> parseHexBytes(const QString& text);

// "バイナリ表示": the selected slot's bytes r = 0..2730 as hex rows of 16
// with file and slot-relative offsets, read-only. Moving over or selecting
// a byte names its field in the status line; bytes a save would change are
// highlighted, and the side list names the pending changes field by field.
//
// Keys (also on the table's context menu): Ctrl+G goes to an offset,
// Ctrl+F finds a byte sequence written in hex and F3 the next one, Ctrl+C
// copies the selected bytes as hex text. The highlight and the checksum
// notice take their colours from the palette, readable on light and dark
// themes alike.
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

    // "移動…" (Ctrl+G): asks for an offset and selects its byte.
    void goToOffset();
    // "検索…" (Ctrl+F): asks for a byte sequence and selects its first
    // occurrence after the current byte.
    void find();
    // "次を検索" (F3): the next occurrence of the sequence last asked for,
    // from the start again after the end.
    void findNext();
    // "コピー" (Ctrl+C): the selected bytes as hex text, a line per row.
    void copySelection();
    // The selected bytes as copySelection() writes them.
    QString selectionText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void describe(const QModelIndex& index);
    void selectChange(int row);
    void showChanges(const std::vector<std::pair<QString, QString>>& rows);
    QAction* addTableAction(const QString& text, const QKeySequence& keys, void (ByteView::*slot)());
    // Selects the bytes r .. r + count - 1 and shows the first.
    void selectBytes(int r, int count);
    // Selects the first occurrence of the pattern at or after r, from the
    // start again after the end.
    void findFrom(int r);
    // The highlight's colours from the table's palette.
    void followPalette();

    Source source_;
    ByteTableModel* model_ = nullptr;
    QLabel* title_ = nullptr;
    NoticeLabel* notice_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* changes_ = nullptr; // a field and its values a row
    std::unique_ptr<GlyphFont> changesFont_; // the list's font, for its cells' texts
    std::vector<int> changeOffsets_; // the first r of each listed change
    int describedR_ = -1;            // the byte the status line names
    // The slot and the number of changes the title says.
    std::optional<std::pair<SlotIndex, std::size_t>> titleShows_;
    std::vector<std::uint8_t> pattern_; // the sequence last searched for
    QString patternText_;
    // The file as read changes only on an open, a reload or a save: its
    // slots with a wrong checksum are summed again only then.
    std::vector<std::uint8_t> checkedFile_;
    std::vector<SlotIndex> wrongChecksums_;
};

} // namespace valgard
