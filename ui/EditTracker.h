#pragma once

// Qt first: moc cannot parse the standard <compare> (BoundedIndex.h) when
// it comes before the Qt headers have set up their definitions.
#include <QObject>
#include <QString>

#include "model/EditDescription.h"
#include "model/EditRecorder.h"

#include <optional>

class QAction;
class QMenu;
class QMenuBar;
namespace valgard {

class MainWindow;

// The undo history of the open file and the "編集" menu.
//
// Every change of the working image is recorded as one step when the user
// action that made it is over: at the start of the next input event and
// right after the event loop has finished the action's event. A step takes
// its name and place from the fields it touches; a commit that only wrote
// back a stored value the way the editor showed it is no step.
//
// The window is modified while the history is away from the saved state or
// a field holds a typed value that differs from the stored one.
class EditTracker : public QObject {
    Q_OBJECT
public:
    explicit EditTracker(MainWindow& window);

    // The "編集" menu with "元に戻す" and "やり直し", put before `before`.
    QMenu* buildMenu(QMenuBar& bar, QAction* before);

    // A file was read: a new, clean history.
    void fileOpened();
    // Records what changed since the last step, if it is the user's; a
    // subject names the step instead of its fields (a page put back).
    void record(const std::optional<ChangeSubject>& subject = std::nullopt);
    // Commits the typed values as a step of their own, as any commit point does.
    void commitPending();
    // The working image was written to the file: that is the saved state.
    void fileSaved();
    // Takes in changes that are not the user's (the checksums of a failed save).
    void absorb();

    bool hasUnsavedChanges();
    void undo();
    void redo();
    // The menu texts, what can be done and the window's modified mark.
    void refresh();

    const EditHistory& history() const { return recorder_.history(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a commit now would change, without keeping it.
    ChangeDescription pendingChange();
    EditPlace placeOf(const ChangeDescription& change) const;
    // Shows the slot, page, character and unit of a step.
    void follow(const EditPlace& place);
    // Undoes (forward false) or redoes the next step and shows it.
    void step(bool forward);

    MainWindow& window_;
    EditRecorder recorder_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    bool queued_ = false;
    bool busy_ = false;
};

} // namespace valgard
