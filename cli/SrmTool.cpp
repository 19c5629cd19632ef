/*
 * Runs the valgard-srm command line: run sets the language, parses the arguments and hands them to
 * dispatch, which checks them against the command table, loads a catalogue pack and calls one
 * handler per command. info, dump and check go through eachFile, which asks a report method for a
 * FileReport per file and merges their text or JSON and their exit statuses. edit and import
 * change a SaveSession and end in finish, which writes through save only when bytes other than
 * checksums differ. Errors travel as CliError carrying an exit code, and run turns them into a
 * line on err_ and the returned status.
 */
#include "cli/SrmTool.h"

#include "cli/Arguments.h"
#include "cli/ByteChanges.h"
#include "cli/CliError.h"
#include "cli/CliLanguage.h"
#include "cli/CliWording.h"
#include "cli/EditOperation.h"
#include "cli/SaveDiff.h"
#include "cli/SlotImport.h"
#include "cli/TransferDocument.h"
#include "cli/SlotJson.h"
#include "cli/SlotText.h"
#include "model/Checksum.h"
#include "editor/SaveSession.h"
#include "model/RecordLayout.h"
#include "model/UnitCheck.h"
#include "store/SystemError.h"
#include "vocab/CataloguePack.h"
#include "vocab/Names.h"
#include "vocab/Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>

#ifndef VALGARD_VERSION
// The version text --version prints when the build defines none.
#define VALGARD_VERSION "0"
#endif

