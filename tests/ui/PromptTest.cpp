// The modal seam without a handler: the real boxes and dialogs, answered by
// a timer that finds the modal window and clicks in it.
#include <QTest>

#include "ui/MessageText.h"
#include "ui/AppFont.h"
#include "ui/Prompt.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace valgard;

namespace {

// Runs answer on the modal window as soon as it is up.
void whenModal(std::function<void(QWidget&)> answer)
{
    // The timer is created before the prompt call, which then blocks in its own event loop; the
    // timer keeps firing inside that loop every 10 ms until a modal window is up. deleteLater
    // frees it once it has answered.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        // Between showing and the first paint there may be no modal widget, or a hidden one, so
        // this tick is skipped and the next one tries again.
        if (!modal || !modal->isVisible())
            return;
        // Stopping before answering means answer runs once, even if the answer spins the event
        // loop and more ticks would otherwise arrive.
        timer->stop();
        timer->deleteLater();
        answer(*modal);
    });
    timer->start();
}

// What the test saw of the box. defaultButton stays empty when the box has no default button.
struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Records the message box and clicks the button with the given text
// (or presses Return for the default when click is empty).
void answerBox(BoxSeen& seen, const QString& click)
{
    whenModal([&seen, click](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        // A modal window that is not a message box is closed, so the blocking call returns and the
        // test fails on its checks instead of hanging.
        if (!box) {
            modal.close();
            return;
        }
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        // An empty click presses Return, which triggers whatever the box marks as default.
        if (click.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        // Only a button whose text matches exactly is clicked; if none matches, the box stays
        // open.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == click)
                QTest::mouseClick(b, Qt::LeftButton);
    });
}

} // namespace

class PromptTest : public QObject {
    Q_OBJECT

private slots:
    // Installs the app font once, before any test slot shows a box or dialog.
    void initTestCase() { AppFont::install(); }

