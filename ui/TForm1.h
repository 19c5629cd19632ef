#pragma once

#include "model/SaveSession.h"
#include "store/QtFileStore.h"

#include <QMainWindow>

// The main window: owns the open save for the whole run.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    valgard::SaveSession& session() { return session_; }
    void openPath(const QString& path);

private:
    void Open1Click();
    void Save1Click();
    void showOutcome(const valgard::Outcome& outcome);

    valgard::QtFileStore store_;
    valgard::SaveSession session_{store_};
    QAction* save1_ = nullptr;
};