namespace valgard {

namespace {

// The largest JSON document readInput accepts, from standard input or a file; its refusals call it
// 16 MiB.
constexpr std::size_t kMaxJsonSize = 16 * 1024 * 1024;

// One row of the command table: the help texts, and the limits dispatch enforces before any
// handler runs. For example, edit allows 2..SIZE_MAX words (FILE and at least one OP), export
// exactly 1, and import and diff exactly 2.
struct Command {
    const char* name;
    const char* synopsis;
    const char* description;
    const char* japanese; // the description in Japanese
    std::vector<std::string> options; // besides --help and --catalogue
    std::size_t minWords;
    std::size_t maxWords; // positional words after the command
};

// Built on the first call and kept, so the pointers FindCommand returns stay valid. The order of
// the rows is the order Usage lists the synopses in.
const std::vector<Command>& Commands()
{
    static const std::vector<Command> commands = {
        {"info", "info FILE... [--json]",
         "The file's size and, for each slot, whether it is in use (marker 2727),\n"
         "the stored and the computed checksum, and whether they agree. Exit status\n"
         "1 when a slot in use has a wrong checksum (fix-checksums mends it).\n",
         "ファイルのサイズと、スロットごとに使用中かどうか（マーカー 2727）、保存されている\n"
         "チェックサムと計算したチェックサム、その一致を表示します。使用中のスロットの\n"
         "チェックサムが違うとき終了コード 1（fix-checksums で直せます）。\n",
         {"--json"}, 1, SIZE_MAX},
        {"dump", "dump FILE... [--slot N] [--json]",
         "The decoded slot: every roster entry, unit, stock entry, tarot card and\n"
         "inventory entry, the opinion leader, funds, chaos frame, days and cleared\n"
         "stages. Values are shown as stored, with their catalogue texts.\n",
         "スロットの内容: キャラクタ、ユニット、ストック、タロットカード、アイテムの\n"
         "すべてと、オピニオンリーダー、資金、カオスフレーム、経過日数、クリアステージ。\n"
         "値は保存されているとおりに、カタログのテキストとともに表示します。\n",
         {"--slot", "--json"}, 1, SIZE_MAX},
        {"check", "check FILE... [--slot N] [--json]",
         "The unit check of the editor's unit page: units without exactly one\n"
         "leader, then characters not registered exactly once in a unit or the\n"
         "stock, then a wrong checksum of the slot. Exit status 1 when anything is\n"
         "reported; with several files only those with something to report are\n"
         "shown. --json lists every file, each finding with its \"kind\".\n",
         "ユニットページの「チェック」: リーダーが1人でないユニット、ユニットかストックに\n"
         "ちょうど1回登録されていないキャラクタ、スロットのチェックサムの不一致を報告します。\n"
         "何か報告したとき終了コード 1。複数のファイルでは報告のあるファイルだけを表示します。\n"
         "--json はすべてのファイルを挙げ、報告ごとに \"kind\" を付けます。\n",
         {"--slot", "--json"}, 1, SIZE_MAX},
        {"edit", "edit FILE [--slot N] [--backup] [--dry-run] [--force] OP...",
         "Applies the operations in order to the slot, recomputes every slot's\n"
         "checksum and replaces the file (after a backup FILE.bakN with --backup).\n"
         "Only the bytes of the operations and the checksums change. Nothing is\n"
         "written when an operation is refused. --dry-run writes nothing and shows\n"
         "the byte ranges that would change, the recomputed checksums marked\n"
         "\"checksum\". --force writes even when the file changed on disk since it\n"
         "was read.\nOperations:\n",
         "操作を順にスロットに適用し、全スロットのチェックサムを計算し直してファイルを\n"
         "置き換えます（--backup のときは先にバックアップ FILE.bakN を作ります）。変わるのは\n"
         "操作のバイトとチェックサムだけです。操作が一つでも拒否されると何も書き込みません。\n"
         "--dry-run は何も書き込まず、変わるバイトの範囲を表示します（計算し直したチェック\n"
         "サムには \"チェックサム\" と付けます）。--force は読み込み後にファイルが変更されて\n"
         "いても書き込みます。\n操作:\n",
         {"--slot", "--backup", "--dry-run", "--force"}, 2, SIZE_MAX},
        {"fix-checksums", "fix-checksums FILE... [--backup] [--force]",
         "Recomputes the checksums of all three slots and rewrites the files whose\n"
         "checksums were wrong; one line a file.\n",
         "3つのスロットすべてのチェックサムを計算し直し、違っていたファイルを書き直します。\n"
         "1ファイル1行で報告します。\n",
         {"--backup", "--force"}, 1, SIZE_MAX},
        {"export", "export FILE [--slot N] [--chara I] [-o OUT]",
         "The slot as JSON (the form of dump --json), to standard output or OUT;\n"
         "\"slot_bytes\" holds every byte from the marker to the end of the data.\n"
         "--chara I (roster index 0..99) writes one character, as an entry of the\n"
         "slot's \"characters\".\n",
         "スロットを JSON（dump --json の形）で標準出力か OUT に書き出します。\n"
         "\"slot_bytes\" はマーカーからデータの最後までの全バイトです。--chara I\n"
         "（キャラクタ番号 0..99）はキャラクタ1人を、スロットの \"characters\" の要素の形で\n"
         "書き出します。\n",
         {"--slot", "--output", "--chara"}, 1, 1},
        {"import", "import FILE [--slot N] [--chara I] [--backup] [--dry-run] [--force] IN",
         "Writes the fields of a JSON file in the export form into the slot (IN may\n"
         "be - for standard input). Stored values are read, texts and derived keys\n"
         "ignored, and keys left out leave their fields alone; a field is written\n"
         "only where it differs, so an export imported back changes no byte.\n"
         "Without --slot the document goes to the slot its \"slot\" names (as export\n"
         "writes it), else to the first slot in use; --slot N imports it into slot N.\n"
         "A whole-slot document (with \"slot_bytes\") may also go into a slot that is\n"
         "not in use, or a file with no save data yet: the slot is in use afterwards.\n"
         "--chara I writes one character's document (export --chara) into roster\n"
         "index I; the leader mark of index I stays as it is.\n"
         "A key given twice in one object is refused. A document whose\n"
         "\"format_version\" is newer than this program's is refused.\n",
         "export の形の JSON ファイルの項目をスロットに書き込みます（IN が - なら標準入力）。\n"
         "保存される値を読み、テキストと導かれるキーは無視し、ないキーの項目はそのままです。\n"
         "値が違う項目だけを書くので、書き出したものを読み込んでも1バイトも変わりません。\n"
         "--slot がなければ文書の \"slot\" のスロット（export が書いたとおり）に、それもなければ\n"
         "最初の使用中のスロットに入ります。--slot N はスロット N に入れます。スロット全体の\n"
         "文書（\"slot_bytes\" のあるもの）は使われていないスロットや、まだセーブデータのない\n"
         "ファイルにも入り、そのスロットは使用中になります。--chara I はキャラクタ1人の文書\n"
         "（export --chara）をキャラクタ番号 I に書きます。I のリーダーの印はそのままです。\n"
         "一つのオブジェクトで同じキーが2回あれば拒否します。\n"
         "文書の \"format_version\" がこのプログラムより新しければ拒否します。\n",
         {"--slot", "--chara", "--backup", "--dry-run", "--force"}, 2, 2},
        {"diff", "diff A B [--slot N | --all] [--json]",
         "The differences between two saves, slot by slot: each slot's marker and\n"
         "checksum in both files, then every field that differs as KEY: OLD -> NEW\n"
         "(the keys of export and edit, numbers as dump shows them), then the\n"
         "differing bytes that no field covers, as slot-relative ranges, then the\n"
         "bytes after the slots and the file sizes. A slot in use in neither file\n"
         "only counts its differing bytes, unless --all is given or --slot names it.\n"
         "--slot N compares that slot alone. --json lists every field. Exit status 0\n"
         "when equal, 1 when they differ.\n",
         "2つのセーブの違いをスロットごとに表示します: 両方のファイルのスロットのマーカーと\n"
         "チェックサム、違う項目ごとに キー: 前 -> 後（export と edit のキー、数値は dump の\n"
         "表示）、どの項目にも属さない違うバイト（スロット内の位置の範囲）、スロットの後の\n"
         "バイトとファイルのサイズ。どちらのファイルでも未使用のスロットは、--all も、その\n"
         "スロットを指す --slot もなければ、違うバイトの数だけを表示します。--slot N はそのスロットだけを比べます。--json は\n"
         "すべての項目を挙げます。同じなら終了コード 0、違えば 1。\n",
         {"--slot", "--all", "--json"}, 2, 2},
    };
    return commands;
}

// An exact, case-sensitive match on the name; nullptr for anything else, which dispatch reports as
// an unknown command.
const Command* FindCommand(const std::string& name)
{
    for (const auto& c : Commands())
        if (name == c.name)
            return &c;
    return nullptr;
}

// The general help: the synopses come from the table, and the notes are picked in English or
// Japanese by InLanguage.
std::string Usage()
{
    std::string text = Say("usage: valgard-srm COMMAND FILE [options]\n\ncommands:\n");
    for (const auto& c : Commands())
        text += std::string("  ") + c.synopsis + "\n";
    text += "\n";
    text += InLanguage("Slots are numbered 1 to 3; --slot defaults to the first slot in use.\n"
            "info, dump and check take several files in one run: each report is headed\n"
            "by \"==> FILE <==\" (info's own first line names its file), a file that\n"
            "fails does not stop the others, and the exit status is the highest of them\n"
            "(fix-checksums, too, takes several files, a line each). Their --json\n"
            "gives, for one file or many, {\"format_version\": 1, \"files\":\n"
            "[{\"file\", \"report\"} or {\"file\", \"error\"}, ...]}.\n"
            "Global options: --catalogue DIR (use a catalogue pack), -h/--help, -v/--version.\n"
            "Exit status: 0 done, 1 the check reported something, a slot in use has a\n"
            "wrong checksum (info, check) or the saves differ (diff), 2 usage error or a\n"
            "value out of range, 3 a file that cannot be read or written, is too short or\n"
            "too long, or holds no save data, 4 an operation the model refused, 5 the\n"
            "files were written but the report on standard output is incomplete (do not\n"
            "run the command again).\n"
            "Nothing is written unless the status is 0 or 5.\n"
            "valgard-srm COMMAND --help describes a command.\n",
            "スロットは 1～3 で、--slot を省くと最初の使用中のスロットです。\n"
            "info、dump、check は一度に複数のファイルをとります: 報告ごとに\n"
            "\"==> FILE <==\" の見出しを付け（info は最初の行がファイル名です）、失敗したファイルが\n"
            "あっても残りを続け、終了コードはその中で最も大きいものです（fix-checksums も複数の\n"
            "ファイルを1行ずつ扱います）。\n"
            "--json は1ファイルでも複数でも {\"format_version\": 1, \"files\":\n"
            "[{\"file\", \"report\"} または {\"file\", \"error\"}, ...]} の形です。\n"
            "共通のオプション: --catalogue DIR（カタログを使う）、-h/--help、-v/--version。\n"
            "終了コード: 0 完了、1 チェックで報告あり・使用中のスロットのチェックサムが違う\n"
            "（info、check）・セーブが違う（diff）、2 使い方の誤りか範囲外の値、3 読み書き\n"
            "できない、短すぎる・長すぎる、またはセーブデータのないファイル、4 モデルが拒否した\n"
            "操作、5 ファイルは書き込んだが標準出力への報告が不完全（コマンドを繰り返さないで\n"
            "ください）。\n"
            "終了コードが 0 か 5 のときだけ書き込みます。\n"
            "valgard-srm コマンド --help でコマンドの説明を表示します。\n");
    return text;
}

// The edit description ends in "Operations:", so the operation summary is appended to it.
std::string CommandHelp(const Command& c)
{
    std::string text = Say("usage: valgard-srm {}", {c.synopsis}) + "\n\n" + InLanguage(c.description, c.japanese);
    if (std::string_view(c.name) == "edit")
        text += EditOperation::Summary();
    return text;
}


// --slot is 1-based and becomes a 0-based SlotIndex, so --slot 2 gives SlotIndex(1). Without
// --slot the session's own slot is used unchanged.
SlotIndex ChooseSlot(SaveSession& session, std::optional<int> slot, const std::string& path)
{
    if (!slot)
        return session.slotIndex();
    const SlotIndex s(*slot - 1);
    // The editor offers only the slots in use.
    if (!session.slotEnabled(s))
        throw CliError(ExitCode::Usage, path + ": " + Say("slot {} is not in use", {std::to_string(*slot)}));
    // exportSlot discards the returned index and reads session.slot() afterwards, so it depends on
    // this call.
    session.showSlot(s);
    return s;
}

// {"file": NAME}: a name that is not UTF-8 reads with U+FFFD for its bad
// bytes, and "file_bytes" gives its bytes in hex, so a script still finds it.
JsonValue FileNameJson(const std::string& path)
{
    // "file_bytes" appears only for a name that fails the UTF-8 test, so a plain name gives
    // {"file": NAME} alone.
    auto o = JsonValue::object();
    o.set("file", path);
    if (!IsUtf8(path))
        o.set("file_bytes", HexBytes(reinterpret_cast<const std::uint8_t*>(path.data()), path.size()));
    return o;
}

// The stable "kind" keys of check --json. Each enumerator has a case, and the empty string after
// the switch is reached only by a value outside them.
std::string ProblemKind(UnitProblem::Kind kind)
{
    switch (kind) {
    case UnitProblem::Kind::NoLeader: return "no_leader";
    case UnitProblem::Kind::SeveralLeaders: return "several_leaders";
    case UnitProblem::Kind::Unregistered: return "unregistered";
    case UnitProblem::Kind::SeveralInStock: return "several_in_stock";
    case UnitProblem::Kind::InUnitAndStock: return "in_unit_and_stock";
    case UnitProblem::Kind::SeveralInUnits: return "several_in_units";
    }
    return {};
}

// std::filesystem::equivalent sets ec when either path does not exist, so an output file that is
// not there yet never counts as the save itself.
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

} // namespace

// On Linux, /proc/self/exe gives the running executable's path even when it was started through
// PATH. Otherwise argv0's folder is used, or an empty path when argv0 has none, and an empty
// folder makes dispatch skip the pack beside the program.
std::filesystem::path SrmTool::ProgramFolder(const char* argv0)
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return self.parent_path();
    const std::filesystem::path given(argv0);
    return given.has_parent_path() ? given.parent_path() : std::filesystem::path();
}

