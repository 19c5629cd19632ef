/*
 * Builds the Edit menu into the menu bar and keeps its two actions' texts and enabled states in
 * step with the session. The constructor creates the actions, wires them to the session's undo and
 * redo, and calls refresh once. refresh is the only place the labels change, and it must be called
 * again whenever the session changes.
 */
#include "ui/EditMenu.h"

#include "editor/SaveSession.h"
#include "ui/FieldText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace valgard {

EditMenu::EditMenu(SaveSession& session, QMenuBar& bar, QAction* before) : QObject(&bar), session_(session)
{
    menu_ = new QMenu(tr("編集(&E)"), &bar);
    menu_->setObjectName(QStringLiteral("Edit1"));
    // The bar's entry gets the menu's name too, so both can be found by it.
    menu_->menuAction()->setObjectName(QStringLiteral("Edit1"));
    bar.insertMenu(before, menu_);

    undo_ = menu_->addAction(tr("元に戻す"));
    undo_->setObjectName(QStringLiteral("Undo1"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = menu_->addAction(tr("やり直し"));
    redo_->setObjectName(QStringLiteral("Redo1"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undo_, &QAction::triggered, this, [this] { session_.undo(); });
    connect(redo_, &QAction::triggered, this, [this] { session_.redo(); });
    refresh();
}

void EditMenu::refresh()
{
    const bool loaded = session_.loaded();
    // A value still being typed outranks the history: it names the undo and disables redo.
    const auto pending = loaded ? session_.pendingChange() : std::nullopt;
    const EditStep* next = loaded ? session_.history().nextUndo() : nullptr;
    QString undoLabel;
    if (pending)
        undoLabel = changeName(*pending);
    else if (next)
        undoLabel = changeName(next->subject);
    // An empty label means there is nothing to undo.
    undo_->setEnabled(!undoLabel.isEmpty());
    undo_->setText(undoLabel.isEmpty() ? tr("元に戻す") : tr("元に戻す: ") + undoLabel);

    // A typed value is a new change: it goes before what could be redone.
    const EditStep* again = loaded && !pending ? session_.history().nextRedo() : nullptr;
    redo_->setEnabled(again != nullptr);
    redo_->setText(again ? tr("やり直し: ") + changeName(again->subject) : tr("やり直し"));
}

} // namespace valgard