    void warningBox()
    {
        BoxSeen seen;
        // The answer is armed before the call because Prompt::warning does not return until the
        // box is closed.
        answerBox(seen, QStringLiteral("OK"));
        Prompt::warning(nullptr, QStringLiteral("そのファイルは開けません"));
        QCOMPARE(seen.caption, QStringLiteral("警告"));
        QCOMPARE(seen.text, QStringLiteral("そのファイルは開けません"));
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.buttons, QStringList{"OK"});
    }

    void informationBox()
    {
        BoxSeen seen;
        answerBox(seen, QStringLiteral("OK"));
        Prompt::information(nullptr, QStringLiteral("シナリオ進行状況を初期状態にしました"));
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.buttons, QStringList{"OK"});
    }

    void questionBox_data()
    {
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << QStringLiteral("はい") << true;
        QTest::newRow("no") << QStringLiteral("いいえ") << false;
        // The default button is いいえ, so Return gives false just like clicking it.
        QTest::newRow("Return takes the default, no") << QString() << false;
    }

    void questionBox()
    {
        QFETCH(QString, click);
        QFETCH(bool, answer);
        BoxSeen seen;
        answerBox(seen, click);
        const QString text = QString::fromUtf8(msg::kChangedOnDisk);
        QCOMPARE(Prompt::question(nullptr, text), answer);
        QCOMPARE(seen.caption, QStringLiteral("警告"));
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.buttons.size(), 2);
        // The default is the negative answer, so a stray Return keeps the file as it is on disk.
        QCOMPARE(seen.defaultButton, QStringLiteral("いいえ"));
    }

    void openDialogShowsTheFilterAndProposedName_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    void openDialogShowsTheFilterAndProposedName()
    {
        QFETCH(bool, accept);
        // The proposed file is really created, so the dialog has an existing file to preselect.
        QTemporaryDir dir;
        const QString proposed = dir.filePath("a.srm");
        QFile file(proposed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QStringList filters;
        QStringList selected;
        QString name;
        whenModal([&, accept](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            if (!dialog) {
                modal.close();
                return;
            }
            name = dialog->objectName();
            filters = dialog->nameFilters();
            selected = dialog->selectedFiles();
            // Return takes the proposed name, Escape closes without a choice.
            QTest::keyClick(dialog, accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        const QString chosen = Prompt::openFileName(nullptr, proposed, QStringLiteral("SRM"), QStringLiteral("*.srm"));
        QCOMPARE(name, QStringLiteral("OpenDialog1"));
        QCOMPARE(filters, QStringList{QStringLiteral("SRM (*.srm)")});
        // The dialog comes up with the proposed path already selected, which is what Return
        // accepts.
        QCOMPARE(selected, QStringList{proposed});
        // Escape leaves no choice, and openFileName reports that as an empty string.
        QCOMPARE(chosen, accept ? proposed : QString());
    }

    void saveDialogGivesATypedNameTheFilterExtension_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("save") << "*.srm" << "srm";
        QTest::newRow("character document") << "*.json" << "json";
    }

    void saveDialogGivesATypedNameTheFilterExtension()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        QString seen;
        whenModal([&](QWidget& modal) {
            // Only the default suffix is read. The dialog is closed either way, so saveFileName
            // returns.
            if (auto* dialog = qobject_cast<QFileDialog*>(&modal))
                seen = dialog->defaultSuffix();
            modal.close();
        });
        Prompt::saveFileName(nullptr, dir.filePath(QStringLiteral("hero")), QStringLiteral("X"), pattern);
        // The suffix is the pattern without its leading "*.", e.g. "*.json" gives "json".
        QCOMPARE(seen, suffix);
    }

    void execRunsTheDialogModally()
    {
        QDialog dialog;
        whenModal([](QWidget& modal) {
            // Accepting ends the dialog's event loop, so exec returns Accepted.
            if (auto* d = qobject_cast<QDialog*>(&modal))
                d->accept();
        });
        QCOMPARE(Prompt::exec(dialog), int(QDialog::Accepted));
    }

    void handlerAnswersInsteadOfTheRealBox()
    {
        QList<Prompt::Request> asked;
        // With a handler set, no real box is shown. Each request is recorded and answered with yes
        // and a fixed file name.
        Prompt::setHandler([&asked](const Prompt::Request& r) {
            asked << r;
            Prompt::Answer a;
            a.yes = true;
            a.fileName = QStringLiteral("/x.srm");
            return a;
        });
        int dialogsRun = 0;
        // Dialog runs go to their own handler, which counts them and reports acceptance without
        // showing the dialog.
        Prompt::setDialogHandler([&dialogsRun](QDialog&) {
            ++dialogsRun;
            return int(QDialog::Accepted);
        });
        QDialog dialog;
        Prompt::warning(nullptr, QStringLiteral("w"));
        QVERIFY(Prompt::question(nullptr, QStringLiteral("q")));
        QCOMPARE(Prompt::openFileName(nullptr, {}, QStringLiteral("SRM"), QStringLiteral("*.srm")),
                 QStringLiteral("/x.srm"));
        QCOMPARE(Prompt::exec(dialog), int(QDialog::Accepted));
        // The dialog's own result is set to the handler's value too, not only the value exec
        // returns.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Both handlers are cleared before the checks, because a failing QCOMPARE returns early
        // and would otherwise leave them in place.
        Prompt::setHandler({});
        Prompt::setDialogHandler({});

        // Three requests come from warning, question and openFileName; exec goes to the dialog
        // handler and is not counted here.
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked[0].kind, Prompt::Kind::Warning);
        QCOMPARE(asked[0].caption, QStringLiteral("警告"));
        QCOMPARE(asked[1].kind, Prompt::Kind::Question);
        QCOMPARE(asked[2].filterText, QStringLiteral("SRM"));
        QCOMPARE(asked[2].filterPattern, QStringLiteral("*.srm"));
        QCOMPARE(dialogsRun, 1);
    }
};

// QTEST_MAIN creates the QApplication the boxes need and runs each private slot in turn.
QTEST_MAIN(PromptTest)
#include "PromptTest.moc"
