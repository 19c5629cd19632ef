#pragma once

#include <QDialog>

#ifndef Q_MOC_RUN
#include "editor/SaveSession.h"
#endif

class QPushButton;
class QTreeWidget;

namespace valgard {

// "バックアップから復元…": the open file's backups FILE.bakN, newest first,
// each with its time and how many fields differ from the save as it would
// be written now. One that is a save can be taken whole ("取り込む") or
// opened in the compare window ("比較"); one that is not is shown as such
// and cannot be chosen.
class RestoreBackupDialog : public QDialog {
    Q_OBJECT
public:
    RestoreBackupDialog(SaveSession& session, FileStore& store, QWidget* parent = nullptr);

    // The backup chosen with "取り込む" or "比較"; empty when none was.
    QString chosenPath() const { return chosen_; }
    // The backup was chosen to be compared, not taken.
    bool compareChosen() const { return compare_; }
    QTreeWidget& list() { return *list_; }

private:
    void selectionChanged();
    void choose(bool compare);

    QTreeWidget* list_ = nullptr;
    QPushButton* take_ = nullptr;
    QPushButton* compareButton_ = nullptr;
    QString chosen_;
    bool compare_ = false;
};

} // namespace valgard
