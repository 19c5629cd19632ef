#pragma once

// Qt first: moc cannot parse the standard <compare> (BoundedIndex.h) when
// it comes before the Qt headers have set up their definitions.
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

namespace valgard {

class SaveSession;

// The "編集" menu: "元に戻す" and "やり直し", named after the step each
// would apply, as the session's history says. It holds no history of its
// own: the window has it redraw when the session announces a change.
class EditMenu : public QObject {
    Q_OBJECT
public:
    // Builds the menu into bar before `before` (nullptr: at the end).
    EditMenu(SaveSession& session, QMenuBar& bar, QAction* before);

    QMenu* menu() const { return menu_; }
    // The texts and what can be done, from the session's history.
    void refresh();

private:
    SaveSession& session_;
    QMenu* menu_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};

} // namespace valgard
