// The main window as the user sees it: menu, captions, initial state,
// Japanese text that renders and fits, the status-bar hints, the about box.
// Registered twice: at 100 % and at QT_SCALE_FACTOR=2.
// Qt first: moc cannot parse the standard <compare> when it comes before
// the Qt headers have set up their definitions.
#include <QTest>

#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "ui/AppFont.h"
#include "ui/QtTranslations.h"
#include "ui/StatusHints.h"
#include "ui/MainWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

using namespace valgard;
using namespace valgard::test;

namespace {

// Qt Test checks of how the main window looks and reacts: its menu tree, captions, first state,
// Japanese glyph coverage and fit, status-bar hints, Qt's own dialog text and the about box. The
// class borrows its window, its loading helpers, its prompts() dialog answerer and its text()
// conversion from MainWindowHarness. Qt Test calls initTestCase once, then wraps each test slot in
// init and cleanup, so every slot gets a freshly set-up harness. Fit is judged by comparing
// font-metric widths and heights against widget geometry, and hints by moving the mouse and
// reading statusText(). withoutMnemonic strips every '&' so a caption compares without its
// accelerator marker.
QString withoutMnemonic(QString s) { return s.remove(QLatin1Char('&')); }

} // namespace

// Private inheritance keeps the harness helpers available to the slots without making them part of
// the test object's interface.
class MainWindowLookTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    // Loads a save image built from {0} and only then shows the window, so the rendering and hint
    // checks run against a visible window holding data.
    void showLoaded()
    {
        openImage(SaveFiles::image({0}));
        showWindow();
    }

