#pragma once

#include "vocab/NameKeyboard.h"

#include <QDialog>

class QLabel;

// The name keyboard: 227 keys of the game's characters compose a name of at
// most 8 characters. It always starts empty; after OK the caller reads the
// 16 bytes and the display text from keyboard(). Any close but OK is a cancel.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    const valgard::NameKeyboard& keyboard() const { return keyboard_; }
    QString displayText() const;

    // Left edge of grid column 1..20 and top edge of grid row 1..12: columns
    // 24 apart in blocks of five with 8 more between blocks, rows 32 apart.
    static int keyLeft(int column);
    static int keyTop(int row);
    static constexpr int KeySize = 25;

private:
    void KeyClick(const valgard::NameKey& key);
    void Button216Click();

    valgard::NameKeyboard keyboard_;
    QLabel* panel1_ = nullptr;
};
