#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <random>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace valgard {

// What the picker offers: a name from the four name pools, a fixed
// character, a class, an equipped item, a tarot card, or an inventory item
// with its count.
enum class PickerMode { Name, FixedChara, Class, Equipment, Tarot, ItemWithCount };

class NumberField;

// The picker: one modal dialog for every choice from a catalogue. The caller
// creates it, sets the caption, mode, double-click option and preset, runs it
// and reads the result after OK. It never touches the save image.
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit PickerDialog(QWidget* parent = nullptr);

    void setMode(PickerMode mode);
    PickerMode mode() const { return mode_; }
    // Whether a double-click on a list entry closes with OK (on at creation).
    void setDoubleClickCloses(bool on) { dblClickCloses_ = on; }
    bool doubleClickCloses() const { return dblClickCloses_; }

    // Class mode: selects entry classId - 1 and shows the id in the id field.
    void presetClass(int classId);
    // Item mode: id field and selection at itemId, count field at count.
    void presetItem(int itemId, int count);
    // Equipment mode: id field and selection at itemId.
    void presetEquipment(int itemId);
    // Tarot mode: the card (0..21), or the last entry "（空白）" for any other value.
    void presetTarot(int card);
    // Fixed-character mode: the entry of kind 101..125; no selection for another kind.
    void presetFixedCharacter(int kind);
    // Name mode: the pool that holds code shown and its entry selected; the
    // chosen name is code, so OK without a click keeps it. A code in no
    // pool leaves the dialog as it was.
    void presetName(std::uint16_t code);

    // Name mode: the code of the last name clicked or drawn; NoNameCode if none.
    std::uint16_t chosenName() const { return chosenName_; }
    // The selected entry of the mode's list (in name mode, the shown pool); -1 if none.
    int selectedIndex() const;
    QString selectedText() const;
    int idValue() const;
    int countValue() const;
    QString countText() const;

protected:
    void showEvent(QShowEvent* event) override;
    // Down in the filter goes on to the list; Escape clears a filter first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onPoolChanged(int index);
    void onListClicked(int list);
    void onListDoubleClicked(int list);
    void onIdChanged();
    void presetCount();
    void drawRandomName();
    // Hides the entries of every list that do not contain the filter's text.
    void applyFilter();

    QListWidget* modeList() const;
    void showNoEntryId(int list);
    void showId(int id);
    void selectRow(QListWidget* list, int row);

    QComboBox* poolChoice_ = nullptr;
    QLineEdit* filter_ = nullptr;
    std::array<QListWidget*, 8> lists_{};
    QLabel* idCaption_ = nullptr;
    NumberField* idField_ = nullptr;
    QLabel* countCaption_ = nullptr;
    NumberField* countField_ = nullptr;
    QPushButton* randomButton_ = nullptr;

    PickerMode mode_ = PickerMode::Name;
    std::uint16_t chosenName_;
    bool dblClickCloses_ = true;
    int rememberedCount_ = 0;
    bool syncing_ = false;
    std::mt19937 random_;
};

} // namespace valgard
