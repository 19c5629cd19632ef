#pragma once

// Qt first: moc cannot parse the standard <compare> (BoundedIndex.h) when
// it comes before the Qt headers have set up their definitions.
#include <QObject>

#include "model/BoundedIndex.h"
#include "model/Roster.h"
#include "model/SlotPages.h"

#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TExEdit;
class TForm1;
class TForm2;

namespace valgard {

enum class PickerMode;

// The first page, "キャラクタ": the character selected in the roster list.
//
// Choices (presence, name, fixed character, class, size, equipment) go into
// the working image the moment they are made. The ten numeric fields stay
// pending in their controls until a commit: a mouse press on the roster
// list, any other change of the current character, and the session's commit
// step before a save, a slot change or a revert.
class CharaPage : public QObject, public SlotPages {
    Q_OBJECT
public:
    // The ten numeric fields, ExEditChara1..10 in this order.
    static constexpr int kFieldCount = 10;

    CharaPage(TForm1& form, QWidget& page);

    // Decode and commit steps, called by the session through the main window.
    void disChara() override;
    void decodeRosterNames() override;
    void saveChara() override;

    // Makes i the current character, as a click on its roster entry does:
    // commits the fields of the character shown, selects the entry, shows i.
    // For other pages that change the current character.
    void selectChara(RosterIndex i);

    // The event handlers.
    void ListBoxCharaMouseDown();
    void ListBoxCharaClick(int row);
    void CheckBoxCharaMouseUp();
    void ButtonChara1Click();
    void ButtonChara2Click();
    void ButtonChara3Click();
    void ButtonChara4Click();
    void ButtonChara5Click();
    void RadioGroupCharaClick(bool large);

    // What the numeric fields hold now, pending or not.
    CharaStats fieldStats() const;

    TForm1& form() { return form_; }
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
    void setUpPicker(TForm2& picker, const char* caption, PickerMode mode) const;

    TForm1& form_;
    QWidget& page_;
    // The character whose values the fields hold: a commit writes them
    // there, even if the current index was moved without showing the page.
    std::optional<RosterIndex> shown_;
    // The box was clicked with the mouse, not toggled from the keyboard.
    bool presenceByMouse_ = false;

    QCheckBox* CheckBoxChara = nullptr;
    QPushButton* ButtonChara1 = nullptr;
    QLabel* Label22 = nullptr;
    QPushButton* ButtonChara2 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* RadioGroupChara = nullptr;
    QRadioButton* sizeS_ = nullptr;
    QRadioButton* sizeL_ = nullptr;
    QPushButton* ButtonChara3 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<TExEdit*, kFieldCount> fields_{};
    QPushButton* ButtonChara4 = nullptr;
    QLabel* Label21 = nullptr;
    QPushButton* ButtonChara5 = nullptr;
};

} // namespace valgard
