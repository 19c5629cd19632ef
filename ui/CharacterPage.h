#pragma once

// moc needs none of the project headers and cannot parse the C++20
// standard library behind them: every window header hides them from it.
#ifndef Q_MOC_RUN
#include "model/BoundedIndex.h"
#include "model/Roster.h"
#include "model/SlotPages.h"
#endif

#include <QObject>

#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace valgard {

enum class PickerMode;

class NumberField;
class MainWindow;
class PickerDialog;

// The first page, "キャラクタ": the character selected in the roster list.
//
// Choices (presence, name, fixed character, class, size, equipment) go into
// the working image the moment they are made. The ten numeric fields stay
// pending in their controls until a commit: a mouse press on the roster
// list, any other change of the current character, and the session's commit
// step before a save, a slot change or a revert.
class CharacterPage : public QObject, public SlotPages {
    Q_OBJECT
public:
    // The ten numeric fields, ExEditChara1..10 in this order.
    static constexpr int kFieldCount = 10;

    CharacterPage(MainWindow& form, QWidget& page);

    // Decode and commit steps, called by the session through the main window.
    void showCharacter() override;
    void decodeRosterNames() override;
    void commitStats() override;

    // Makes i the current character, as a click on its roster entry does:
    // commits the fields of the character shown, selects the entry, shows i.
    // For other pages that change the current character.
    void selectCharacter(RosterIndex i);

    // The event handlers.
    void onRosterPressed();
    void onRosterRowChanged(int row);
    void onPresenceClicked();
    void chooseName();
    void chooseFixedCharacter();
    void chooseClass();
    void chooseEquipment();
    void toggleStrongest();
    void setLarge(bool large);

    // What the numeric fields hold now, pending or not.
    CharaStats fieldStats() const;

    MainWindow& form() { return form_; }
    QWidget& page() { return page_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void registerHints();
    bool loaded() const;
    SaveImage& image();
    SlotIndex slot() const;
    // The character the page shows, which every control of it edits: the
    // current character as of the last DisChara.
    RosterIndex current() const;
    // The choices and labels of the current character; the fields untouched.
    void showChoices(const CharaRecord& record);
    void showStats(const CharaStats& stats);
    void setRosterText(RosterIndex i, const QString& text);
    // A fresh picker set up as every flow of this page wants it.
    void setUpPicker(PickerDialog& picker, const QString& caption, PickerMode mode) const;

    MainWindow& form_;
    QWidget& page_;
    // The character whose values the fields hold: a commit writes them
    // there, even if the current index was moved without showing the page.
    std::optional<RosterIndex> shown_;
    // The box was clicked with the mouse, not toggled from the keyboard.
    bool presenceByMouse_ = false;

    QCheckBox* presenceBox_ = nullptr;
    QPushButton* nameButton_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QPushButton* fixedButton_ = nullptr;
    QLabel* fixedLabel_ = nullptr;
    QGroupBox* sizeGroup_ = nullptr;
    QRadioButton* sizeS_ = nullptr;
    QRadioButton* sizeL_ = nullptr;
    QPushButton* classButton_ = nullptr;
    QLabel* classLabel_ = nullptr;
    std::array<NumberField*, kFieldCount> fields_{};
    QPushButton* equipButton_ = nullptr;
    QLabel* equipLabel_ = nullptr;
    QPushButton* strongestButton_ = nullptr;
};

} // namespace valgard
