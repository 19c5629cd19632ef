#include "ui/CharacterPage.h"

#include "model/CharaFields.h"
#include "model/SaveSession.h"
#include "ui/Controls.h"
#include "ui/Prompt.h"
#include "ui/StatusHints.h"
#include "ui/NumberField.h"
#include "ui/MainWindow.h"
#include "ui/PickerDialog.h"
#include "vocab/Catalogues.h"
#include "vocab/Names.h"
#include "vocab/VocabTexts.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace valgard {

namespace {

static_assert(CharacterPage::kFieldCount == kCharaStatFields.size());

// Page coordinates. The roster list stands above the page's left side up
// to x = 133 of the window, so every control starts right of it.
constexpr int kLeft = 140;
constexpr int kFieldHeight = 20;
constexpr int kNarrowField = 34; // three digits
constexpr int kWideField = 48;   // five digits: HP and Cost
constexpr int kCaptionWidth = 26;
constexpr int kColumnStep = 72;
constexpr int kFirstFieldRow = 146;
constexpr int kRowStep = 26;

} // namespace

CharacterPage::CharacterPage(MainWindow& form, QWidget& page) : QObject(&form), form_(form), page_(page)
{
    buildControls();
    registerHints();

    QListWidget& roster = form_.rosterList();
    // The press reaches the viewport before the list moves its selection.
    roster.viewport()->installEventFilter(this);
    connect(&roster, &QListWidget::currentRowChanged, this, &CharacterPage::onRosterRowChanged);
}

void CharacterPage::buildControls()
{
    QWidget* p = &page_;

    presenceBox_ = makeControl<QCheckBox>(p, "CheckBoxChara", tr("存在"), {kLeft, 10, 50, 20});
    presenceBox_->installEventFilter(this);
    connect(presenceBox_, &QCheckBox::clicked, this, &CharacterPage::onPresenceClicked);

    nameButton_ = makeButton(p, "ButtonChara1", tr("名前"), {192, 8, 52, 24});
    nameLabel_ = makeControl<QLabel>(p, "Label22", qtText(BlankText), {250, 12, 100, 17});

    fixedButton_ = makeButton(p, "ButtonChara2", tr("固定キャラクタ"), {kLeft, 38, 100, 24});
    fixedLabel_ = makeControl<QLabel>(p, "Label1", qtText(NoFixedCharaText), {kLeft + 2, 66, 100, 17});

    sizeGroup_ = makeControl<QGroupBox>(p, "RadioGroupChara", tr("サイズ"), {250, 32, 98, 60});
    QGroupBox* group = sizeGroup_;
    sizeS_ = makeControl<QRadioButton>(group, "RadioButtonChara1", tr("サイズS"), {10, 16, 82, 20});
    sizeL_ = makeControl<QRadioButton>(group, "RadioButtonChara2", tr("サイズL"), {10, 36, 82, 20});
    sizeS_->setChecked(true);
    // clicked, not toggled: showing a character sets the choice without writing.
    connect(sizeS_, &QRadioButton::clicked, this, [this] { setLarge(false); });
    connect(sizeL_, &QRadioButton::clicked, this, [this] { setLarge(true); });

    classButton_ = makeButton(p, "ButtonChara3", tr("クラス"), {kLeft, 94, 100, 24});
    classLabel_ = makeControl<QLabel>(p, "Label2", QString(), {kLeft + 2, 122, 206, 17});

    // Lv HP / Str Agi Int / Cha Ali Luk: a caption and its field per column.
    auto placeField = [&](int n, int row, int column, int width) {
        const int x = kLeft + column * kColumnStep;
        const int y = kFirstFieldRow + row * kRowStep;
        nameByCaption(makeControl<QLabel>(p, QStringLiteral("LabelChara%1").arg(n + 1),
                                          qtText(kCharaStatFields[n].caption), {x, y + 2, kCaptionWidth, 17}),
                      fields_[n]);
        fields_[n]->setGeometry(x + kCaptionWidth + 2, y, width, kFieldHeight);
    };
    for (int n = 0; n < kFieldCount; ++n)
        fields_[n] = makeNumberField(p, QStringLiteral("ExEditChara%1").arg(n + 1), kCharaStatFields[n].max);
    placeField(0, 0, 0, kNarrowField);
    placeField(1, 0, 1, kWideField);
    for (int n = 2; n < 8; ++n)
        placeField(n, 1 + (n - 2) / 3, (n - 2) % 3, kNarrowField);

    // "Cost [   ]  NEXT Lv [  ] EXP": the experience still needed.
    const int lastRow = kFirstFieldRow + 3 * kRowStep;
    nameByCaption(makeControl<QLabel>(p, "LabelChara9", QStringLiteral("Cost"), {kLeft, lastRow + 2, 28, 17}), fields_[8]);
    fields_[8]->setGeometry(kLeft + 30, lastRow, kWideField, kFieldHeight);
    nameByCaption(makeControl<QLabel>(p, "LabelChara10", QStringLiteral("NEXT Lv"), {kLeft + 84, lastRow + 2, 52, 17}),
                  fields_[9]);
    fields_[9]->setGeometry(kLeft + 138, lastRow, kNarrowField, kFieldHeight);
    makeControl<QLabel>(p, "LabelChara11", QStringLiteral("EXP"), {kLeft + 176, lastRow + 2, 30, 17});

    equipButton_ = makeButton(p, "ButtonChara4", tr("装備"), {kLeft, 254, 52, 24});
    equipLabel_ = makeControl<QLabel>(p, "Label21", tr("なし"), {kLeft + 58, 258, 150, 17});

    strongestButton_ = makeButton(p, "ButtonChara5", tr("最強"), {kLeft, 284, 120, 50});

    connect(nameButton_, &QPushButton::clicked, this, &CharacterPage::chooseName);
    connect(fixedButton_, &QPushButton::clicked, this, &CharacterPage::chooseFixedCharacter);
    connect(classButton_, &QPushButton::clicked, this, &CharacterPage::chooseClass);
    connect(equipButton_, &QPushButton::clicked, this, &CharacterPage::chooseEquipment);
    connect(strongestButton_, &QPushButton::clicked, this, &CharacterPage::toggleStrongest);
}