// Every report and message in this file goes to out_ or err_, and standard input is read only
// through in_ (import with IN "-").
SrmTool::SrmTool(FileStore& store, std::istream& in, std::ostream& out, std::ostream& err)
    : store_(store), in_(in), out_(out), err_(err)
{
}

// The language is set before parsing, so usage errors from Arguments::Parse are worded in it too.
// A CliError's code becomes the exit status, and any other exception becomes ExitCode::File.
int SrmTool::run(const std::vector<std::string>& args)
{
    // The store's reasons come in the tool's language too.
    SetCliLanguage(language_);
    // The store's reason texts know only these two languages, so every UI language that is not
    // Japanese maps to English.
    SetReasonLanguage(language_ == UiLanguage::Japanese ? ReasonLanguage::Japanese : ReasonLanguage::English);
    try {
        const Arguments a = Arguments::Parse(args);
        return dispatch(a);
    } catch (const CliError& e) {
        err_ << "valgard-srm: " << e.what() << "\n";
        return static_cast<int>(e.code());
    } catch (const std::exception& e) {
        err_ << "valgard-srm: " << Say("internal error: {}; nothing written", {e.what()}) << "\n";
        return static_cast<int>(ExitCode::File);
    }
}

// The checks run in a fixed order: --version and --help with no command, an unknown command, the
// command's own --help (answered before its options and word counts are checked), the options, the
// word count, the catalogue, and last the handler.
int SrmTool::dispatch(const Arguments& a)
{
    if (a.command.empty()) {
        if (a.version) {
            out_ << "valgard-srm " << VALGARD_VERSION << "\n";
            return 0;
        }
        if (a.help) {
            out_ << Usage();
            return 0;
        }
        throw CliError(ExitCode::Usage, Say("no command given; valgard-srm --help lists them"));
    }
    const Command* command = FindCommand(a.command);
    if (!command)
        throw CliError(ExitCode::Usage, Say("unknown command \"{}\"; valgard-srm --help lists them", {a.command}));
    if (a.help) {
        out_ << CommandHelp(*command);
        return 0;
    }
    // --catalogue is accepted by every command; any other option must appear in the command's
    // list. For example, info --slot 1 is refused because info lists only --json.
    for (const auto& option : a.options) {
        if (option == "--catalogue")
            continue;
        if (std::find(command->options.begin(), command->options.end(), option) == command->options.end())
            throw CliError(ExitCode::Usage, Say("{} does not apply to {}", {option, a.command}));
    }
    // Too few or too many words print the command's synopsis. For example, export a b has 2 words
    // against a maximum of 1.
    if (a.positional.size() < command->minWords || a.positional.size() > command->maxWords)
        throw CliError(ExitCode::Usage, Say("usage: valgard-srm {}", {command->synopsis}));

    // A pack named with --catalogue that fails to load is a usage error (exit 2). A broken pack
    // beside the program only draws a warning, and an absent one (an empty optional) draws
    // nothing.
    if (a.catalogue) {
        const auto pack = LoadCataloguePack(std::filesystem::path(*a.catalogue));
        if (!pack.ok)
            throw CliError(ExitCode::Usage, Say("catalogue {}: {}", {*a.catalogue, pack.error}));
    } else if (!programFolder_.empty()) {
        // A pack installed beside the program, as the editor finds it; a
        // broken one is reported and the built-in texts serve, as there.
        if (const auto pack = LoadCataloguePackBeside(programFolder_); pack && !pack->ok)
            err_ << "valgard-srm: "
                 << Say("catalogue {}: {}; the built-in texts are used",
                        {(programFolder_ / CataloguePackFolderName).string(), pack->error})
                 << "\n";
    }

    // import is the only name in the table that none of these tests catches, so it falls through
    // to the last call.
    const std::string& name = a.command;
    if (name == "info")
        return eachFile(a, &SrmTool::infoReport);
    if (name == "dump")
        return eachFile(a, &SrmTool::dumpReport);
    if (name == "check")
        return eachFile(a, &SrmTool::checkReport);
    if (name == "edit")
        return edit(a);
    if (name == "fix-checksums")
        return fixChecksums(a);
    if (name == "export")
        return exportSlot(a);
    if (name == "diff")
        return diff(a);
    return importSlot(a);
}

