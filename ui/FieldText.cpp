/*
 * Words the user reads for fields of a save slot and for steps of the edit history, all passed
 * through tr so the interface's language applies. label words one slot field, changeName one
 * history step, and byteLabel adds a byte's position inside a wide field. Roster captions are
 * translated only when the catalogue still gives the built-in Japanese word; any other catalogue
 * caption is shown as it stands.
 */
#include "ui/FieldText.h"

#include "model/CharaFields.h"
#include "ui/Controls.h"

#include <QCoreApplication>

namespace valgard {

namespace {

// A plain class with Q_DECLARE_TR_FUNCTIONS, so tr works here in the "FieldText" context without a
// QObject.
class FieldText {
    Q_DECLARE_TR_FUNCTIONS(FieldText)
public:
    // The roster arrays' captions that are words, by the array's key; the
    // others (Lv, HP, Str, ...) read the same in every language.
    static QString caption(const CharaField& array)
    {
        // QT_TR_NOOP only marks the words for translation; tr translates them at the return.
        static const struct {
            std::string_view key;
            const char* caption;
        } words[] = {
            {"kind", QT_TR_NOOP("種別")},  {"class", QT_TR_NOOP("クラス")}, {"flags", QT_TR_NOOP("フラグ")},
            {"equip", QT_TR_NOOP("装備")}, {"name", QT_TR_NOOP("名前")},
        };
        for (const auto& word : words)
            if (word.key == array.key && qtText(array.caption) == QString::fromUtf8(word.caption))
                return tr(word.caption);
        return qtText(array.caption);
    }

    static QString label(const SlotField& f)
    {
        // Five members to a unit, units counted from 1: element 7 gives unit 2, member 2.
        const int unit = f.element / 5 + 1;
        const int member = f.element % 5;
        switch (f.kind) {
        case FieldKind::Unnamed: return tr("未使用");
        case FieldKind::PreviousChecksum: return tr("前のスロットのチェックサム (2/2)");
        case FieldKind::Marker: return tr("スロットマーカー");
        case FieldKind::Chara: return tr("キャラクタ %1 %2").arg(f.element).arg(caption(RosterArray(f.array)));
        case FieldKind::UnitPosition: return tr("ユニット %1 位置 %2").arg(unit).arg(member);
        case FieldKind::UnitMember: return tr("ユニット %1 メンバー %2").arg(unit).arg(member);
        case FieldKind::Stock: return tr("ストック %1").arg(f.element);
        case FieldKind::Tarot: return tr("タロット %1").arg(f.element);
        case FieldKind::InventoryItem: return tr("アイテム %1 種類").arg(f.element);
        case FieldKind::InventoryCount: return tr("アイテム %1 個数").arg(f.element);
        case FieldKind::LeaderName: return tr("オピニオンリーダー 名前");
        case FieldKind::LeaderSex: return tr("オピニオンリーダー 性別");
        case FieldKind::Funds: return tr("総資産");
        case FieldKind::ChaosFrame: return tr("カオスフレーム");
        case FieldKind::Scenario: return tr("シナリオ領域");
        case FieldKind::ClearedStages: return tr("クリアステージ");
        case FieldKind::ElapsedDays: return tr("経過日数");
        case FieldKind::Checksum: return tr("チェックサム");
        }
        // Reached only by a kind value outside the listed enumerators.
        return qtText(f.label());
    }

    // What a change of fields of one kind is about, or a group of them.
    static QString subject(const ChangeSubject& s)
    {
        using Kind = ChangeSubject::Kind;
        switch (s.kind) {
        case Kind::Stats: return tr("能力値");
        case Kind::Units: return tr("ユニット");
        // Field kinds fall through to the second switch, which names the field touched.
        case Kind::Field: break;
        default: return tr("データ");
        }
        switch (s.field) {
        case FieldKind::Chara:
            if (s.flag == ChangeSubject::Flag::Leader)
                return tr("リーダー");
            if (s.flag == ChangeSubject::Flag::Size)
                return tr("サイズ");
            // Other roster arrays are named by their caption, translated when it is a word.
            return caption(RosterArray(s.array));
        case FieldKind::Stock: return tr("ストック");
        case FieldKind::Tarot: return tr("タロットカード");
        case FieldKind::InventoryItem: return tr("アイテム");
        case FieldKind::InventoryCount: return tr("アイテムの個数");
        case FieldKind::LeaderName: return tr("オピニオンリーダーの名前");
        case FieldKind::LeaderSex: return tr("オピニオンリーダーの性別");
        case FieldKind::Funds: return tr("総資産");
        case FieldKind::ChaosFrame: return tr("カオスフレーム");
        case FieldKind::ClearedStages: return tr("クリアステージ");
        case FieldKind::ElapsedDays: return tr("経過日数");
        default: return tr("データ");
        }
    }

    // Whole-save actions get their own names; field, stats, units and data changes become "the
    // change of" their subject.
    static QString changeName(const ChangeSubject& s)
    {
        // The whole-save changes have names of their own; the others are
        // "the change of" what they touched.
        using Kind = ChangeSubject::Kind;
        switch (s.kind) {
        case Kind::NewGame: return tr("強くてニューゲーム");
        case Kind::RevertAll: return tr("全て戻す");
        case Kind::Reloaded: return tr("再読み込み");
        case Kind::BackupRestored: return tr("バックアップから復元");
        case Kind::SlotPasted: return tr("スロットの貼り付け");
        case Kind::SlotCleared: return tr("スロットの消去");
        case Kind::CharacterPasted: return tr("キャラクタの貼り付け");
        case Kind::ValuesTaken: return tr("比較した値の取り込み");
        case Kind::Field:
        case Kind::Stats:
        case Kind::Units:
        case Kind::Data: break;
        }
        const QString what = subject(s);
        // Japanese puts a space between a Latin caption and the particle: "Lv の変更".
        const bool latin = !what.isEmpty() && what.back().unicode() < 0x80;
        return latin ? tr("%1 の変更").arg(what) : tr("%1の変更").arg(what);
    }
};

} // namespace

QString fieldLabel(const SlotField& field) { return FieldText::label(field); }

QString changeName(const ChangeSubject& subject) { return FieldText::changeName(subject); }

QString byteLabel(const SlotField& field, int r)
{
    // An unnamed run is no field: its bytes have no place to count.
    if (field.width == 1 || !field.named())
        return fieldLabel(field);
    // The position counts from 1 within the field: first 100, width 4 and r 102 give " (3/4)".
    return fieldLabel(field) + QStringLiteral(" (%1/%2)").arg(r - field.first + 1).arg(field.width);
}

} // namespace valgard
