#pragma once

#include <QIcon>

namespace valgard {

// Who the editor is to the desktop: the program's name, the id of its
// launcher entry (which names the installed .desktop file, the metainfo and
// the icon) and its icon.
class AppIdentity {
public:
    static constexpr const char* kApplicationName = "valgard-editor";
    static constexpr const char* kDesktopId = VALGARD_APP_ID;

    // Every rendered size of the icon up to 64 pixels, compiled in as pixels.
    static QIcon icon();
    // Sets the application name, the desktop file name and the window icon.
    static void install();
};

} // namespace valgard