void CharacterPage::registerHints()
{
    StatusHints& hints = form_.hints();
    hints.setHint(nameButton_, tr("キャラクタの名前を変更"));
    hints.setHint(fixedButton_, tr("固定キャラクタの設定"));
    hints.setHint(classButton_, tr("クラスを変更"));
    hints.setHint(equipButton_, tr("装備アイテムを変更"));
    hints.setHint(strongestButton_, tr("Lv,HP,Str,Agi,Int,Cha,Ali,Luk,Cost,Expを最大にする<->戻す"));
}

bool CharacterPage::loaded() const { return form_.session().loaded(); }

SaveImage& CharacterPage::image() { return form_.session().workingImage(); }

SlotIndex CharacterPage::slot() const { return form_.session().slotIndex(); }

RosterIndex CharacterPage::current() const { return shown_.value_or(form_.rosterIndex()); }

CharaStats CharacterPage::fieldStats() const
{
    CharaStats stats;
    for (int n = 0; n < kFieldCount; ++n)
        stats.*kCharaStatFields[n].member = static_cast<int>(fields_[n]->value());
    return stats;
}

void CharacterPage::showStats(const CharaStats& s)
{
    for (int n = 0; n < kFieldCount; ++n)
        fields_[n]->setValue(s.*kCharaStatFields[n].member);
}

void CharacterPage::showChoices(const CharaRecord& c)
{
    presenceBox_->setChecked(c.present);
    fixedLabel_->setText(qtText(FuncFixName(c.kind)));
    classLabel_->setText(qtText(FuncClass(c.classId)));
    (c.large ? sizeL_ : sizeS_)->setChecked(true);
    equipLabel_->setText(qtText(FuncItem(c.equip)));
    nameLabel_->setText(qtText(FuncName(c.nameCode)));
}

void CharacterPage::showCharacter()
{
    if (!loaded())
        return;
    shown_ = form_.rosterIndex();
    const CharaRecord record = ReadChara(image(), slot(), *shown_);
    showChoices(record);
    // A stored Exp above 100 shows NEXT Lv 0, the field's floor.
    showStats(StatsOf(record));
}

void CharacterPage::decodeRosterNames()
{
    if (!loaded())
        return;
    // Texts are replaced in place so the selection and the scroll position stay.
    const auto codes = ReadRosterNames(image(), slot());
    for (auto i : RosterIndex::all())
        setRosterText(i, qtText(FuncName(codes[i.value()])));
}

void CharacterPage::commitStats()
{
    if (!loaded() || !shown_)
        return;
    WriteCharaStats(image(), slot(), *shown_, fieldStats());
}

void CharacterPage::selectCharacter(RosterIndex i)
{
    commitStats();
    form_.setRosterIndex(i);
    QListWidget& roster = form_.rosterList();
    if (roster.currentRow() != i.value()) {
        const QSignalBlocker block(&roster);
        roster.setCurrentRow(i.value());
    }
    showCharacter();
}

void CharacterPage::setRosterText(RosterIndex i, const QString& text)
{
    if (QListWidgetItem* item = form_.rosterList().item(i.value()))
        item->setText(text);
}

bool CharacterPage::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == form_.rosterList().viewport()) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            onRosterPressed();
    } else if (watched == presenceBox_) {
        // The box emits clicked inside its own release or key handling, right
        // after this filter has seen the event that caused it.
        if (type == QEvent::MouseButtonRelease)
            presenceByMouse_ = true;
        else if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::KeyRelease)
            presenceByMouse_ = false;
    }
    return false;
}

