#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <random>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TExEdit;

namespace valgard {

// What the picker offers: a name from the four name pools, a fixed
// character, a class, an equipped item, a tarot card, or an inventory item
// with its count.
enum class PickerMode { Name, FixedChara, Class, Equipment, Tarot, ItemWithCount };

} // namespace valgard

// The picker: one modal dialog for every choice from a catalogue. The caller
// creates it, sets the caption, mode, double-click option and preset, runs it
// and reads the result after OK. It never touches the save image.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    void setMode(valgard::PickerMode mode);
    valgard::PickerMode mode() const { return mode_; }
    // Whether a double-click on a list entry closes with OK (on at creation).
    void setDoubleClickCloses(bool on) { dblClickCloses_ = on; }
    bool doubleClickCloses() const { return dblClickCloses_; }

    // Class mode: selects entry classId - 1 and shows the id in the id field.
    void presetClass(int classId);
    // Item mode: id field and selection at itemId, count field at count.
    void presetItem(int itemId, int count);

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

private:
    void ComboBox1Change(int index);
    void ListBoxClick(int list);
    void ListBoxDblClick(int list);
    void ExEdit1Change();
    void ExEdit2DblClick();
    void Button3Click();

    QListWidget* modeList() const;
    void selectRow(QListWidget* list, int row);

    QComboBox* comboBox1_ = nullptr;
    std::array<QListWidget*, 8> lists_{};
    QLabel* label1_ = nullptr;
    TExEdit* exEdit1_ = nullptr;
    QLabel* label2_ = nullptr;
    TExEdit* exEdit2_ = nullptr;
    QPushButton* button3_ = nullptr;

    valgard::PickerMode mode_ = valgard::PickerMode::Name;
    std::uint16_t chosenName_;
    bool dblClickCloses_ = true;
    int rememberedCount_ = 0;
    bool syncing_ = false;
    std::mt19937 random_;
};
