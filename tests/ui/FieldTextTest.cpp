// The byte map's field names as the windows word them: the same texts as
// the model's in Japanese, English ones in the English interface.
#include <QObject>

#include "support/UiProbe.h"
#include "ui/FieldText.h"
#include "ui/InterfaceLanguage.h"

#include <QtTest>

using namespace valgard;
using namespace valgard::test;

class FieldTextTest : public QObject {
    Q_OBJECT
private slots:
    // Before any translation is installed: every byte of every slot.
    void japaneseIsTheModelsText()
    {
        for (const SlotIndex s : SlotIndex::all()) {
            for (int r = 0; r <= 2730; ++r) {
                const SlotField& f = FieldAt(s, r);
                QCOMPARE(byteLabel(f, r), qtText(f.byteLabel(r)));
                if (r == f.first)
                    QCOMPARE(fieldLabel(f), qtText(f.label()));
            }
        }
    }

    void englishNamesEveryField()
    {
        QVERIFY(InterfaceLanguage::install(InterfaceLanguage::Language::English));
        QStringList left;
        for (const SlotIndex s : SlotIndex::all())
            for (const SlotField& f : SlotFields(s))
                if (looksJapanese(byteLabel(f, f.last())))
                    left << byteLabel(f, f.last());
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));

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
};

QTEST_MAIN(FieldTextTest)
#include "FieldTextTest.moc"