void CharacterPage::onRosterPressed() { commitStats(); }

void CharacterPage::onRosterRowChanged(int row)
{
    const auto index = RosterIndex::tryMake(row);
    if (!index)
        return;
    // Whatever moved the selection (mouse, arrow keys, another page), the
    // typed values belong to the character shown until now.
    commitStats();
    form_.setRosterIndex(*index);
    showCharacter();
}

void CharacterPage::onPresenceClicked()
{
    // Only a click that toggled the box gets here: a release beside it
    // changes nothing, so it cannot rewrite the kind of a fixed character.
    const bool byMouse = presenceByMouse_;
    presenceByMouse_ = false;
    if (!loaded())
        return;
    if (!byMouse) {
        // A keyboard toggle writes nothing; the box goes back to what is stored.
        presenceBox_->setChecked(ReadChara(image(), slot(), current()).present);
        return;
    }
    const bool present = presenceBox_->isChecked();
    SetCharaPresent(image(), slot(), current(), present);
    setRosterText(current(), present ? nameLabel_->text() : qtText(BlankText));
    // The fixed identity is gone either way; the typed values stay pending.
    showChoices(ReadChara(image(), slot(), current()));
}

void CharacterPage::setUpPicker(PickerDialog& picker, const QString& caption, PickerMode mode) const
{
    picker.setWindowTitle(caption);
    picker.setMode(mode);
    picker.setDoubleClickCloses(form_.dblClickOption());
}

void CharacterPage::chooseName()
{
    if (!loaded())
        return;
    PickerDialog picker(&form_);
    setUpPicker(picker, tr("名前"), PickerMode::Name);
    if (Prompt::exec(picker) != QDialog::Accepted)
        return;
    // OK without a click gives NoNameCode, shown as "（空白）".
    const std::uint16_t code = picker.chosenName();
    nameLabel_->setText(qtText(FuncName(code)));
    SetCharaName(image(), slot(), current(), code);
    // An absent character's list entry keeps its text.
    if (presenceBox_->isChecked())
        setRosterText(current(), nameLabel_->text());
}

void CharacterPage::chooseFixedCharacter()
{
    if (!loaded())
        return;
    PickerDialog picker(&form_);
    setUpPicker(picker, tr("固定キャラクタ"), PickerMode::FixedChara);
    if (Prompt::exec(picker) != QDialog::Accepted)
        return;
    // Without a selection the kind becomes the class byte: the way back from
    // a fixed character to an ordinary one.
    const int row = picker.selectedIndex();
    const std::uint8_t kind = row >= 0 ? static_cast<std::uint8_t>(FirstFixedCharaId + row)
                                       : ReadChara(image(), slot(), current()).classId;
    SetCharaKind(image(), slot(), current(), kind);
    presenceBox_->setChecked(kind != 0);
    fixedLabel_->setText(qtText(FuncFixName(kind)));
}

void CharacterPage::chooseClass()
{
    if (!loaded())
        return;
    PickerDialog picker(&form_);
    setUpPicker(picker, tr("クラス"), PickerMode::Class);
    picker.presetClass(ReadChara(image(), slot(), current()).classId);
    if (Prompt::exec(picker) != QDialog::Accepted)
        return;
    const int row = picker.selectedIndex();
    if (row < 0)
        return;
    const auto classId = static_cast<std::uint8_t>(row + 1);
    SetCharaClass(image(), slot(), current(), classId);
    classLabel_->setText(qtText(FuncClass(classId)));
}

void CharacterPage::chooseEquipment()
{
    if (!loaded())
        return;
    PickerDialog picker(&form_);
    setUpPicker(picker, tr("装備"), PickerMode::Equipment);
    if (Prompt::exec(picker) != QDialog::Accepted)
        return;
    const int row = picker.selectedIndex();
    if (row < 0)
        return;
    const auto item = static_cast<std::uint8_t>(row);
    SetCharaEquip(image(), slot(), current(), item);
    equipLabel_->setText(qtText(FuncItem(item)));
}

void CharacterPage::toggleStrongest()
{
    if (!loaded())
        return;
    bool allStrong = true;
    for (int n = 0; n < kFieldCount && allStrong; ++n)
        allStrong = fields_[n]->value() == kCharaStatFields[n].strongest;
    if (!allStrong) {
        // Pending like typed values: nothing is written yet.
        for (int n = 0; n < kFieldCount; ++n)
            fields_[n]->setValue(kCharaStatFields[n].strongest);
        return;
    }
    // Back to the values of the last commit.
    showStats(StatsOf(ReadChara(image(), slot(), current())));
}

void CharacterPage::setLarge(bool large)
{
    if (!loaded())
        return;
    SetCharaSize(image(), slot(), current(), large);
}

} // namespace valgard
