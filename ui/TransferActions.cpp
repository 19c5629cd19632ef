/*
 * Adds the slot and character transfer actions to the two menus and to the roster list's context
 * menu, and keeps their enabled state current through refresh, which runs on clipboard changes,
 * before either menu opens and on roster selection changes. Copies write the session's preview
 * with typed values committed as a text document to the clipboard or to a file. Every paste or
 * import is first tried on a separate copy of the working image; only when that is accepted are
 * pending values committed and the same paste run again inside one named session step.
 * ChosenCharacter decides which roster entry the character actions use.
 */
#include "ui/TransferActions.h"

#include "cli/TransferDocument.h"
#include "editor/SaveSession.h"
#include "model/Checksum.h"
#include "model/FileStore.h"
#include "ui/Controls.h"
#include "ui/MessageText.h"
#include "ui/Prompt.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>

#include <optional>
#include <utility>

namespace valgard {

namespace {

// A character document is a few hundred bytes; anything far larger is no such document.
constexpr std::size_t kMaxDocumentSize = 16 * 1024 * 1024;

// The object name lets the action be found by name, independent of its translated caption.
QAction* addAction(QMenu& menu, const QString& caption, const char* name)
{
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The byte count is passed explicitly, so the string keeps every byte of the UTF-8 text, any zero
// bytes included.
std::string utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The character the actions work on: the one the page shows, while the
// roster lists it (a filter that hides it takes it away). The list's
// selection is not asked: while a key moves it, it changes before the page
// shows the next character.
std::optional<RosterIndex> ChosenCharacter(const SaveSession& session, const QListWidget& roster)
{
    if (!session.loaded())
        return std::nullopt;
    const RosterIndex i = session.characterForm().current();
    // The row comes from the page, not the list; an index past the list's end gives a null item
    // and no character.
    const QListWidgetItem* item = roster.item(i.value());
    if (!item || item->isHidden())
        return std::nullopt;
    return i;
}

} // namespace

TransferActions::TransferActions(SaveSession& session, FileStore& store, QWidget& window, QMenu& slotMenu,
                                 QMenu& editMenu, QListWidget& rosterList)
    : QObject(&window), session_(session), store_(store), window_(window), roster_(rosterList)
{
    slotMenu.addSeparator()->setObjectName(QStringLiteral("SlotTransferSeparator"));
    copySlot_ = addAction(slotMenu, tr("スロットをコピー"), "CopySlot1");
    pasteSlot_ = addAction(slotMenu, tr("スロットに貼り付け"), "PasteSlot1");
    static constexpr const char* emptyNames[] = {"PasteEmptySlot1", "PasteEmptySlot2", "PasteEmptySlot3"};
    // Each paste-into-empty-slot action passes its own slot number, so it writes into that slot,
    // not the selected one.
    for (int s = 0; s < 3; ++s) {
        pasteEmpty_[s] = addAction(slotMenu, tr("空きスロット%1に貼り付け").arg(s + 1), emptyNames[s]);
        connect(pasteEmpty_[s], &QAction::triggered, this, [this, s] { pasteSlot(s); });
    }
    clearSlot_ = addAction(slotMenu, tr("スロットを消去"), "ClearSlot1");
    connect(copySlot_, &QAction::triggered, this, &TransferActions::copySlot);
    connect(pasteSlot_, &QAction::triggered, this, [this] { pasteSlot(); });
    connect(clearSlot_, &QAction::triggered, this, &TransferActions::clearSlot);

    editMenu.addSeparator()->setObjectName(QStringLiteral("CharacterTransferSeparator"));
    copyCharacter_ = addAction(editMenu, tr("キャラクタをコピー"), "CopyCharacter1");
    pasteCharacter_ = addAction(editMenu, tr("キャラクタを貼り付け"), "PasteCharacter1");
    exportCharacter_ = addAction(editMenu, tr("キャラクタを書き出す…"), "ExportCharacter1");
    importCharacter_ = addAction(editMenu, tr("キャラクタを読み込む…"), "ImportCharacter1");
    connect(copyCharacter_, &QAction::triggered, this, &TransferActions::copyCharacter);
    connect(pasteCharacter_, &QAction::triggered, this, &TransferActions::pasteCharacter);
    connect(exportCharacter_, &QAction::triggered, this, &TransferActions::exportCharacter);
    connect(importCharacter_, &QAction::triggered, this, &TransferActions::importCharacter);
    // The same actions in the roster list's context menu; Ctrl+C and Ctrl+V
    // act on the character while the list has the focus.
    copyCharacter_->setShortcut(QKeySequence::Copy);
    pasteCharacter_->setShortcut(QKeySequence::Paste);
    // WidgetShortcut makes Ctrl+C and Ctrl+V act only while the roster list has the focus, so
    // other widgets keep their own copy and paste.
    for (QAction* action : {copyCharacter_, pasteCharacter_, exportCharacter_, importCharacter_}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        rosterList.addAction(action);
    }
    rosterList.setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TransferActions::refresh);
    connect(&slotMenu, &QMenu::aboutToShow, this, &TransferActions::refresh);
    connect(&editMenu, &QMenu::aboutToShow, this, &TransferActions::refresh);
    // The filter, hiding or listing the current entry, changes its selection.
    connect(&rosterList, &QListWidget::itemSelectionChanged, this, &TransferActions::refresh);
    // Sets the initial state before any signal has fired.
    refresh();
}

QString TransferActions::clipboardText() const { return QGuiApplication::clipboard()->text(); }

void TransferActions::refresh()
{
    const bool loaded = session_.loaded();
    // The clipboard is read only when a save is loaded; otherwise every action is disabled anyway.
    const std::string text = loaded ? utf8(clipboardText()) : std::string();
    const bool slotOnClipboard = loaded && LooksLikeSlotDocument(text);
    const bool inUse = loaded && session_.slotEnabled(session_.slotIndex());
    copySlot_->setEnabled(inUse);
    pasteSlot_->setEnabled(inUse && slotOnClipboard);
    for (auto s : SlotIndex::all()) {
        QAction* action = pasteEmpty_[s.value()];
        // An empty-slot paste is listed only for slots not in use and enabled only while the
        // clipboard holds something that looks like a slot document.
        action->setVisible(loaded && !session_.slotEnabled(s));
        action->setEnabled(slotOnClipboard);
    }
    clearSlot_->setEnabled(inUse);
    // Character actions need the selected slot to be in use as well as a character the roster
    // shows.
    const bool chosen = inUse && ChosenCharacter(session_, roster_);
    copyCharacter_->setEnabled(chosen);
    pasteCharacter_->setEnabled(chosen && LooksLikeCharacterDocument(text));
    exportCharacter_->setEnabled(chosen);
    importCharacter_->setEnabled(chosen);
}

void TransferActions::copySlot()
{
    if (!session_.loaded())
        return;
    // What the user sees: the typed values committed, as a save would write them.
    const SaveImage image = session_.preview(true);
    // The document records the slot number along with the image so the clipboard text is complete
    // on its own.
    QGuiApplication::clipboard()->setText(qtText(SlotDocument({image, session_.slotIndex()})));
}

void TransferActions::pasteSlot(int target)
{
    if (!session_.loaded())
        return;
    // A negative target means the selected slot; the empty-slot actions pass 0, 1 or 2.
    const SlotIndex s = target < 0 ? session_.slotIndex() : SlotIndex(target);
    const std::string text = utf8(clipboardText());
    // Overwriting a slot in use needs a yes; declining returns before anything is read or changed.
    if (session_.slotEnabled(s) && !Prompt::question(&window_, tr("スロット%1のデータを上書きしますか？").arg(s.value() + 1)))
        return;
    // A refused document changes nothing, the typed values included.
    SaveImage trial = std::as_const(session_).workingImage();
    if (const auto refusal = PasteSlotDocument(trial, s, text)) {
        Prompt::warning(&window_, tr("クリップボードの内容はスロットのデータとして使えません") + QLatin1Char('\n')
                                      + qtText(refusal->detail));
        return;
    }
    // Pending typed values are committed only once the trial succeeded, then the same paste runs
    // on the working image inside one step named SlotPasted.
    session_.commitPending();
    session_.changeAndDecode(ChangeSubject::of(ChangeSubject::Kind::SlotPasted),
                             [&] { PasteSlotDocument(session_.workingImage(), s, text); });
    // After a paste into another slot, that slot becomes the selected one so the user sees the
    // result.
    if (s != session_.slotIndex())
        session_.selectSlot(s);
    refresh();
}

void TransferActions::clearSlot()
{
    if (!session_.loaded())
        return;
    const SlotIndex s = session_.slotIndex();
    // The clearing is first tried through keepsASlotInUse; when clearing this slot would leave no
    // slot in use, the user is warned and nothing is asked or changed.
    if (!session_.keepsASlotInUse([s](SaveImage& image) { Slot(image, s).setU16(kMarkerOffset, 0); })) {
        Prompt::warning(&window_, messageText(msg::kNoSlotLeft));
        return;
    }
    if (!Prompt::question(&window_, tr("スロット%1のデータを消去しますか？").arg(s.value() + 1)))
        return;
    session_.commitPending();
    // The game looks only at the marker: the other bytes may stay.
    session_.changeAndDecode(ChangeSubject::of(ChangeSubject::Kind::SlotCleared),
                             [&] { session_.slot().setU16(kMarkerOffset, 0); });
    refresh();
}

void TransferActions::copyCharacter()
{
    const auto i = ChosenCharacter(session_, roster_);
    if (!i)
        return;
    // The same committed preview as copySlot, so the copied character matches what the page shows.
    const SaveImage image = session_.preview(true);
    QGuiApplication::clipboard()->setText(qtText(CharacterDocument({image, session_.slotIndex()}, *i)));
}

void TransferActions::writeCharacter(const QString& text, const QString& refusedText)
{
    // The choice is checked again here, since importCharacter reaches this only after a file
    // dialog.
    const auto chosen = ChosenCharacter(session_, roster_);
    if (!chosen)
        return;
    const std::string document = utf8(text);
    const SlotIndex s = session_.slotIndex();
    const RosterIndex i = *chosen;
    SaveImage trial = std::as_const(session_).workingImage();
    // As with a slot paste, the document is tried on a copy first and only an accepted one is
    // committed and applied as one CharacterPasted step.
    if (const auto refusal = PasteCharacterDocument(trial, s, i, document)) {
        Prompt::warning(&window_, refusedText + QLatin1Char('\n') + qtText(refusal->detail));
        return;
    }
    session_.commitPending();
    session_.changeAndDecode(ChangeSubject::of(ChangeSubject::Kind::CharacterPasted),
                             [&] { PasteCharacterDocument(session_.workingImage(), s, i, document); });
}

void TransferActions::pasteCharacter()
{
    if (ChosenCharacter(session_, roster_))
        writeCharacter(clipboardText(), tr("クリップボードの内容はキャラクタのデータとして使えません"));
}

// For a loaded path "/a/b/save.dat", "character.json" gives "/a/b/character.json" and an empty
// name gives "/a/b/".
QString TransferActions::besideSave(const QString& name) const
{
    // The documents a user moves between saves usually sit with them: the
    // file dialogs open in the open save's folder, not in wherever the
    // editor was started from. With no name, the folder itself, ending in
    // a separator.
    return QFileInfo(qtText(session_.loadedPath())).dir().path() + QLatin1Char('/') + name;
}

void TransferActions::exportCharacter()
{
    const auto i = ChosenCharacter(session_, roster_);
    if (!i)
        return;
    const QString path = Prompt::saveFileName(&window_, besideSave(QStringLiteral("character.json")),
                                              QStringLiteral("JSON"), QStringLiteral("*.json"));
    if (path.isEmpty())
        return;
    const SaveImage image = session_.preview(true);
    const std::string text = CharacterDocument({image, session_.slotIndex()}, *i);
    // The document's UTF-8 bytes are handed to the store as they are; a failure shows the path and
    // the store's error text.
    const auto written = store_.writeAtomic(
        utf8(path), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!written.ok)
        Prompt::warning(&window_, tr("ファイルに書き込めません") + QLatin1Char('\n') + path + QLatin1Char('\n')
                                      + qtText(written.error));
}

void TransferActions::importCharacter()
{
    if (!ChosenCharacter(session_, roster_))
        return;
    const QString path = Prompt::openFileName(&window_, besideSave(QString()), QStringLiteral("JSON"),
                                              QStringLiteral("*.json"));
    if (path.isEmpty())
        return;
    // The read is capped at kMaxDocumentSize; any status but Ok is reported, with the store's
    // error text appended only when there is one.
    auto read = store_.readStream(utf8(path), kMaxDocumentSize);
    if (read.status != FileStore::ReadResult::Status::Ok) {
        Prompt::warning(&window_, tr("ファイルを読めません") + QLatin1Char('\n') + path
                                      + (read.error.empty() ? QString() : QLatin1Char('\n') + qtText(read.error)));
        return;
    }
    // The refusal text for a file names the path, so a rejected file can be told from a rejected
    // clipboard paste.
    writeCharacter(QString::fromUtf8(reinterpret_cast<const char*>(read.bytes.data()),
                                     static_cast<qsizetype>(read.bytes.size())),
                   tr("このファイルはキャラクタのデータとして使えません") + QLatin1Char('\n') + path);
}

} // namespace valgard