// Any outcome that is not ok is a file error (exit 3), worded as a failed read of path.
void SrmTool::open(SaveSession& session, const std::string& path)
{
    const Outcome o = session.open(path);
    if (!o.ok())
        throw CliError(ExitCode::File, path + ": " + ReadOutcomeWording(o, path));
}

SlotIndex SrmTool::openSlot(SaveSession& session, const Arguments& a, const std::string& path)
{
    open(session, path);
    return ChooseSlot(session, a.slot, path);
}

// commitPages is true for edit, so the values held by the pages are committed into the preview,
// and false for import, whose pasted stored values are written as they are. Every path here
// returns 0; failures leave as CliError from save.
int SrmTool::finish(SaveSession& session, SlotIndex s, const Arguments& a, const std::string& what, bool commitPages)
{
    // What the save would write: the held values committed (for edit; an
    // import writes stored values as given) and the checksums recomputed.
    const SaveImage after = session.preview(commitPages);
    // Edits that leave every byte as it was write nothing: no rewrite of an
    // emulator's file, no new backup. A save recomputes every slot's
    // checksum, but a checksum that was already wrong is no edit of the
    // user's (fix-checksums writes those).
    if (!DifferBeyondChecksums(session.pristineImage(), after)) {
        out_ << (a.dryRun ? Say("no byte would change") : Say("{}: no change; nothing written", {session.loadedPath()}))
             << "\n";
        return 0;
    }
    if (a.dryRun) {
        // The ranges are described against the pristine image, with s passed as the slot the edit
        // aimed at.
        out_ << DescribeByteChanges(session.pristineImage(), after, s);
        return 0;
    }
    // The previewed image is passed on, so the bytes written are exactly the ones just compared.
    save(session, a, what, &after);
    return 0;
}

