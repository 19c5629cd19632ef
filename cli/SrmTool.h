#pragma once

#include "model/BoundedIndex.h"
#include "cli/ExitCode.h"
#include "cli/JsonValue.h"
#include "model/FileStore.h"
#include "model/SaveImage.h"
#include "vocab/InterfaceLanguageChoice.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace valgard {

class SaveSession;
struct Arguments;

// valgard-srm: looks into a save, checks it, fixes its checksums, edits a
// slot and keeps it as JSON, with the editor's own model and vocabulary.
// Files go through the store; every change is made on the session's
// working image and saved once at the end, or not at all.
class SrmTool {
public:
    SrmTool(FileStore& store, std::istream& in, std::ostream& out, std::ostream& err);

    // args without the program name; returns the exit status (ExitCode).
    int run(const std::vector<std::string>& args);

    // The language of its help, messages and text output (English unless
    // set; the program sets the system's).
    void setLanguage(UiLanguage language) { language_ = language; }

    // Where the program lies: a catalogue/ pack there is used, as the
    // editor does, unless --catalogue names another.
    void setProgramFolder(std::filesystem::path folder) { programFolder_ = std::move(folder); }
    static std::filesystem::path ProgramFolder(const char* argv0);

    // The files this run has saved, in order: a report that fails after a
    // save must still say that the file was written.
    const std::vector<std::string>& written() const { return written_; }

private:
    int dispatch(const Arguments& a);
    // What info, dump or check has to say about one file.
    struct FileReport {
        std::string text;
        std::optional<JsonValue> json; // with --json
        bool headed = true;            // with several files, under "==> FILE <=="
        ExitCode status = ExitCode::Done;
        std::string error; // for standard error, after the report
    };
    // Runs `report` for every file: one report a file, a failing file does not
    // stop the others, and the status is the highest of them.
    int eachFile(const Arguments& a, FileReport (SrmTool::*report)(const Arguments&, const std::string&));
    FileReport infoReport(const Arguments& a, const std::string& path);
    FileReport dumpReport(const Arguments& a, const std::string& path);
    FileReport checkReport(const Arguments& a, const std::string& path);
    int edit(const Arguments& a);
    int fixChecksums(const Arguments& a);
    int exportSlot(const Arguments& a);
    int importSlot(const Arguments& a);
    int diff(const Arguments& a);

    void open(SaveSession& session, const std::string& path);
    // Opens FILE and selects the slot of --slot, or the first in use.
    SlotIndex openSlot(SaveSession& session, const Arguments& a, const std::string& path);
    // Saves, or with --dry-run shows the byte ranges a save would change;
    // what is the report's words after "FILE: " ("saved slot 2").
    int finish(SaveSession& session, SlotIndex s, const Arguments& a, const std::string& what, bool commitPages);
    std::vector<std::uint8_t> readInput(const std::string& path);
    // The whole file as an image, whether or not it holds save data.
    SaveImage readImage(const std::string& path);
    // The file as the editor's open reads it, with the same refusals (no
    // save data among them), and the slot of --slot or the first in use;
    // for the commands that only read, without decoding the pages.
    SaveImage readSave(const Arguments& a, const std::string& path, SlotIndex& slot);
    // Saves and reports the file written, or throws: image (a preview taken
    // just before), or, without one, the image as read with every checksum
    // recomputed.
    void save(SaveSession& session, const Arguments& a, const std::string& what, const SaveImage* image);

    FileStore& store_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    std::filesystem::path programFolder_;
    UiLanguage language_ = UiLanguage::English;
    std::vector<std::string> written_;
};

} // namespace valgard
