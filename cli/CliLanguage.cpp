/*
 * Holds the run's interface language and turns the tool's English message texts into output in
 * that language. When Japanese is chosen, Say looks the English text up in a fixed table of
 * Japanese texts and falls back to the English when there is no entry. It then fills each "{}"
 * from its arguments in order. InLanguage instead picks between two texts the caller gives. The
 * language is one process-wide variable, so a text produced before SetCliLanguage runs stays
 * English.
 */
#include "cli/CliLanguage.h"

#include <utility>

namespace valgard {

namespace {

// A plain global read by every call to Say and InLanguage; it is English until SetCliLanguage
// changes it.
UiLanguage g_language = UiLanguage::English;

// The tool's texts in Japanese, under their English text. The file
// warnings, the unit refusals and the sexes are worded as the editor words
// them.
constexpr std::pair<std::string_view, std::string_view> kJapanese[] = {
    // The command line.
    {"--slot: \"{}\" is not a slot (1, 2 or 3)", "--slot: \"{}\" はスロット番号（1、2、3）ではありません"},
    {"--chara: \"{}\" is not a roster index (0 to 99)", "--chara: \"{}\" はキャラクタ番号（0～99）ではありません"},
    {"{} needs a value", "{} には値が必要です"},
    {"{} takes no value", "{} は値をとりません"},
    {"unknown option {}", "不明なオプション {}"},
    {"usage: valgard-srm {}", "使い方: valgard-srm {}"},
    {"usage: valgard-srm COMMAND FILE [options]\n\ncommands:\n",
     "使い方: valgard-srm コマンド ファイル [オプション]\n\nコマンド:\n"},
    {"no command given; valgard-srm --help lists them",
     "コマンドがありません。valgard-srm --help で一覧を表示します"},
    {"unknown command \"{}\"; valgard-srm --help lists them",
     "不明なコマンド \"{}\"。valgard-srm --help で一覧を表示します"},
    {"{} does not apply to {}", "{} は {} には使えません"},
    {"internal error: {}; nothing written", "内部エラー: {}。何も書き込んでいません"},
    {"catalogue {}: {}", "カタログ {}: {}"},
    {"catalogue {}: {}; the built-in texts are used", "カタログ {}: {}。組み込みのテキストを使います"},
    {"-o: the file name is empty", "-o: ファイル名が空です"},
    {"{}: that is the save file itself", "{}: セーブファイルそのものです"},
    {"--slot and --all exclude each other", "--slot と --all は同時に使えません"},
    {"standard input", "標準入力"},
    {"{}: more than 16 MiB", "{}: 16MiBを超えています"},
    {"{}: no such file", "{}: ファイルがありません"},
    {"standard output: {}; the output is incomplete", "標準出力: {}。出力は不完全です"},
    {", but these files were written: ", "。ただし次のファイルは書き込み済みです: "},
    // The file and the save.
    {"the file does not exist", "ファイルが存在しません"},
    {"the file does not exist: the name is a symbolic link to nothing",
     "ファイルが存在しません。この名前は存在しないファイルへのシンボリックリンクです"},
    {"the file holds no save data", "セーブデータがありません"},
    {"no file is open", "現在ファイルを開いていません"},
    {"the file is too small (under 8192 bytes); it is not save data", "ファイルが小さすぎます（8192バイト未満）。セーブデータではありません"},
    {"the file is too large (over 1 MiB); it is not save data", "ファイルが大きすぎます（1MiB超）。セーブデータではありません"},
    {"the file cannot be read", "ファイルを読み込めません"},
    {"the file could not be saved; the original file is unchanged", "ファイルを保存できませんでした。元のファイルは変更されていません"},
    {"the backup file could not be made, so the save was stopped", "バックアップファイルを作成できないため、保存を中止しました"},
    {"another program has changed the file since it was read",
     "ファイルが読み込み後に他のプログラムによって変更されています"},
    {"another program has deleted the file since it was read",
     "ファイルが読み込み後に他のプログラムによって削除されています"},
    {"slot {} is not in use", "スロット{}は使われていません"},
    {"{}: no change; nothing written", "{}: 変更はありません。何も書き込んでいません"},
    {"{}: the file changed on disk since it was read; nothing written (--force writes it anyway)",
     "{}: ファイルが読み込み後に変更されています。何も書き込んでいません（--force で書き込みます）"},
    {" (backup {})", "（バックアップ {}）"},
    {"{}: {}; nothing written", "{}: {}。何も書き込んでいません"},
    {"saved slot {}", "スロット{}を保存しました"},
    {"{}: checksums are right", "{}: チェックサムは正しい値です"},
    {"fixed the checksum of slot {}", "スロット{}のチェックサムを修正しました"},
    {"imported slot {}", "スロット{}に読み込みました"},
    {"imported character {} into slot {}", "キャラクタ{}をスロット{}に読み込みました"},
    {"imported the document's slot {} into slot {}", "文書のスロット{}をスロット{}に読み込みました"},
    {"no byte would change", "変わるバイトはありません"},
    {"{}           1 byte   slot {} r {}", "{}           1バイト   スロット{} r {}"},
    {"{}  {} bytes  slot {} r {}..{}", "{}  {}バイト  スロット{} r {}..{}"},
    {"  checksum", "  チェックサム"},
    // The unit edits and the check.
    {"the unit cannot take more characters", "それ以上キャラクタを追加できません"},
    {"there is no character on that cell", "そこにはキャラクタがいません"},
    {"the stock is full", "これ以上追加できません"},
    {"character {} is not in the stock", "キャラクタ{}はストックにいません"},
    // The unit page's check, in its words.
    {"unit {} has no leader", "ユニット番号{}にはリーダーがいません"},
    {"unit {} has {} leaders", "ユニット番号{}にはリーダーが{}人います"},
    {"{} is in no unit and not in the stock", "{}がユニットにもストックにも登録されていません！"},
    {"{} is in the stock {} times", "{}がストックに{}人分います"},
    {"{} is in a unit and in the stock", "{}がユニットとストックにいます"},
    {"{} is in units {} times", "{}がユニットに{}人分います"},
    {"slot {}: the stored checksum does not match the data", "スロット{}のチェックサムが一致しません"},
    {"male", "男性"},
    {"female", "女性"},
    // The edit operations.
    {"{} \"{}\" is not a number", "{} \"{}\" は数値ではありません"},
    {"{} {} is outside {}..{}", "{} {} は範囲 {}..{} の外です"},
    {"the value must be 0 or 1", "値は 0 か 1 です"},
    {"the value must be {}", "値は {} の形です"},
    {"name code {} has no name in the catalogue", "名前コード {} はカタログにありません"},
    {"unknown character field \"{}\"", "不明なキャラクタの項目 \"{}\""},
    {"unknown unit operation \"{}\"", "不明なユニットの操作 \"{}\""},
    {"\"{}\" is not a stage or a range of stages", "\"{}\" はステージでもステージの範囲でもありません"},
    {"the range \"{}\" runs backwards", "範囲 \"{}\" が逆向きです"},
    {"the value must be male or female", "値は male か female です"},
    {"unknown stock operation \"{}\"", "不明なストックの操作 \"{}\""},
    {"an operation is KEY=VALUE, newgame or stock.fill", "操作は キー=値、newgame、stock.fill のどれかです"},
    {"unknown key \"{}\"", "不明なキー \"{}\""},
    {"the name is not valid UTF-8", "名前が正しいUTF-8ではありません"},
    {"\"{}\" is not a key of the name keyboard", "\"{}\" は名前入力のキーにありません"},
    {"a name has at most 8 characters", "名前は8文字までです"},
    {"class", "クラス"},
    {"item", "アイテム"},
    {"kind", "種別"},
    {"name code", "名前コード"},
    {"cell", "セル"},
    {"roster index", "キャラクタ番号"},
    {"stage", "ステージ"},
    {"funds", "総資産"},
    {"days", "経過日数"},
    {"chaos frame", "カオスフレーム"},
    {"count", "個数"},
    {"unit", "ユニット"},
    {"tarot place", "タロットの位置"},
    {"tarot card", "タロットカード"},
    {"inventory entry", "アイテムの位置"},
    // Documents.
    {"{} is outside {}..{}", "{} は範囲 {}..{} の外です"},
    {"expected an integer {}..{}", "{}..{} の整数が必要です"},
    {"expected an array", "配列が必要です"},
    {"expected {} entries, found {}", "{}個の要素が必要ですが、{}個です"},
    {"expected an object", "オブジェクトが必要です"},
    {"expected a JSON object", "JSONのオブジェクトが必要です"},
    {"the key \"{}\" is missing", "キー \"{}\" がありません"},
    {"character {} is listed twice", "キャラクタ{}が2回あります"},
    {"unit {} is listed twice", "ユニット{}が2回あります"},
    {"member slot {} is listed twice", "メンバーの枠{}が2回あります"},
    {"the member in slot {} would not show: a slot before it is empty (255)",
     "枠{}のメンバーは表示されません: 前の枠が空（255）です"},
    {"the stock has 100 places, the list {} entries", "ストックは100人分ですが、リストは{}人分です"},
    {"expected {} hex digits", "16進数{}桁が必要です"},
    {"(top level)", "（最上位）"},
    {"the key \"{}\" is given twice", "キー \"{}\" が2回あります"},
    {"not JSON: {} at offset {}", "JSONではありません: {}（位置 {}）"},
    {"not JSON: {}", "JSONではありません: {}"},
    {"not JSON: a NUL byte at offset {}", "JSONではありません: 位置 {} にNULバイトがあります"},
    {"\"format_version\" must be a whole number from 1", "\"format_version\" は1以上の整数です"},
    {"the document has format_version {}, made by a newer program; this one reads format_version {} and older",
     "この文書は新しいプログラムが作った format_version {} です。このプログラムが読めるのは format_version {} "
     "までです"},
    {"\"slot\" must be 1, 2 or 3", "\"slot\" は 1、2、3 のどれかです"},
    {"slot {} is not in use; only a whole-slot document (with \"slot_bytes\", as export writes it) fills it",
     "スロット{}は使われていません。使われていないスロットにはスロット全体の文書（export が書く "
     "\"slot_bytes\" のあるもの）だけが入ります"},
    {"a whole slot, not one character", "キャラクタ1人ではなくスロット全体です"},
    {"one character, not a whole slot", "スロット全体ではなくキャラクタ1人です"},
    // info, dump and diff.
    {"{}: {} bytes", "{}: {}バイト"},
    {"slot {}: {}  marker {}  checksum {}, computed {}: {}", "スロット{}: {}  マーカー {}  チェックサム {}、計算値 {}: {}"},
    {"in use    ", "使用中"},
    {"not in use", "未使用"},
    {"in use", "使用中"},
    {"ok", "一致"},
    {"WRONG", "不一致"},
    {"slot {}", "スロット{}"},
    {"opinion leader {}  bytes {}  sex {} {}", "オピニオンリーダー {}  バイト {}  性別 {} {}"},
    {"cleared stages ({}):", "クリアステージ（{}）:"},
    {"characters:", "キャラクタ:"},
    {"units:", "ユニット:"},
    {"stock ({}):", "ストック（{}）:"},
    {"tarot:", "タロットカード:"},
    {"items:", "アイテム:"},
    {"members", "メンバー"},
    {"positions", "位置"},
    {" [cell {}]", " [セル {}]"},
    {" [position {}]", " [位置 {}]"},
    {" (leader)", " （リーダー）"},
    {"{} right", "{} 正しい"},
    {"{} wrong (computed {})", "{} 不一致（計算値 {}）"},
    {"slot {}: marker {}; checksum {}", "スロット{}: マーカー {}、チェックサム {}"},
    {"; equal", "、同じ"},
    {"unnamed r {} (file {}): {}", "未使用 r {}（ファイル {}）: {}"},
    {"outside the slots {}: {} -> {}", "スロットの外 {}: {} -> {}"},
    {"size: {} -> {} bytes", "サイズ: {} -> {}バイト"},
    {"{} byte differs (in use in neither file; --all lists them)",
     "{}バイトが違います（どちらのファイルでも未使用。--all で一覧を表示します）"},
    {"{} bytes differ (in use in neither file; --all lists them)",
     "{}バイトが違います（どちらのファイルでも未使用。--all で一覧を表示します）"},
};

// This is a linear search by exact text, so a key must match the call's English byte for byte,
// including spacing and punctuation. "  checksum" needs its two leading spaces, or the text is
// shown in English.
std::string_view Japanese(std::string_view english)
{
    for (const auto& [key, text] : kJapanese)
        if (key == english)
            return text;
    // An empty view means there is no entry; Say treats an empty Japanese text the same way.
    return {};
}

} // namespace

// Any value other than UiLanguage::Japanese behaves as English in Say and InLanguage.
void SetCliLanguage(UiLanguage language) { g_language = language; }

UiLanguage CliLanguage() { return g_language; }

// Placeholders are filled by position in the chosen text, so a Japanese text must keep the English
// text's count and order of "{}". For example, Say("{} needs a value", {"--slot"}) gives "--slot
// needs a value".
std::string Say(std::string_view english, std::initializer_list<std::string_view> args)
{
    std::string_view text = english;
    // Both conditions are needed: Japanese must be chosen and the table must hold a non-empty
    // text; otherwise the English template is used.
    if (g_language == UiLanguage::Japanese)
        if (const auto japanese = Japanese(english); !japanese.empty())
            text = japanese;
    std::string out;
    // The template's length is only a starting size; the filled text can be longer or shorter.
    out.reserve(text.size());
    auto arg = args.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Trace of "{} {} is outside {}..{}" with {"funds", "-1", "0", "99999999"}: this gives
        // "funds -1 is outside 0..99999999". A lone '{', a "{x}", or a "{}" left after the
        // arguments run out is copied literally. Extra arguments are ignored.
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '}' && arg != args.end()) {
            // The inserted argument is not scanned again, so an argument that itself contains "{}"
            // appears unchanged.
            out.append(*arg++);
            // This skips the '}' of the pair that was just replaced.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string InLanguage(std::string_view english, std::string_view japanese)
{
    // Unlike Say, there is no table lookup and no placeholder filling; the choice rests only on
    // the language flag.
    return std::string(g_language == UiLanguage::Japanese ? japanese : english);
}

} // namespace valgard
