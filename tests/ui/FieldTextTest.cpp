// The byte map's field names as the windows word them: the same texts as
// the model's in Japanese, English ones in the English interface.
#include <QObject>

#include "model/CharaFields.h"
#include "support/UiProbe.h"
#include "ui/FieldText.h"
#include "ui/InterfaceLanguage.h"

#include <QtTest>

using namespace valgard;
using namespace valgard::test;

// QtTest runs these slots in the order they are declared, and the English translation installed in
// englishNamesEveryField stays for the rest of the run. The two Japanese checks must therefore
// come before it, and englishNamesEveryChange after it.
class FieldTextTest : public QObject {
    Q_OBJECT
private slots:
    // Before any translation is installed: every byte of every slot.
    void japaneseIsTheModelsText()
    {
        // Each offset r from 0 through 2730 is looked up in each slot. FieldAt gives the field
        // covering r, so a field several bytes long is checked once per byte.
        for (const SlotIndex s : SlotIndex::all()) {
            for (int r = 0; r <= 2730; ++r) {
                const SlotField& f = FieldAt(s, r);
                QCOMPARE(byteLabel(f, r), qtText(f.byteLabel(r)));
                // The field's own label is compared only at its first byte, so each field is
                // checked once rather than once per byte it spans.
                if (r == f.first)
                    QCOMPARE(fieldLabel(f), qtText(f.label()));
            }
        }
    }

    void changeNamesInJapanese()
    {
        using K = ChangeSubject::Kind;
        using F = ChangeSubject::Flag;
        // ChangeSubject names a field by its index in kCharaFields, so the pointer FindCharaField
        // returns is turned into an index by subtracting the table's start.
        const int lv = static_cast<int>(FindCharaField("lv") - kCharaFields.data());
        const int flags = static_cast<int>(FindCharaField("flags") - kCharaFields.data());
        const struct {
            ChangeSubject subject;
            const char* text;
        } cases[] = {
            {{K::Field, FieldKind::Chara, lv}, "Lv の変更"},
            {{K::Field, FieldKind::Chara, flags}, "フラグの変更"},
            {{K::Field, FieldKind::Chara, flags, F::Leader}, "リーダーの変更"},
            {{K::Field, FieldKind::Tarot}, "タロットカードの変更"},
            {{K::Stats}, "能力値の変更"},
            {{K::Units}, "ユニットの変更"},
            {{K::Data}, "データの変更"},
            {{K::NewGame}, "強くてニューゲーム"},
            {{K::RevertAll}, "全て戻す"},
        };
        for (const auto& c : cases)
            QCOMPARE(changeName(c.subject), QString::fromUtf8(c.text));
    }

    void englishNamesEveryField()
    {
        // install reports whether the translation could be installed; without it, every later
        // English check would compare against the Japanese texts.
        QVERIFY(InterfaceLanguage::install(InterfaceLanguage::Language::English));
        // Every label that still looks Japanese is gathered before failing, so one run lists all
        // the untranslated fields instead of stopping at the first.
        QStringList left;
        for (const SlotIndex s : SlotIndex::all())
            for (const SlotField& f : SlotFields(s))
                if (looksJapanese(byteLabel(f, f.last())))
                    left << byteLabel(f, f.last());
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));

        // The Funds row shows how a byte inside a field is numbered: with 10 and 4 as the field's
        // start and length and r = 12, r is 2 bytes in, so it is labelled as the third of four.
        const struct {
            SlotField field;
            int r;
            const char* text;
        } cases[] = {
            {{FieldKind::Chara, 0, 1, 12, 14}, 0, "Character 12 Name"},
            {{FieldKind::Chara, 0, 1, 12, 3}, 0, "Character 12 Lv"},
            {{FieldKind::UnitMember, 0, 1, 12, 0}, 0, "Unit 3 member 2"},
            {{FieldKind::InventoryCount, 0, 1, 7, 0}, 0, "Item 7 count"},
            {{FieldKind::Funds, 10, 4, 0, 0}, 12, "Funds (3/4)"},
            {{FieldKind::Unnamed, 10, 4, 0, 0}, 12, "Unused"},
        };
        for (const auto& c : cases)
            QCOMPARE(byteLabel(c.field, c.r), QString::fromUtf8(c.text));
    }

    // Runs after the English translation is installed.
    void englishNamesEveryChange()
    {
        using K = ChangeSubject::Kind;
        QStringList left;
        // Every FieldKind value from 0 through Checksum is turned into a field change with index
        // 0, and any name still in Japanese is gathered for a single report.
        for (int kind = 0; kind <= static_cast<int>(FieldKind::Checksum); ++kind) {
            const QString name = changeName({K::Field, static_cast<FieldKind>(kind), 0});
            if (looksJapanese(name))
                left << name;
        }
        for (const K kind : {K::Stats, K::Units, K::Data, K::NewGame, K::RevertAll})
            if (looksJapanese(changeName({kind})))
                left << changeName({kind});
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
        const int lv = static_cast<int>(FindCharaField("lv") - kCharaFields.data());
        QCOMPARE(changeName({K::Field, FieldKind::Chara, lv}), QStringLiteral("change of Lv"));
        QCOMPARE(changeName({K::Stats}), QStringLiteral("change of Stats"));
    }
};

QTEST_MAIN(FieldTextTest)
#include "FieldTextTest.moc"