// With image null (fix-checksums) the session's own save runs; otherwise the given image is
// written. A changed-on-disk warning is tested before ok() so that its message can name --force.
void SrmTool::save(SaveSession& session, const Arguments& a, const std::string& what, const SaveImage* image)
{
    const std::string& path = session.loadedPath();
    const SaveOptions options{a.backup, a.force, false};
    const Outcome o = image ? session.write(*image, options) : session.save(options);
    if (o.warning == Warning::ChangedOnDisk)
        throw CliError(ExitCode::File, Say("{}: the file changed on disk since it was read; nothing written "
                                           "(--force writes it anyway)",
                                           {path}));
    if (!o.ok())
        throw CliError(ExitCode::File, path + ": " + OutcomeWording(o));
    // The path is recorded only after the write has succeeded and before the report line is
    // printed.
    written_.push_back(path);
    out_ << path << ": " << what;
    if (!o.backupPath.empty())
        out_ << Say(" (backup {})", {o.backupPath});
    out_ << "\n";
}

// report is a member-function pointer to infoReport, dumpReport or checkReport. A CliError from
// one file is caught and stored in that file's FileReport, so later files still run. The exit
// status is the highest seen: files giving 0, 1 and 3 end in 3.
int SrmTool::eachFile(const Arguments& a, FileReport (SrmTool::*report)(const Arguments&, const std::string&))
{
    const bool several = a.positional.size() > 1;
    ExitCode status = ExitCode::Done;
    // One shape for one file or a thousand: a script needs no second case.
    auto files = JsonValue::array();
    bool first = true;
    for (const std::string& path : a.positional) {
        FileReport r;
        try {
            r = (this->*report)(a, path);
        } catch (const CliError& e) {
            r.status = e.code();
            r.error = e.what();
        }
        status = std::max(status, r.status);
        // A report with JSON gets "report", and otherwise "error". infoReport on a file with no
        // save data sets both, so its entry carries the report while the error still goes to err_.
        if (a.json) {
            auto entry = FileNameJson(path);
            if (r.json)
                entry.set("report", JsonValue::block(std::move(*r.json)));
            else
                entry.set("error", r.error);
            files.push(JsonValue::block(std::move(entry)));
        } else if (!r.text.empty()) {
            // info's reports are unheaded because their first line already names the file; they
            // are only separated by a blank line.
            if (several && r.headed)
                out_ << (first ? "" : "\n") << "==> " << path << " <==\n";
            else if (several && !first)
                out_ << "\n";
            out_ << r.text;
            first = false;
        }
        if (!r.error.empty())
            err_ << "valgard-srm: " << r.error << "\n";
    }
    // The JSON is written once, after every file, so the output is a single document with
    // "format_version" first.
    if (a.json) {
        auto root = JsonValue::object();
        root.set("files", std::move(files));
        out_ << Versioned(std::move(root)).toText();
    }
    return static_cast<int>(status);
}

