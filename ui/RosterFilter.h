#pragma once

#include <QObject>

class QLineEdit;
class QListWidget;
class QWidget;

namespace valgard {

class SaveSession;

// The search field above the roster list ("絞り込み"): lists only the
// characters whose name or class contains what is typed (see
// MatchesSearch). It hides rows and never removes them, so row k stays
// roster index k for everything that reads the list; the current character
// keeps its row, and is selected again whenever it is listed.
class RosterFilter : public QObject {
    Q_OBJECT
public:
    RosterFilter(SaveSession& session, QListWidget& roster, QWidget& parent);

    QLineEdit& field() { return *field_; }
    // Hides and shows the rows for the text in the field, as the roster
    // stands now: after every change of the save.
    void apply();

protected:
    // Escape clears the field; Down and Enter go on to the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SaveSession& session_;
    QListWidget& roster_;
    QLineEdit* field_ = nullptr;
};

} // namespace valgard
