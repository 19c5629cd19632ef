#pragma once

#include <QDialog>

// The about box ("バージョン情報"): the program's name, version and dates and
// its authors. Created for one showing and destroyed when closed.
class TInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TInfoForm(QWidget* parent = nullptr);
};
