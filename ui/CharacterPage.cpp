#include "ui/CharacterPage.h"

#include "editor/SaveSession.h"
#include "model/CharaFields.h"
#include "ui/Controls.h"
#include "ui/Prompt.h"
#include "ui/StatusHints.h"
#include "ui/NumberField.h"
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

#include <utility>

namespace valgard {

namespace {

static_assert(CharacterPage::kFieldCount == CharacterForm::kFieldCount);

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

CharacterPage::CharacterPage(const PageContext& context, QWidget& page)
    : QObject(&page), context_(context), page_(page)
{
    buildControls();
    layout_.addRest(page_);
    registerHints();
    // A typed value goes into the form at once; the form holds it until the commit.
    for (int n = 0; n < kFieldCount; ++n)
        connect(fields_[n], &NumberField::changed, this, [this, n] {
            form().setStat(n, fields_[n]->value());
            context_.session.pendingChanged();
        });

    QListWidget& roster = context_.roster;
    // The press reaches the viewport before the list moves its selection.
    roster.viewport()->installEventFilter(this);
    connect(&roster, &QListWidget::currentRowChanged, this, &CharacterPage::onRosterRowChanged);
}

void CharacterPage::buildControls()
{
    QWidget* p = &page_;

    presenceBox_ = makeControl<QCheckBox>(p, "CheckBoxChara", tr("存在"), {kLeft, 10, 50, 20});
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

void CharacterPage::layOut(QPoint shift, QSize room) { layout_.apply(shift, room); }

void CharacterPage::registerHints()
{
    StatusHints& hints = context_.hints;
    hints.setHint(nameButton_, tr("キャラクタの名前を変更"));
    hints.setHint(fixedButton_, tr("固定キャラクタの設定"));
    hints.setHint(classButton_, tr("クラスを変更"));
    hints.setHint(equipButton_, tr("装備アイテムを変更"));
    hints.setHint(strongestButton_, tr("Lv,HP,Str,Agi,Int,Cha,Ali,Luk,Cost,Expを最大にする<->戻す"));
}

bool CharacterPage::loaded() const { return context_.session.loaded(); }

CharacterForm& CharacterPage::form() { return context_.session.characterForm(); }

const CharacterForm& CharacterPage::form() const { return std::as_const(context_.session).characterForm(); }

void CharacterPage::showStats()
{
    for (int n = 0; n < kFieldCount; ++n)
        fields_[n]->setValue(form().stat(n));
}

void CharacterPage::showChoices()
{
    const CharaRecord& c = form().record();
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
    showChoices();
    showStats();
}

void CharacterPage::redraw()
{
    if (!loaded())
        return;
    showCharacter();
    // Texts are replaced in place so the selection and the scroll position stay.
    for (auto i : RosterIndex::all())
        showRosterText(i);
}

void CharacterPage::selectCharacter(RosterIndex i)
{
    QListWidget& roster = context_.roster;
    if (roster.currentRow() != i.value()) {
        const QSignalBlocker block(&roster);
        roster.setCurrentRow(i.value());
    }
    if (!loaded()) {
        form().setCurrent(i);
        return;
    }
    // The held values of the character shown until now are committed: a step of their own.
    context_.session.change(std::nullopt, [&] { form().select(i); });
    showCharacter();
}

void CharacterPage::showRosterText(RosterIndex i)
{
    // An unchanged text is not set again: every set lays the list out anew.
    if (QListWidgetItem* item = context_.roster.item(i.value())) {
        const QString text = qtText(form().name(i));
        if (item->text() != text)
            item->setText(text);
    }
}

bool CharacterPage::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == context_.roster.viewport()) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            onRosterPressed();
    }
    return false;
}

void CharacterPage::onRosterPressed()
{
    // A press on the roster commits the character's ten fields only: the
    // held values of the other page wait for their own commit points.
    if (loaded())
        context_.session.change(std::nullopt, [this] { form().commit(); });
}

