#pragma once

#include <functional>

class QListWidget;
class QWidget;

namespace valgard {

class SaveSession;
class StatusHints;

// What a page of the main window works with: the session (with the page's
// form), the roster list shared by the first two pages, the hint registry,
// the window its dialogs and boxes belong to, and the option that lets a
// double-click confirm a picker.
struct PageContext {
    SaveSession& session;
    QListWidget& roster;
    StatusHints& hints;
    QWidget& window;
    std::function<bool()> doubleClickCloses;
};

} // namespace valgard