// readImage rather than readSave is used, so a file without save data is still described before it
// is marked as a file error.
SrmTool::FileReport SrmTool::infoReport(const Arguments& a, const std::string& path)
{
    // A file without save data is still worth describing.
    const SaveImage image = readImage(path);
    FileReport r;
    if (a.json)
        r.json = FileInfoToJson(image);
    else
        r.text = FileInfoToText(image, path);
    r.headed = false; // the text's first line names the file
    // No save data takes precedence: such a file gets exit 3, never the checksum finding 1.
    if (!AnySlotInUse(image)) {
        r.status = ExitCode::File;
        r.error = path + ": " + WarningWording(Warning::NoSaveData);
    } else if (!SlotsWithWrongChecksum(image).empty()) {
        // Like a checksum verifier: a slot the game would reject is a finding.
        r.status = ExitCode::Reported;
    }
    return r;
}

// readSave fills s with the slot chosen by --slot or the first slot in use.
SrmTool::FileReport SrmTool::dumpReport(const Arguments& a, const std::string& path)
{
    SlotIndex s(0);
    const SaveImage image = readSave(a, path, s);
    const ConstSlot slot{image, s};
    FileReport r;
    if (a.json)
        r.json = SlotToJson(slot);
    else
        r.text = SlotToText(slot);
    return r;
}

// The text is built in every mode; in JSON mode eachFile ignores it. With no findings the text
// stays empty and eachFile prints nothing for the file.
SrmTool::FileReport SrmTool::checkReport(const Arguments& a, const std::string& path)
{
    SlotIndex s(0);
    const SaveImage image = readSave(a, path, s);
    const ConstSlot slot{image, s};
    // The unit page's "チェック", on the roster list's texts as the open
    // shows them: each entry's name code through FuncName.
    const auto code = [&slot](RosterIndex k) { return ReadField(slot, layout::kCharaName, k); };
    // The first callback gives each roster entry's name text through FuncName. The second reports
    // whether the entry's name code has no text.
    const UnitProblems report = FindUnitProblems(
        slot, [&code](RosterIndex k) { return std::string(FuncName(code(k))); },
        [&code](RosterIndex k) { return !NameHasText(code(k)); });
    const bool checksumWrong = StoredSlotChecksum(slot) != ComputeSlotChecksum(slot);
    FileReport r;
    auto problems = JsonValue::array();
    // Both lists are walked through pointers, so comparing the pointer with &report.leaders tells
    // a leader finding (keyed "unit") from a registration finding (keyed "name").
    for (const auto* list : {&report.leaders, &report.registration})
        for (const UnitProblem& problem : *list) {
            const std::string text = UnitProblemWording(problem);
            r.text += text + "\n";
            auto o = JsonValue::object();
            o.set("kind", ProblemKind(problem.kind));
            if (list == &report.leaders)
                o.set("unit", problem.unitNumber);
            else
                o.set("name", problem.name);
            o.set("count", problem.count);
            o.set("text", text);
            problems.push(std::move(o));
        }
    if (checksumWrong)
        r.text += ChecksumMismatchWording(s.value() + 1) + "\n";
    // Done only when both lists are empty and the checksum is right; anything else is Reported
    // (exit 1).
    r.status = report.leaders.empty() && report.registration.empty() && !checksumWrong ? ExitCode::Done : ExitCode::Reported;
    if (a.json) {
        auto o = JsonValue::object();
        o.set("slot", s.value() + 1);
        o.set("ok", r.status == ExitCode::Done);
        o.set("problems", std::move(problems));
        o.set("checksum_ok", !checksumWrong);
        r.json = std::move(o);
    }
    return r;
}

// positional[0] is the file, and every later word is one operation.
int SrmTool::edit(const Arguments& a)
{
    // Every operation is checked before the file is read.
    std::vector<EditOperation> operations;
    // Parsing every operation first means a malformed one fails before the file is opened at all.
    for (std::size_t i = 1; i < a.positional.size(); ++i)
        operations.push_back(EditOperation::Parse(a.positional[i]));

    SaveSession session(store_);
    const SlotIndex s = openSlot(session, a, a.positional[0]);
    EditContext context{session};
    // Each operation is one change through the session, as a page's is.
    for (const auto& op : operations) {
        std::optional<std::string> refusal;
        // The lambda writes the refusal through a reference. A refusal ends the command with exit
        // 4 before finish runs, so nothing is written.
        session.change(std::nullopt, [&] { refusal = op.apply(context); });
        if (refusal)
            throw CliError(ExitCode::Refused, Say("{}: {}; nothing written", {op.text(), *refusal}));
    }
    // The values the forms hold go in as the editor's save puts them.
    return finish(session, s, a, Say("saved slot {}", {std::to_string(s.value() + 1)}), true);
}

