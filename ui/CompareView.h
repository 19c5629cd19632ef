#pragma once

// Qt first: moc cannot parse the project's C++20 headers.
#include <QString>
#include <QWidget>

#ifndef Q_MOC_RUN
#include "editor/SaveSession.h"
#endif

#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace valgard {

// "他のファイルと比較…": the differences between the open save, as a save
// would write it now, and another save file, field by field with both
// values and the field names of the command line's diff. The selected slot
// is compared, or all three on request. Selected differences are taken into
// the open save with "この値を使う", as one undoable step.
//
// The window observes the session: every edit, undo, slot change or reload
// compares again, so taken values leave the list. Hidden, it compares
// nothing until it is shown. Checksums are no rows: a save computes them.
class CompareView : public QWidget {
    Q_OBJECT
public:
    CompareView(SaveSession& session, FileStore& store, QWidget* parent = nullptr);
    ~CompareView() override;

    // Reads path as the save to compare with. A file that is no save file
    // is said through Prompt and nothing changes; false then.
    bool compareWith(const QString& path);
    QString otherPath() const { return otherPath_; }

    // Compares again; does nothing while hidden.
    void refresh();
    // Takes the selected differences into the open save.
    void takeSelected();

    QTreeWidget& list() { return *list_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addRows(const SlotDifference& slot);
    void selectionChanged();

    SaveSession& session_;
    FileStore& store_;
    int observer_ = -1;
    std::optional<SaveImage> other_;
    QString otherPath_;
    bool otherHasNoSave_ = false;
    bool stale_ = true;
    // The field of each row, by the row's index.
    std::vector<PlacedField> rows_;

    QLabel* files_ = nullptr;
    QLabel* notice_ = nullptr;
    QCheckBox* allSlots_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* take_ = nullptr;
};

} // namespace valgard
