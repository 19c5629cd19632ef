#pragma once

// moc needs none of the project headers and cannot parse the C++20
// standard library behind them: every window header hides them from it.
#ifndef Q_MOC_RUN
#include "vocab/NameKeyboard.h"
#endif

#include <QDialog>

class QLabel;

namespace valgard {

// The name keyboard: 227 keys of the game's characters compose a name of at
// most 8 characters. It always starts empty; after OK the caller reads the
// 16 bytes and the display text from keyboard(). Any close but OK is a cancel.
class NameKeyboardDialog : public QDialog {
    Q_OBJECT
public:
    explicit NameKeyboardDialog(QWidget* parent = nullptr);

    const NameKeyboard& keyboard() const { return keyboard_; }
    QString displayText() const;

    // Left edge of grid column 1..20 and top edge of grid row 1..12: columns
    // 24 apart in blocks of five with 8 more between blocks, rows 32 apart.
    static int keyLeft(int column);
    static int keyTop(int row);
    static constexpr int KeySize = 25;

private:
    void typeKey(const NameKey& key);
    void eraseLast();

    NameKeyboard keyboard_;
    QLabel* nameDisplay_ = nullptr;
};

} // namespace valgard