// Each file gets its own session. The stored checksum of all three slots is compared with the
// computed one in the pristine image, and the wrong slots are collected 1-based, for example "1,
// 3". A file with none is only reported, and a failure on one file is reported without stopping
// the rest.
int SrmTool::fixChecksums(const Arguments& a)
{
    ExitCode status = ExitCode::Done;
    for (const auto& path : a.positional) {
        try {
            SaveSession session(store_);
            open(session, path);
            std::string wrong;
            for (auto s : SlotIndex::all()) {
                const auto& image = session.pristineImage();
                if (StoredSlotChecksum({image, s}) != ComputeSlotChecksum({image, s}))
                    wrong += (wrong.empty() ? "" : ", ") + std::to_string(s.value() + 1);
            }
            if (wrong.empty())
                out_ << Say("{}: checksums are right", {path}) << "\n";
            else
                save(session, a, Say("fixed the checksum of slot {}", {wrong}), nullptr);
        } catch (const CliError& e) {
            // The other files are still worth doing; the status tells.
            err_ << "valgard-srm: " << e.what() << "\n";
            // The returned status is the highest code among the failed files, or Done when none
            // failed.
            status = std::max(status, e.code());
        }
    }
    return static_cast<int>(status);
}

// With no -o, or with -o -, the document goes to out_. An empty name, or a name that resolves to
// the save file itself, is refused before anything is written. The store's writeAtomic writes the
// output file.
int SrmTool::exportSlot(const Arguments& a)
{
    const std::string& path = a.positional[0];
    SaveSession session(store_);
    openSlot(session, a, a.positional[0]);
    const std::string text = a.chara ? CharacterDocument(session.slot(), RosterIndex(*a.chara))
                                     : SlotDocument(session.slot());
    if (!a.output || *a.output == "-") {
        out_ << text;
        return 0;
    }
    if (a.output->empty())
        throw CliError(ExitCode::Usage, Say("-o: the file name is empty"));
    if (SameFile(*a.output, path))
        throw CliError(ExitCode::Usage, Say("{}: that is the save file itself", {*a.output}));
    const auto written =
        store_.writeAtomic(*a.output, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!written.ok)
        throw CliError(ExitCode::File, *a.output + ": " + written.error);
    return 0;
}

// The store refuses anything above kMaxFileSize; a shorter read below kImageSize is refused here.
// Missing gets an Outcome built by hand, so its wording matches a failed session open.
SaveImage SrmTool::readImage(const std::string& path)
{
    auto read = store_.read(path, kMaxFileSize);
    switch (read.status) {
    case FileStore::ReadResult::Status::Ok: break;
    case FileStore::ReadResult::Status::Missing: {
        Outcome missing;
        missing.warning = Warning::FileMissing;
        throw CliError(ExitCode::File, path + ": " + ReadOutcomeWording(missing, path));
    }
    case FileStore::ReadResult::Status::TooLarge: throw CliError(ExitCode::File, path + ": " + WarningWording(Warning::TooLong));
    case FileStore::ReadResult::Status::Failed:
        throw CliError(ExitCode::File, path + ": " + WarningWording(Warning::ReadFailed) + ": " + read.error);
    }
    if (read.bytes.size() < kImageSize)
        throw CliError(ExitCode::File, path + ": " + WarningWording(Warning::TooShort));
    return SaveImage(std::move(read.bytes));
}

// slot is an output parameter. --slot names a 1-based slot that must be in use; otherwise the loop
// takes the lowest-numbered slot in use.
SaveImage SrmTool::readSave(const Arguments& a, const std::string& path, SlotIndex& slot)
{
    SaveImage image = readImage(path);
    if (!AnySlotInUse(image))
        throw CliError(ExitCode::File, path + ": " + WarningWording(Warning::NoSaveData));
    if (a.slot) {
        slot = SlotIndex(*a.slot - 1);
        // The editor offers only the slots in use.
        if (!SlotInUse({image, slot}))
            throw CliError(ExitCode::Usage, path + ": " + Say("slot {} is not in use", {std::to_string(*a.slot)}));
    } else {
        for (auto s : SlotIndex::all())
            if (SlotInUse({image, s})) {
                slot = s;
                break;
            }
    }
    return image;
}

// Both files go through readImage alone, so files without save data can still be compared. Exit 0
// when CompareSaves finds them equal, 1 when they differ.
int SrmTool::diff(const Arguments& a)
{
    if (a.slot && a.all)
        throw CliError(ExitCode::Usage, Say("--slot and --all exclude each other"));
    const SaveImage before = readImage(a.positional[0]);
    const SaveImage after = readImage(a.positional[1]);
    std::vector<SlotIndex> compared;
    for (auto s : SlotIndex::all())
        if (!a.slot || *a.slot == s.value() + 1)
            compared.push_back(s);
    // The fourth argument is true only without --slot; the fifth is true with --all or --slot,
    // matching the help's rule that a slot unused in both files shows its fields only then.
    const SaveDiff d = CompareSaves(before, after, compared, !a.slot, a.all || a.slot);
    out_ << (a.json ? Versioned(SaveDiffToJson(d, before, after)).toText() : SaveDiffToText(d, before, after));
    return static_cast<int>(d.equal(before, after) ? ExitCode::Done : ExitCode::Reported);
}

