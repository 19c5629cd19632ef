#include "TForm1.h"

#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Valgard セーブデータ改造ツール"));
    auto* file = menuBar()->addMenu(QStringLiteral("ファイル"));
    file->setObjectName(QStringLiteral("File1"));
    auto* open1 = file->addAction(QStringLiteral("開く"), this, &TForm1::Open1Click);
    open1->setObjectName(QStringLiteral("Open1"));
    save1_ = file->addAction(QStringLiteral("保存"), this, &TForm1::Save1Click);
    save1_->setObjectName(QStringLiteral("Save1"));
    save1_->setEnabled(false);
    file->addSeparator();
    file->addAction(QStringLiteral("終了"), this, &QWidget::close)->setObjectName(QStringLiteral("Exit1"));
    setFixedSize(358, 394);
}

void TForm1::openPath(const QString& path)
{
    showOutcome(session_.SRMFileOpen(path.toStdString()));
    save1_->setEnabled(session_.loaded());
}

void TForm1::Open1Click()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("SRM (*.srm)"));
    if (path.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("警告"), QStringLiteral("そのファイルは開けません"));
        return;
    }
    openPath(path);
}

void TForm1::Save1Click()
{
    showOutcome(session_.Save1Click({}));
}

void TForm1::showOutcome(const valgard::Outcome& outcome)
{
    if (!outcome.ok())
        QMessageBox::warning(this, QStringLiteral("警告"), QString::fromStdString(outcome.message()));
}