void CharacterPage::onRosterRowChanged(int row)
{
    // Whatever moved the selection (mouse, arrow keys, another page), the
    // typed values belong to the character shown until now.
    if (const auto index = RosterIndex::tryMake(row))
        selectCharacter(*index);
}

void CharacterPage::onPresenceClicked()
{
    // Only a click or a Space that toggled the box gets here: a release
    // beside it changes nothing, so it cannot rewrite the kind of a fixed
    // character.
    if (!loaded())
        return;
    const bool present = presenceBox_->isChecked();
    context_.session.change(ChangeSubject::ofChara("kind"), [&] { form().setPresent(present); });
    showRosterText(form().shown());
    // The fixed identity is gone either way; the typed values stay pending.
    showChoices();
}

void CharacterPage::setUpPicker(PickerDialog& picker, const QString& caption, PickerMode mode) const
{
    picker.setWindowTitle(caption);
    picker.setMode(mode);
    picker.setDoubleClickCloses(context_.doubleClickCloses());
}

void CharacterPage::chooseName()
{
    if (!loaded())
        return;
    PickerDialog picker(&context_.window);
    setUpPicker(picker, tr("名前"), PickerMode::Name);
    picker.presetName(form().record().nameCode);
    if (Prompt::exec(picker) != QDialog::Accepted)
        return;
    // The picker opens at the current name; with the selection taken away
    // (Ctrl+click) OK gives NoNameCode, shown as "（空白）".
    const std::uint16_t code = picker.chosenName();
    context_.session.change(ChangeSubject::ofChara("name"), [&] { form().setName(code); });
    showChoices();
    showRosterText(form().shown());
}

void CharacterPage::chooseFixedCharacter()
{
    if (!loaded())
        return;
    PickerDialog picker(&context_.window);
    setUpPicker(picker, tr("固定キャラクタ"), PickerMode::FixedChara);
    picker.presetFixedCharacter(form().record().kind);
    if (Prompt::exec(picker) != QDialog::Accepted)
        return;
    // Without a selection the kind becomes the class byte: the way back from
    // a fixed character to an ordinary one.
    const int row = picker.selectedIndex();
    context_.session.change(ChangeSubject::ofChara("kind"),
                            [&] { form().setFixedCharacter(row >= 0 ? std::optional<int>(row) : std::nullopt); });
    showChoices();
}

void CharacterPage::chooseClass()
{
    if (!loaded())
        return;
    PickerDialog picker(&context_.window);
    setUpPicker(picker, tr("クラス"), PickerMode::Class);
    picker.presetClass(form().record().classId);
    if (Prompt::exec(picker) != QDialog::Accepted)
        return;
    const int row = picker.selectedIndex();
    if (row < 0)
        return;
    context_.session.change(ChangeSubject::ofChara("class"),
                            [&] { form().setClass(static_cast<std::uint8_t>(row + 1)); });
    showChoices();
}

void CharacterPage::chooseEquipment()
{
    if (!loaded())
        return;
    PickerDialog picker(&context_.window);
    setUpPicker(picker, tr("装備"), PickerMode::Equipment);
    picker.presetEquipment(form().record().equip);
    if (Prompt::exec(picker) != QDialog::Accepted)
        return;
    const int row = picker.selectedIndex();
    if (row < 0)
        return;
    context_.session.change(ChangeSubject::ofChara("equip"),
                            [&] { form().setEquipment(static_cast<std::uint8_t>(row)); });
    showChoices();
}

void CharacterPage::toggleStrongest()
{
    if (!loaded())
        return;
    form().toggleStrongest();
    showStats();
    context_.session.pendingChanged();
}

void CharacterPage::setLarge(bool large)
{
    if (loaded())
        context_.session.change(ChangeSubject::ofFlag(ChangeSubject::Flag::Size), [&] { form().setLarge(large); });
}

} // namespace valgard
