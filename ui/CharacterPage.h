#pragma once

// moc needs none of the project headers and cannot parse the C++20
// standard library behind them: every window header hides them from it.
#ifndef Q_MOC_RUN
#include "model/BoundedIndex.h"
#include "model/Roster.h"
#include "ui/PageContext.h"
#include "ui/RoomLayout.h"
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

class CharacterForm;
class NumberField;
class PickerDialog;

// The first page, "キャラクタ": the character selected in the roster list,
// drawn from the session's CharacterForm, which holds the ten numeric
// values until a commit (a mouse press on the roster list, any other
// change of the current character, the session's commit) and writes every
// choice at once. A typed value goes into the form as it is typed.
class CharacterPage : public QObject {
    Q_OBJECT
public:
    // The ten numeric fields, ExEditChara1..10 in this order.
    static constexpr int kFieldCount = 10;

    CharacterPage(const PageContext& context, QWidget& page);

    // Draws the form: the character shown and the roster list's texts.
    void redraw();
    // Draws the character shown (choices and numeric fields).
    void showCharacter();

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


    QWidget& page() { return page_; }
    // The controls moved right by shift (a wider roster list) and placed in
    // the room a larger window gives; they keep their size.
    void layOut(QPoint shift, QSize room);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void registerHints();
    bool loaded() const;
    CharacterForm& form();
    const CharacterForm& form() const;
    // The choices and labels of the character shown; the fields untouched.
    void showChoices();
    void showStats();
    void showRosterText(RosterIndex i);
    // A fresh picker set up as every flow of this page wants it.
    void setUpPicker(PickerDialog& picker, const QString& caption, PickerMode mode) const;

    PageContext context_;
    QWidget& page_;
    RoomLayout layout_;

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
