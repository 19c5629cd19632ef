#pragma once

// Qt first: moc cannot parse the standard <compare> (BoundedIndex.h) when
// it comes before the Qt headers have set up their definitions.
#include <QWidget>

class QListWidget;
class QListWidgetItem;

namespace valgard {

class SaveSession;

// "履歴": the undo history of the open file as a list, the state as opened
// first and the newest step at the bottom, each step named as the 編集 menu
// names it. The row of the current state is selected; steps that were
// undone (and can be redone) are in italics; the state that equals the file
// on disk carries "（保存済み）". A typed value not yet committed is a row of
// its own after the current state, and the undone steps it will replace
// cannot be chosen, as the menu's redo cannot.
//
// Clicking a row (or Enter on it) walks the history there. The view holds no
// history of its own: it observes the session and redraws when told, and
// only while it is shown.
class HistoryView : public QWidget {
    Q_OBJECT
public:
    // Observes session until destroyed: destroy it before the session.
    explicit HistoryView(SaveSession& session, QWidget* parent = nullptr);
    ~HistoryView() override;

    // Reads the history again; does nothing while hidden.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void jump(QListWidgetItem* item);

    SaveSession& session_;
    QListWidget* list_ = nullptr;
    int observer_ = -1;
};

} // namespace valgard
