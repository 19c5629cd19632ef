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
// be written now. One that is a save can be taken whole ("取り込む"); one
// that is not is shown as such and cannot be chosen.
class RestoreBackupDialog : public QDialog {
    Q_OBJECT
public:
    RestoreBackupDialog(SaveSession& session, FileStore& store, QWidget* parent = nullptr);

    // The backup chosen with "取り込む"; empty when none was.
    QString chosenPath() const { return chosen_; }
    QTreeWidget& list() { return *list_; }

private:
    void selectionChanged();
    void take();

    QTreeWidget* list_ = nullptr;
    QPushButton* take_ = nullptr;
    QString chosen_;
};

} // namespace valgard
