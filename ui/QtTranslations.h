#pragma once

namespace valgard {

// Qt's own texts (the open dialog's labels and buttons, the context menu of
// a text field) in Japanese, like the rest of the editor. They come from
// the catalogue Qt installs in its translations folder; without it Qt's
// English texts stay.
class QtTranslations {
public:
    // Loads Japanese into the application; call once after QApplication.
    // False when the catalogue is not installed.
    static bool install();
};

} // namespace valgard