private slots:
    // Runs once before any init, so the application font is in place before setUp builds each
    // window.
    void initTestCase() { AppFont::install(); }

    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void menuHasTheItemsInOrder()
    {
        // One expected menu entry; shortcuts defaults to empty, which is what listToString gives
        // for an action without shortcuts.
        struct Item {
            const char* name;
            const char* caption; // "-" for a separator
            bool enabled;
            bool checked;
            const char* shortcuts = ""; // portable text, "; " between several
        };
        struct Menu {
            const char* name;
            const char* caption;
            std::vector<Item> items;
        };
        // Order matters: entries are matched by index against the menu bar and each menu, so a
        // reordered, added or removed item fails the count or name check.
        const std::vector<Menu> menus = {
            {"File1", "ファイル(&F)",
             {{"Open1", "開く", true, false, "Ctrl+O"},
              {"Save1", "保存", false, false, "Ctrl+S"},
              {"SaveAs1", "名前を付けて保存…", false, false, "Ctrl+Shift+S"},
              {"Reload1", "再読み込み", false, false, "F5"},
              {"RecentFiles1", "最近使ったファイル", false, false},
              {"RestoreBackup1", "バックアップから復元…", false, false},
              {"CompareFile1", "他のファイルと比較…", false, false},
              {"N1", "-", true, false},
              {"Exit1", "終了", true, false, "Ctrl+Q"}}},
            {"Edit1", "編集(&E)",
             {{"Undo1", "元に戻す", false, false, "Ctrl+Z"},
              {"Redo1", "やり直し", false, false, "Ctrl+Y; Ctrl+Shift+Z"},
              {"CharacterTransferSeparator", "-", true, false},
              {"CopyCharacter1", "キャラクタをコピー", false, false, "Ctrl+C"},
              {"PasteCharacter1", "キャラクタを貼り付け", false, false, "Ctrl+V"},
              {"ExportCharacter1", "キャラクタを書き出す…", false, false},
              {"ImportCharacter1", "キャラクタを読み込む…", false, false}}},
            {"N2", "データ選択(&D)",
             {{"N11", "セーブデータ1", false, false},
              {"N21", "セーブデータ2", false, false},
              {"N31", "セーブデータ3", false, false},
              {"SlotTransferSeparator", "-", true, false},
              {"CopySlot1", "スロットをコピー", false, false},
              {"PasteSlot1", "スロットに貼り付け", false, false},
              {"PasteEmptySlot1", "空きスロット1に貼り付け", false, false},
              {"PasteEmptySlot2", "空きスロット2に貼り付け", false, false},
              {"PasteEmptySlot3", "空きスロット3に貼り付け", false, false},
              {"ClearSlot1", "スロットを消去", false, false}}},
            {"View1", "表示(&V)", {{"BinaryView1", "バイナリ表示", false, false}, {"History1", "履歴", false, false}}},
            {"N3", "オプション(&O)",
             {{"srm1", "srmファイルを自動読込", true, false},
              {"N4", "バックアップファイルを作成", true, false},
              {"N5", "ダブルクリックで決定", true, true},
              {"Language1", "言語", true, false},
              {"N6", "-", true, false},
              {"About1", "バージョン情報", true, false}}},
        };
        const QList<QAction*> bar = w().menuBar()->actions();
        // Comparing the count first guarantees bar[m] below stays in range.
        QCOMPARE(bar.size(), int(menus.size()));
        for (std::size_t m = 0; m < menus.size(); ++m) {
            QCOMPARE(bar[m]->objectName(), QString::fromLatin1(menus[m].name));
            QCOMPARE(bar[m]->text(), text(menus[m].caption));
            const QList<QAction*> actions = bar[m]->menu()->actions();
            QCOMPARE(actions.size(), int(menus[m].items.size()));
            for (qsizetype i = 0; i < actions.size(); ++i) {
                const Item& expected = menus[m].items[i];
                QAction* a = actions[i];
                QCOMPARE(a->objectName(), QString::fromLatin1(expected.name));
                // A separator has no caption of its own, so it is mapped to "-" to match the
                // table's marker.
                QCOMPARE(a->isSeparator() ? QStringLiteral("-") : a->text(), text(expected.caption));
                QCOMPARE(a->isEnabled(), expected.enabled);
                QCOMPARE(a->isChecked(), expected.checked);
                // listToString joins several sequences with "; " in the action's own order, so
                // Redo must list Ctrl+Y before Ctrl+Shift+Z.
                QCOMPARE(QKeySequence::listToString(a->shortcuts()), QString::fromLatin1(expected.shortcuts));
            }
        }
    }

    void optionItemsToggleTheirMarks()
    {
        // Triggering twice flips each mark and flips it back, so the option is left as it was; N5
        // starts checked according to the table.
        for (const char* name : {"srm1", "N4", "N5"}) {
            QAction* a = actionNamed(w(), name);
            const bool before = a->isChecked();
            a->trigger();
            QCOMPARE(a->isChecked(), !before);
            a->trigger();
            QCOMPARE(a->isChecked(), before);
        }
    }

    void initialWindow()
    {
        QCOMPARE(w().windowTitle(), text("Valgard セーブデータ改造ツール"));
        // It opens at its smallest size and can be made larger.
        QCOMPARE(w().minimumSize(), w().size());
        QVERIFY(w().maximumWidth() > w().width() && w().maximumHeight() > w().height());
        QVERIFY(w().acceptDrops());

        QTabWidget& pages = w().pageControl();
        QCOMPARE(pages.objectName(), QStringLiteral("PageControl1"));
        QCOMPARE(pages.count(), 3);
        const char* captions[] = {"キャラクタ", "ユニット", "その他"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pages.tabText(i), text(captions[i]));
            // Page widgets are named TabSheet1 to TabSheet3, hence i + 1.
            QCOMPARE(pages.widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
        }
        QCOMPARE(pages.currentIndex(), 0);

        QListWidget& roster = w().rosterList();
        QCOMPARE(roster.objectName(), QStringLiteral("ListBoxChara"));
        // The roster always holds 100 rows even with nothing loaded, each showing the placeholder
        // text.
        QCOMPARE(roster.count(), 100);
        for (int i = 0; i < roster.count(); ++i)
            QCOMPARE(roster.item(i)->text(), text("（空白）"));
        QCOMPARE(roster.currentRow(), 0);
        QCOMPARE(w().rosterIndex().value(), 0);

        auto* button6 = w().findChild<QPushButton*>("Button6");
        QVERIFY(button6);
        QCOMPARE(button6->text(), text("全て戻す"));
        QVERIFY(w().findChild<QStatusBar*>("StatusBar1"));
        QCOMPARE(w().statusText(), QString());
    }

    void japaneseTextRendersAndFits()
    {
        // On failure the message names the installed family that lacks Japanese coverage.
        QVERIFY2(QFontDatabase::writingSystems(AppFont::family()).contains(QFontDatabase::Japanese),
                 qPrintable(AppFont::family()));
        showLoaded();

        // Gathers the title, every menu caption and every item caption; separators contribute
        // empty text, which has no glyphs to miss.
        QStringList texts{w().windowTitle()};
        for (QAction* menu : w().menuBar()->actions()) {
            texts << menu->text();
            for (QAction* a : menu->menu()->actions())
                texts << a->text();
        }
        for (const QString& t : texts)
            QVERIFY2(missingGlyphs(w().menuBar()->font(), t).isEmpty(), qPrintable(t));

        QTabBar* bar = w().pageControl().tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            QVERIFY2(missingGlyphs(bar->font(), bar->tabText(i)).isEmpty(), qPrintable(bar->tabText(i)));
            // Each tab must be at least as wide as its caption's advance, so no caption is elided.
            QVERIFY(bar->tabRect(i).width() >= bar->fontMetrics().horizontalAdvance(bar->tabText(i)));
        }

        auto* button6 = child<QPushButton>(w(), "Button6");
        QVERIFY(missingGlyphs(button6->font(), button6->text()).isEmpty());
        // Leaves at least 8 px of horizontal and 4 px of vertical slack around the button caption.
        QVERIFY(button6->fontMetrics().horizontalAdvance(button6->text()) + 8 <= button6->width());
        QVERIFY(button6->fontMetrics().height() + 4 <= button6->height());

        QListWidget& roster = w().rosterList();
        const QRect row = roster.visualItemRect(roster.item(0));
        QVERIFY(missingGlyphs(roster.font(), roster.item(0)->text()).isEmpty());
        QVERIFY(row.height() >= roster.fontMetrics().height());
        // The first row must fit twice the placeholder's width, which leaves headroom beyond the
        // text it actually shows.
        QVERIFY(row.width() >= roster.fontMetrics().horizontalAdvance(text("（空白）（空白）")));

        // The longest hint of any page fits the status line.
        const QString longest = text("キャラクタが登録されているか、複数登録されていないかを確認");
        // The button's own hint is swapped for the longest one, and hovering it makes the status
        // line show that text.
        w().hints().setHint(button6, longest);
        QTest::mouseMove(button6, {5, 5});
        QCOMPARE(w().statusText(), longest);
        // Takes the first QLabel inside the status bar as the widget that displays the hint.
        auto* line = child<QStatusBar>(w(), "StatusBar1")->findChild<QLabel*>();
        QVERIFY(missingGlyphs(line->font(), longest).isEmpty());
        // On failure the message gives the label's available width.
        QVERIFY2(line->fontMetrics().horizontalAdvance(longest) <= line->contentsRect().width(),
                 qPrintable(QString::number(line->contentsRect().width())));
        QVERIFY(line->fontMetrics().height() <= line->contentsRect().height());
    }

    // A save with a wrong checksum puts its notice in the status bar; every
    // hint of every page still reads whole beside it.
    void everyHintFitsBesideTheChecksumNotice()
    {
        // The helper returns every hint that gets cut; the failure message lists them one per
        // line.
        const QStringList cut = hintsCutShortBesideTheNotice();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void statusHints()
    {
        showLoaded();
        // Controls as a page adds them: a named label, and a group box that
        // empties the line with a label inside it.
        QWidget& sheet = w().tabSheet(PageIndex(0));
        // Widgets added to an already visible parent stay hidden until shown, hence the explicit
        // show() calls below.
        auto* label = new QLabel(QStringLiteral("Lv"), &sheet);
        label->setObjectName(QStringLiteral("LabelProbe"));
        label->setGeometry(200, 60, 60, 20);
        auto* group = new QGroupBox(QStringLiteral("グループ"), &sheet);
        group->setObjectName(QStringLiteral("GroupBoxProbe"));
        group->setGeometry(150, 150, 150, 100);
        auto* inner = new QLabel(QStringLiteral("HP"), group);
        inner->setObjectName(QStringLiteral("LabelInner"));
        inner->setGeometry(10, 30, 40, 20);
        // Marks the group so hovering its own area clears the line.
        w().hints().setClearsHint(group);
        label->show();
        group->show();
        inner->show();

        auto* button6 = child<QPushButton>(w(), "Button6");
        const QString revertHint = text("現在表示されているページの内容を元に戻す");
        QTest::mouseMove(button6, {10, 10});
        QCOMPARE(w().statusText(), revertHint);
        // Neither the plain label nor the status bar changes the hint, so the button's text stays
        // on the line.
        QTest::mouseMove(label, {5, 5});
        QCOMPARE(w().statusText(), revertHint);
        QTest::mouseMove(child<QStatusBar>(w(), "StatusBar1"), {50, 5});
        QCOMPARE(w().statusText(), revertHint);
        // The page's bottom right corner: bare on the character page.
        QTest::mouseMove(&sheet, {sheet.width() - 3, sheet.height() - 3});
        QCOMPARE(w().statusText(), QString());

        // Each return to the button uses a new point, so every call is a real change of position.
        QTest::mouseMove(button6, {11, 11});
        QTest::mouseMove(inner, {5, 5});
        // The inner label keeps the hint even though its group clears it: clearing belongs to the
        // group's own area, not to its children.
        QCOMPARE(w().statusText(), revertHint);
        // {120, 80} lies inside the group but outside the inner label, which spans 10 to 50 across
        // and 30 to 50 down.
        QTest::mouseMove(group, {120, 80});
        QCOMPARE(w().statusText(), QString());

        // The roster list's hint depends on the page shown.
        QTest::mouseMove(button6, {12, 12});
        // On the character page the roster has no hint; after clickTab(1) shows the unit page, the
        // same list shows one.
        QTest::mouseMove(w().rosterList().viewport(), {20, 20});
        QCOMPARE(w().statusText(), QString());
        clickTab(1);
        QTest::mouseMove(w().rosterList().viewport(), {21, 21});
        QCOMPARE(w().statusText(), text("ダブルクリックでユニットに登録"));
        // A point 5 px from the page control's right edge near its top has no hint and clears the
        // line.
        QTest::mouseMove(&w().pageControl(), {w().pageControl().width() - 5, 5});
        QCOMPARE(w().statusText(), QString());
    }

    // Qt's own dialogs in the editor's language: the open dialog's buttons.
    void qtDialogsSpeakJapanese()
    {
        // install() reports success, which must hold for the translated caption below to appear.
        QVERIFY(QtTranslations::install());
        QFileDialog dialog;
        // The non-native dialog is built from Qt widgets, so its QDialogButtonBox can be found and
        // read.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), text("キャンセル"));
    }

    void aboutBox()
    {
        // Set inside the callback, so the test can tell afterwards that the box appeared and how
        // it was closed.
        bool checked = false;
        int result = -1;
        prompts().answerDialogByClicks([&checked, &result](QDialog& box) {
            checked = true;
            // QCOMPARE and QVERIFY return from the enclosing function on failure; the immediately
            // called lambda limits that return to itself, so result is still read and the box's
            // outcome reported.
            [&] {
                QCOMPARE(box.windowTitle(), text("バージョン情報"));
                // Equal minimum and maximum sizes make the box fixed-size, with at least 297 by
                // 273 px of room.
                QVERIFY(box.minimumSize() == box.maximumSize());
                QVERIFY(box.width() >= 297 && box.height() >= 273);
                // None of the close, minimize, maximize or system-menu title-bar hints may be set.
                QVERIFY(!(box.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                                               | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint)));
                QStringList shown;
                for (QLabel* l : box.findChildren<QLabel*>()) {
                    shown << l->text();
                    QVERIFY2(missingGlyphs(l->font(), l->text()).isEmpty(), qPrintable(l->text()));
                    QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));
                }
                // contains() on a QStringList matches whole strings, so each label's text must
                // equal one of these exactly.
                for (const char* t : {"Valgard", "セーブデータ改造ツール", "Version", "1.20", "LastUpdate",
                                      "2009/04/12", "Product", "2007/12/03", "Author",
                                      "Valgard editor contributors"})
                    QVERIFY2(shown.contains(text(t)), t);
                auto* ok = box.findChild<QPushButton*>("OKButton");
                QVERIFY(ok);
                // The '&' is removed first, so a caption written with a mnemonic still counts as
                // OK.
                QCOMPARE(withoutMnemonic(ok->text()), QStringLiteral("OK"));
                QTest::mouseClick(ok, Qt::LeftButton);
            }();
            result = box.result();
        });
        // Triggering About1 opens the box; the callback runs while it is open and clicks OK to
        // close it.
        actionNamed(w(), "About1")->trigger();
        QVERIFY(checked);
        QCOMPARE(result, int(QDialog::Accepted));
        // Exactly one dialog, named InfoForm, was answered during this test.
        QCOMPARE(prompts().dialogs(), QStringList{"InfoForm"});
        // Once closed, the box must not remain as a child of the window.
        QVERIFY(w().findChildren<QDialog*>().isEmpty());
    }
};

// QTEST_MAIN supplies main(); the .moc include follows because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(MainWindowLookTest)
#include "MainWindowLookTest.moc"
