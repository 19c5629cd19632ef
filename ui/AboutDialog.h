#pragma once

#include <QDialog>

namespace valgard {

// The about box ("バージョン情報"): the program's name, version and dates and
// its authors. Created for one showing and destroyed when closed.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace valgard
