#include "ui/EditTracker.h"

#include "ui/FieldText.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>

namespace valgard {

namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

EditTracker::EditTracker(MainWindow& window) : QObject(&window), window_(window)
{
    qApp->installEventFilter(this);
}

QMenu* EditTracker::buildMenu(QMenuBar& bar, QAction* before)
{
    auto* menu = new QMenu(tr("編集"), &bar);
    menu->setObjectName(QStringLiteral("Edit1"));
    menu->menuAction()->setObjectName(QStringLiteral("Edit1"));
    bar.insertMenu(before, menu);

    undo_ = menu->addAction(tr("元に戻す"));
    undo_->setObjectName(QStringLiteral("Undo1"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = menu->addAction(tr("やり直し"));
    redo_->setObjectName(QStringLiteral("Redo1"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undo_, &QAction::triggered, this, &EditTracker::undo);
    connect(redo_, &QAction::triggered, this, &EditTracker::redo);
    // The texts name the next step, as of the moment the menu opens.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        record();
        refresh();
    });
    refresh();
    return menu;
}

bool EditTracker::eventFilter(QObject*, QEvent* event)
{
    if (busy_)
        return false;
    // A shortcut is looked up before its key press is delivered: the menu
    // must know by then what can be undone.
    if (event->type() == QEvent::ShortcutOverride) {
        record();
        refresh();
        return false;
    }
    if (!IsUserInput(event->type()))
        return false;
    // What the last action changed is complete before the next one begins.
    record();
    if (!queued_) {
        queued_ = true;
        QTimer::singleShot(0, this, [this] {
            queued_ = false;
            record();
            refresh();
        });
    }
    return false;
}

void EditTracker::fileOpened()
{
    recorder_.reset(window_.session().workingImage());
    refresh();
}

EditPlace EditTracker::placeOf(const ChangeDescription& change) const
{
    EditPlace place;
    place.slot = change.slot.value_or(window_.session().slotIndex());
    place.page = change.page.value_or(window_.activePage());
    place.character = change.character;
    place.unit = change.unit;
    if (!place.unit && place.page.value() == 1)
        place.unit = window_.session().unitForm().unit();
    return place;
}

void EditTracker::record(const std::optional<ChangeSubject>& subject)
{
    SaveSession& session = window_.session();
    if (!session.loaded())
        return;
    const SaveImage& image = session.workingImage();
    const SaveImage& last = recorder_.lastImage();
    if (last.size() != image.size() || last == image)
        return;
    const ChangeDescription change = DescribeChange(last, image);
    if (!change.byUser) {
        recorder_.absorb(image);
        return;
    }
    // The history keeps the step's name as worded now: the interface's
    // language is chosen once, at start.
    recorder_.record(changeName(subject.value_or(change.subject)).toStdString(), placeOf(change), image);
}

void EditTracker::commitPending()
{
    SaveSession& session = window_.session();
    if (!session.loaded())
        return;
    record();
    session.commitPages();
    record();
}

void EditTracker::fileSaved()
{
    recorder_.saved(window_.session().workingImage());
    refresh();
}

void EditTracker::absorb()
{
    recorder_.absorb(window_.session().workingImage());
    refresh();
}

ChangeDescription EditTracker::pendingChange()
{
    SaveSession& session = window_.session();
    if (!session.loaded())
        return {};
    // The commit into the working image and back: the pages only write there.
    SaveImage& image = session.workingImage();
    const SaveImage kept = image;
    busy_ = true;
    session.commitPages();
    busy_ = false;
    // Most of the time nothing is typed: equal images describe no change,
    // and comparing them byte for byte is far cheaper than field by field.
    if (image == kept)
        return {};
    ChangeDescription change = DescribeChange(kept, image);
    image = kept;
    return change;
}

bool EditTracker::hasUnsavedChanges()
{
    if (!window_.session().loaded())
        return false;
    record();
    return !history().isClean() || pendingChange().byUser;
}

void EditTracker::refresh()
{
    if (!undo_)
        return;
    const bool loaded = window_.session().loaded();
    const ChangeDescription pending = loaded ? pendingChange() : ChangeDescription{};
    const EditStep* next = history().nextUndo();
    QString undoLabel;
    if (pending.byUser)
        undoLabel = changeName(pending.subject);
    else if (loaded && next)
        undoLabel = QString::fromStdString(next->label);
    undo_->setEnabled(!undoLabel.isEmpty());
    undo_->setText(undoLabel.isEmpty() ? tr("元に戻す") : tr("元に戻す: ") + undoLabel);

    // A typed value is a new change: it goes before what could be redone.
    const EditStep* again = loaded && !pending.byUser ? history().nextRedo() : nullptr;
    redo_->setEnabled(again != nullptr);
    redo_->setText(again ? tr("やり直し: ") + QString::fromStdString(again->label)
                         : tr("やり直し"));

    window_.setWindowModified(loaded && (!history().isClean() || pending.byUser));
}

void EditTracker::follow(const EditPlace& place)
{
    SaveSession& session = window_.session();
    if (place.slot != session.slotIndex())
        window_.selectSlot(place.slot);
    if (window_.activePage() != place.page)
        window_.pageControl().setCurrentIndex(place.page.value());
    if (place.character) {
        window_.setRosterIndex(*place.character);
        QListWidget& roster = window_.rosterList();
        const QSignalBlocker block(&roster);
        roster.setCurrentRow(place.character->value());
        roster.scrollToItem(roster.currentItem());
    }
    // The unit page shows the form's unit at the redraw after the step.
    if (place.unit)
        session.unitForm().setUnit(*place.unit);
    // A commit on the way (the slot left) is taken in, as it is no step.
    record();
}

void EditTracker::undo() { step(false); }

void EditTracker::redo() { step(true); }

void EditTracker::step(bool forward)
{
    if (!window_.session().loaded())
        return;
    commitPending();
    const EditStep* next = forward ? history().nextRedo() : history().nextUndo();
    if (!next) {
        refresh();
        return;
    }
    // Where the change was made first, so that no commit on the way lands
    // on the restored bytes; then the bytes, then every field from them.
    follow(next->place);
    SaveImage& image = window_.session().workingImage();
    if (forward)
        recorder_.redo(image);
    else
        recorder_.undo(image);
    window_.session().decodeSlot();
    refresh();
}

} // namespace valgard
