// The editor in English: its own texts come from the compiled-in
// translation, catalogue texts stay as the catalogues give them, and the
// language choice is kept in the settings file for the next start.
#include <QObject>

#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "ui/AppFont.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MainWindow.h"
#include "ui/NumberField.h"
#include "vocab/VocabTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace valgard;
using namespace valgard::test;
using Language = InterfaceLanguage::Language;

// initTestCase runs before the first init, so the English translation is in place before any
// window is built, and each test then gets a fresh window.
class EnglishInterfaceTest : public QObject, public MainWindowHarness {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The test case fails at once if the translation cannot be installed, since every later
        // check reads English texts.
        QVERIFY(InterfaceLanguage::install(Language::English));
        AppFont::install();
    }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void countsTakeTheirPluralForm()
    {
        // One field is "field", not "1 fields".
        const struct {
            const char* context;
            const char* source;
            const char* one;
            const char* two;
        } counts[] = {
            {"valgard::CompareView", "違い %n 項目", "1 field differs", "2 fields differ"},
            {"valgard::FileWatch", "ファイルが更新されたため再読み込みしました（変更 %n 項目）",
             "Reloaded after a change on disk (1 field)", "Reloaded after a change on disk (2 fields)"},
            {"valgard::RestoreBackupDialog", "%n 項目", "1 field", "2 fields"},
        };
        for (const auto& c : counts) {
            // Passing n to translate makes Qt pick the plural form, so 1 gives the singular and 2
            // the plural.
            QCOMPARE(QCoreApplication::translate(c.context, c.source, nullptr, 1), QString::fromUtf8(c.one));
            QCOMPARE(QCoreApplication::translate(c.context, c.source, nullptr, 2), QString::fromUtf8(c.two));
        }
    }

    void mainCaptionsAreEnglish()
    {
        QVERIFY2(w().windowTitle().contains(QStringLiteral("Valgard Save Editor")), qPrintable(w().windowTitle()));
        const struct {
            const char* name;
            const char* text;
        } items[] = {
            {"File1", "&File"},         {"Open1", "Open"},   {"Save1", "Save"},
            {"Exit1", "Exit"},         {"N2", "&Slot"},      {"N11", "Slot 1"},
            {"N3", "&Options"},         {"N4", "Make a backup file"},
            {"N5", "Double-click to choose"}, {"About1", "About"}, {"Language1", "Language"},
        };
        // Each action is found by object name; a missing one fails with its name.
        for (const auto& item : items) {
            QAction* action = actionNamed(w(), item.name);
            QVERIFY2(action, item.name);
            QCOMPARE(action->text(), QString::fromUtf8(item.text));
        }
        // The page captions are read after a save is open.
        openImage(SaveFiles::image({0}));
        auto* tabs = child<QTabWidget>(w(), QStringLiteral("PageControl1"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Characters"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Units"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Campaign"));
        QCOMPARE(child<QAbstractButton>(w(), QStringLiteral("Button6"))->text(), QStringLiteral("Revert"));
        QCOMPARE(child<QAbstractButton>(w(), QStringLiteral("ButtonUnit2"))->text(), QStringLiteral("Check"));
        // The blank entry is the one catalogue text in the interface's language.
        auto* roster = child<QListWidget>(w(), QStringLiteral("ListBoxChara"));
        // The roster's blank entry reads "(empty)", and no entry still reads the Japanese form.
        QVERIFY(!roster->findItems(QStringLiteral("(empty)"), Qt::MatchExactly).isEmpty());
        QVERIFY(roster->findItems(QString::fromUtf8("（空白）"), Qt::MatchExactly).isEmpty());
    }

    // Every caption of every page, the menus and the item grid's header:
    // nothing Japanese is left but the catalogue texts the save shows.
    void noJapaneseLeftButCatalogueTexts()
    {
        openImage(SaveFiles::image({0}));
        // The texts allowed to stay Japanese: the blank and no-fixed-character texts, plus
        // whatever the roster lists from the save.
        QStringList catalogueShown{qtText(BlankText), qtText(NoFixedCharaText)};
        auto* roster = child<QListWidget>(w(), QStringLiteral("ListBoxChara"));
        for (int i = 0; i < roster->count(); ++i)
            catalogueShown << roster->item(i)->text();
        // Labels that show a catalogue entry or the leader's name.
        const QStringList valueLabels{"Label1", "Label2", "Label21", "Label22", "Label33"};

        QStringList left;
        // Each Japanese text outside the allowed ones is recorded as "objectName: text", so the
        // failure message shows where it was found.
        const auto look = [&](const QObject* owner, const QString& s) {
            if (looksJapanese(s) && !catalogueShown.contains(s))
                left << owner->objectName() + QStringLiteral(": ") + s;
        };
        for (const QAbstractButton* b : w().findChildren<QAbstractButton*>())
            look(b, b->text());
        // The value labels are skipped because they show catalogue entries or the leader's name,
        // which the save decides.
        for (const QLabel* l : w().findChildren<QLabel*>())
            if (!valueLabels.contains(l->objectName()))
                look(l, l->text());
        for (const QGroupBox* g : w().findChildren<QGroupBox*>())
            look(g, g->title());
        // The Japanese language entry is exempt; its menu name, as the settings test shows, is
        // 日本語.
        for (const QAction* a : w().findChildren<QAction*>())
            if (a->objectName() != QStringLiteral("LanguageJapanese"))
                look(a, a->text());
        for (const QTabWidget* t : w().findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                look(t, t->tabText(i));
        // Each header item is used without a null check, so every column of every table is taken
        // to have a header item.
        for (const QTableWidget* t : w().findChildren<QTableWidget*>())
            for (int c = 0; c < t->columnCount(); ++c)
                look(t, t->horizontalHeaderItem(c)->text());
        // All leftovers are reported together, one per line.
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
    }

    // A save with a wrong checksum puts its notice in the status bar; every
    // hint of every page still reads whole beside it.
    void everyHintFitsBesideTheChecksumNotice()
    {
        // Any entry in the returned list fails the test and is printed one per line.
        const QStringList cut = hintsCutShortBesideTheNotice();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void boxesSpeakEnglish()
    {
        // An empty answer to the open dialog opens nothing, so the editor warns.
        prompts().answerOpenFile(QString());
        w().openWithDialog();
        QCOMPARE(prompts().warnings(), QStringList{QStringLiteral("That file cannot be opened")});
        // Both the warning's text and its box's caption must be English.
        QCOMPARE(prompts().shown().last().caption, QStringLiteral("Warning"));
    }

    // The undo steps and the slot lists are worded by the window from what
    // the model reports.
    void undoStepsAndSlotListsReadInEnglish()
    {
        SaveImage image = SaveFiles::image({0, 1, 2});
        // One byte of slots 1 and 3 (indices 0 and 2) is raised without updating the checksums, so
        // those two slots fail their checks and slot 2 passes.
        for (const int s : {0, 2})
            image.setU8(SlotIndex(s), 2729, static_cast<std::uint8_t>(image.u8(SlotIndex(s), 2729) + 1));
        openImage(image);
        QCOMPARE(child<QLabel>(w(), QStringLiteral("ChecksumNotice"))->text(), QStringLiteral("Slot 1, 3: checksum wrong"));

        QAction* undo = actionNamed(w(), "Undo1");
        // Lv is the first field of the characters page; 77 differs from the fixture's value, so
        // one undo step is recorded.
        retype(child<NumberField>(w().tabSheet(PageIndex(0)), QStringLiteral("ExEditChara1")), QStringLiteral("77"));
        // QTRY_COMPARE retries until the text matches or the timeout passes, since the undo
        // caption may change only after events are processed.
        QTRY_COMPARE(undo->text(), QStringLiteral("Undo: change of Lv"));
        // Button6 is the Revert button checked in mainCaptionsAreEnglish, and reverting becomes an
        // undo step of its own.
        click(child<QAbstractButton>(w(), QStringLiteral("Button6")));
        QTRY_COMPARE(undo->text(), QStringLiteral("Undo: Revert"));
    }

    // English words are longer than the Japanese the pages were laid out
    // for: every radio and check box still shows its whole caption inside
    // its group's width.
    void radioAndCheckCaptionsFit()
    {
        openImage(SaveFiles::image({0}));
        showWindow();
        QStringList clipped;
        for (const PageIndex page : PageIndex::all()) {
            // Each page is made current before its buttons are measured.
            w().pageControl().setCurrentIndex(page.value());
            for (QAbstractButton* b : w().tabSheet(page).findChildren<QAbstractButton*>()) {
                if (!qobject_cast<QRadioButton*>(b) && !qobject_cast<QCheckBox*>(b))
                    continue;
                // The parent's contents rectangle and the button's geometry are both in the
                // parent's coordinates, so their edges compare directly.
                const QRect room = b->parentWidget()->contentsRect();
                const bool inside = b->x() >= room.left() && b->geometry().right() <= room.right();
                // A button is reported if its caption does not fit or its left or right edge lies
                // outside its group.
                if (!captionFits(*b) || !inside)
                    clipped << b->objectName() + QStringLiteral(" ") + b->text();
            }
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

    void languageChoiceIsKeptForTheNextStart()
    {
        QAction* japanese = actionNamed(w(), "LanguageJapanese");
        QAction* english = actionNamed(w(), "LanguageEnglish");
        QVERIFY(japanese && english);
        // English is checked because it is the language installed for this run.
        QVERIFY(english->isChecked());
        // Choosing Japanese writes "ja" under Option/Language in the test folder's settings.ini
        // and shows one information box.
        japanese->trigger();
        QVERIFY(japanese->isChecked() && !english->isChecked());
        QCOMPARE(QSettings(path("settings.ini"), QSettings::IniFormat).value("Option/Language").toString(),
                 QStringLiteral("ja"));
        QCOMPARE(prompts().shown().size(), 1);
        QCOMPARE(prompts().shown().first().text, QStringLiteral("The language changes at the next start"));
        QCOMPARE(prompts().shown().first().caption, QStringLiteral("Information"));
        // Back to the language in use: nothing to wait for.
        english->trigger();
        QCOMPARE(QSettings(path("settings.ini"), QSettings::IniFormat).value("Option/Language").toString(),
                 QStringLiteral("en"));
        QCOMPARE(prompts().shown().size(), 1);
    }

    // The setting, by code or by the menu's name, wins over the system's
    // language (whose rules vocab/ tests); a value it does not know leaves
    // the system's.
    void settingOrSystemLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("expected");
        // The enum is stored as int so the data column can hold it.
        const int en = int(Language::English);
        const int ja = int(Language::Japanese);
        QTest::newRow("German system") << "de_DE.UTF-8" << "" << en;
        QTest::newRow("Japanese system") << "ja_JP.UTF-8" << "" << ja;
        QTest::newRow("code wins") << "de_DE.UTF-8" << "ja" << ja;
        QTest::newRow("menu name English") << "ja_JP.UTF-8" << "English" << en;
        QTest::newRow("menu name Japanese") << "de_DE.UTF-8" << QString::fromUtf8("日本語") << ja;
        // "fr" is no setting the chooser knows, so the Japanese system language is used.
        QTest::newRow("unknown setting") << "ja_JP.UTF-8" << "fr" << ja;
    }

    void settingOrSystemLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, setting);
        QFETCH(int, expected);
        // All four locale variables are cleared so that only the LANG set below decides the system
        // language.
        const char* variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
        QList<QByteArray> saved;
        for (const char* variable : variables) {
            saved << qgetenv(variable);
            qunsetenv(variable);
        }
        qputenv("LANG", lang.toUtf8());
        const Language chosen = InterfaceLanguage::choose(setting);
        // The saved values are put back before QCOMPARE, which returns on failure and would
        // otherwise leave the environment changed for later rows.
        for (int i = 0; i < 4; ++i) {
            // qgetenv returns a null array for an unset variable, so unset variables stay unset
            // and empty ones come back empty.
            if (saved[i].isNull())
                qunsetenv(variables[i]);
            else
                qputenv(variables[i], saved[i]);
        }
        QCOMPARE(int(chosen), expected);
    }
};

QTEST_MAIN(EnglishInterfaceTest)
#include "EnglishInterfaceTest.moc"