// "-" reads in_ in 64 KiB chunks. Any other path goes to the store's readStream, capped at
// kMaxJsonSize.
std::vector<std::uint8_t> SrmTool::readInput(const std::string& path)
{
    if (path == "-") {
        std::vector<std::uint8_t> bytes;
        char buf[65536];
        // A full chunk makes read() true. The last, partial chunk makes it false but leaves
        // gcount() above 0, so it is still appended, and the next pass finds gcount() at 0 and
        // stops.
        while (in_.read(buf, sizeof buf) || in_.gcount() > 0) {
            bytes.insert(bytes.end(), buf, buf + in_.gcount());
            // The cap is tested after each append, so at most one chunk beyond 16 MiB is read
            // before the refusal.
            if (bytes.size() > kMaxJsonSize)
                throw CliError(ExitCode::File, Say("{}: more than 16 MiB", {Say("standard input")}));
        }
        return bytes;
    }
    auto read = store_.readStream(path, kMaxJsonSize);
    switch (read.status) {
    case FileStore::ReadResult::Status::Ok: return std::move(read.bytes);
    case FileStore::ReadResult::Status::Missing: throw CliError(ExitCode::File, Say("{}: no such file", {path}));
    case FileStore::ReadResult::Status::TooLarge: throw CliError(ExitCode::File, Say("{}: more than 16 MiB", {path}));
    case FileStore::ReadResult::Status::Failed: break;
    }
    throw CliError(ExitCode::File, path + ": " + read.error);
}

// positional[0] is the save and positional[1] the JSON source. The second argument to open is true
// only without --chara, so only a whole-slot import may open a file with no save data. A refusal
// from either paste ends with exit 2 before finish, so nothing is written.
int SrmTool::importSlot(const Arguments& a)
{
    const std::string& path = a.positional[0];
    const std::string& input = a.positional[1];
    // The save is read before the JSON, so the check for a change on disk
    // covers the whole time the JSON takes to arrive.
    SaveSession session(store_);
    // A whole slot may go into a file that holds no save data yet.
    const Outcome opened = session.open(path, !a.chara);
    if (!opened.ok())
        throw CliError(ExitCode::File, path + ": " + ReadOutcomeWording(opened, path));

    const auto bytes = readInput(input);
    const std::string source = input == "-" ? Say("standard input") : input;
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::optional<TransferRefusal> refusal;
    SlotIndex s = session.slotIndex();
    std::string what;
    if (a.chara) {
        s = ChooseSlot(session, a.slot, path);
        refusal = PasteCharacterDocument(session.workingImage(), s, RosterIndex(*a.chara), text);
        what = Say("imported character {} into slot {}", {std::to_string(*a.chara), std::to_string(s.value() + 1)});
    } else {
        nlohmann::json doc;
        try {
            doc = ParseSlotJson(text);
        } catch (const CliError& e) {
            throw CliError(e.code(), source + ": " + e.what());
        }
        if (!doc.is_object())
            throw CliError(ExitCode::Usage, source + ": " + Say("expected a JSON object"));
        try {
            CheckFormatVersion(doc);
        } catch (const CliError& e) {
            throw CliError(e.code(), Say("{}: {}; nothing written", {source, e.what()}));
        }

        // An export names its slot: without --slot it goes back there.
        std::optional<int> named;
        try {
            named = ImportDocumentSlot(doc);
        } catch (const CliError& e) {
            throw CliError(e.code(), Say("{}: {}; nothing written", {source, e.what()}));
        }
        // --slot overrides the slot the document names. A document with "slot_bytes" goes to that
        // slot even if it is not in use, so "slot": 2 with no --slot fills slot 2. Anything else
        // needs a slot in use and goes through ChooseSlot, where no wanted slot means the
        // session's slot.
        const std::optional<int> wanted = a.slot ? a.slot : named;
        // A whole slot fills a slot not in use; anything less needs one in use.
        if (wanted && doc.contains("slot_bytes"))
            s = SlotIndex(*wanted - 1);
        else if (!session.slotEnabled(session.slotIndex()))
            throw CliError(ExitCode::File, path + ": " + WarningWording(Warning::NoSaveData));
        else
            s = ChooseSlot(session, wanted, path);
        what = Say("imported slot {}", {std::to_string(s.value() + 1)});
        // When --slot and the document name different slots, the report line names both, for
        // example the document's slot 2 into slot 3.
        if (a.slot && named && *a.slot != *named)
            what = Say("imported the document's slot {} into slot {}",
                       {std::to_string(*named), std::to_string(s.value() + 1)});
        refusal = PasteSlotDocument(session.workingImage(), s, doc);
    }
    if (refusal)
        throw CliError(ExitCode::Usage, Say("{}: {}; nothing written", {source, refusal->detail}));

    // The document's stored values are written as they are.
    return finish(session, s, a, what, false);
}

} // namespace valgard
