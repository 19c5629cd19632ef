#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QWidget;

namespace valgard {

// The one-line hint in the main window's status bar. The control under the
// mouse decides: a control with a hint shows it, a control that clears
// (MouseMove1: the window, the page frames, the group boxes, the stock list)
// empties the line, and any other control (labels, numeric fields, check
// boxes) leaves it as it is, so moving from a button onto a label keeps the
// button's hint.
//
// The control under the mouse is the nearest widget, from the one the move
// is delivered to upwards, with an objectName of its own: the inner parts of
// a compound control (a list's viewport, a grid's header, a tab widget's
// bar, all unnamed or named "qt_...") count as the control itself. Every
// control of the window therefore carries its name.
class StatusHints : public QObject {
    Q_OBJECT
public:
    using HintFunction = std::function<QString()>;

    // Shows the hints of the controls inside window in label.
    StatusHints(QWidget& window, QLabel& label);

    void setHint(QWidget* control, const QString& hint);
    // A hint that depends on the state at the moment of the move.
    void setHint(QWidget* control, HintFunction hint);
    void setClearsHint(QWidget* control);

    QString text() const;
    // Every registered hint as it reads at this moment, in no set order (the
    // checks that each one fits its line).
    QStringList hintTexts() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mouseMovedOver(QWidget* target);

    QWidget& window_;
    QLabel& label_;
    QHash<const QWidget*, HintFunction> hints_;
};

} // namespace valgard
